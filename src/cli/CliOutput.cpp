#include "cli/CliOutput.h"

#include "app/PrintableText.h"

namespace orvin::cli {

CliOutput::CliOutput(QTextStream& out, QTextStream& err)
    : out_(out)
    , err_(err)
{
}

CliOutput::~CliOutput()
{
    flush();
}

void CliOutput::statusLine(const QString& text)
{
    printHeld();
    held_ = text;
}

void CliOutput::line(const QString& text)
{
    printHeld();
    out_ << printableText(text) << '\n';
}

void CliOutput::message(const QString& text)
{
    if (held_ == text)
        held_.reset();
    flush();
    err_ << printableText(text) << Qt::endl;
}

void CliOutput::flush()
{
    printHeld();
    out_.flush();
    err_.flush();
}

void CliOutput::printHeld()
{
    if (held_)
        out_ << printableText(*held_) << '\n';
    held_.reset();
}

} // namespace orvin::cli
