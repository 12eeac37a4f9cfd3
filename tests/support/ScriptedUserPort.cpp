/*
 * Questions and file dialogs take their replies from queues set by the test. When a queue is
 * empty, the test fails through GoogleTest and a neutral reply is given. The remaining calls only
 * log what the logic showed.
 */
#include "support/ScriptedUserPort.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvin::test {

Answer ScriptedUserPort::ask(const Message& message)
{
    messages << message;
    // Runs after the message is logged and before any answer, so it also sees Ok-only messages.
    if (onAsk)
        onAsk(message);
    // An Ok-only message needs no queued answer and takes none from the queue.
    if (message.buttons == Buttons::Ok)
        return Answer::Ok;
    if (answers.isEmpty()) {
        ADD_FAILURE() << "unexpected question: " << message.text.toStdString();
        // Cancel lets the code under test carry on after the recorded failure.
        return Answer::Cancel;
    }
    return answers.dequeue();
}

QString ScriptedUserPort::chooseFile(const FileRequest& request)
{
    fileRequests << request;
    if (fileChoices.isEmpty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
        return {};
    }
    return fileChoices.dequeue();
}

void ScriptedUserPort::yield()
{
    ++yields;
    if (onYield)
        onYield();
}

void ScriptedUserPort::showContent(const QString& path, const QString& shownName)
{
    shownPaths << path;
    shownNames << shownName;
    QFile file(path);
    // The content is read at the moment it is shown, since the file may be gone by the time the
    // test checks. An unreadable file gives empty bytes.
    shownContents << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

QStringList ScriptedUserPort::messageTexts() const
{
    QStringList texts;
    for (const Message& message : messages)
        texts << message.text;
    return texts;
}

} // namespace orvin::test
