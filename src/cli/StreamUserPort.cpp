#include "cli/StreamUserPort.h"

namespace orvin::cli {

StreamUserPort::StreamUserPort(QTextStream& out, QTextStream& err)
    : out_(out)
    , err_(err)
{
}

Answer StreamUserPort::ask(const Message& message)
{
    err_ << message.text << Qt::endl;
    switch (message.buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    }
    return Answer::No;
}

QString StreamUserPort::chooseFile(const FileRequest&)
{
    return {};
}

void StreamUserPort::statusAppended(const QString& entry)
{
    out_ << entry << Qt::endl;
}

} // namespace orvin::cli
