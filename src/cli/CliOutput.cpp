/*
 * Holds at most one status line and prints it before any later output, so that a message with the
 * same text can take its place. Messages go to the error stream and every other line to the output
 * stream. Paths go out either as shown text or as raw bytes.
 */
#include "cli/CliOutput.h"

#include "app/PrintableText.h"
#include "platform/NativeName.h"

#include <QIODevice>

namespace orvin::cli {

CliOutput::CliOutput(QTextStream& out, QTextStream& err, bool outIsTerminal)
    : out_(out)
    , err_(err)
    , outIsTerminal_(outIsTerminal)
{
}

CliOutput::~CliOutput()
{
    // Without this, a status line still held would never be printed.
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
    // The failure then appears once, on standard error, instead of as a status line as well.
    if (held_ == text)
        held_.reset();
    flush();
    err_ << printableText(text) << Qt::endl;
}

void CliOutput::path(const QString& path, char end)
{
    printHeld();
    if (outIsTerminal_) {
        out_ << printableText(path) << end;
        return;
    }
    // Text already buffered in the stream goes out first, so the raw bytes written to the device
    // below land after it.
    out_.flush();
    out_.device()->write(platform::nativePath(path) + end);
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
