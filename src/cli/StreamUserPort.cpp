#include "cli/StreamUserPort.h"

namespace orvin::cli {

QString escapeControls(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        const bool control
            = (code < 0x20 && ch != u'\n' && ch != u'\r' && ch != u'\t') || (code >= 0x7f && code <= 0x9f);
        if (control)
            shown += QStringLiteral("\\x") + QString::number(code, 16).rightJustified(2, u'0');
        else
            shown += ch;
    }
    return shown;
}

StreamUserPort::StreamUserPort(QTextStream& out, QTextStream& err)
    : out_(out)
    , err_(err)
{
}

Answer StreamUserPort::ask(const Message& message)
{
    err_ << escapeControls(message.text) << Qt::endl;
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

void StreamUserPort::warn(const QString& text)
{
    err_ << escapeControls(text) << Qt::endl;
}

void StreamUserPort::statusAppended(const QString& entry)
{
    out_ << escapeControls(entry) << Qt::endl;
}

} // namespace orvin::cli
