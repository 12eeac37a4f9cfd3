/*
 * Forwards the engine's messages and status lines to CliOutput, and answers every question at
 * once, since no one is there to reply.
 */
#include "cli/StreamUserPort.h"

namespace orvin::cli {

StreamUserPort::StreamUserPort(CliOutput& output)
    : output_(output)
{
}

Answer StreamUserPort::ask(const Message& message)
{
    output_.message(message.text);
    // Each button set gets its most cautious answer; for example, YesNoCancel gets Cancel. Any
    // value not listed falls through to No.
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
    // An empty path stands for a cancelled dialog.
    return {};
}

void StreamUserPort::warn(const QString& text)
{
    output_.message(text);
}

void StreamUserPort::statusAppended(const QString& entry)
{
    output_.statusLine(entry);
}

void StreamUserPort::yield()
{
    // Flushes before the hook, so held lines appear even while the hook processes events.
    output_.flush();
    if (yield_)
        yield_();
}

} // namespace orvin::cli
