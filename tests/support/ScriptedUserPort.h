#pragma once

#include "app/UserPort.h"

#include <QList>
#include <QQueue>
#include <QStringList>

#include <functional>

namespace orvin::test {

// A user port that records everything the logic shows and answers from queues set in
// advance. A question with no answer queued fails the test.
class ScriptedUserPort final : public UserPort {
public:
    Answer ask(const Message& message) override;
    QString chooseFile(const FileRequest& request) override;
    void statusAppended(const QString& entry) override { status << entry; }
    void warn(const QString& text) override { warnings << text; }
    void statusCleared() override { status.clear(); }
    void progressChanged(ProgressBar bar, int percent) override { progress << qMakePair(bar, percent); }
    void percentTextChanged(const QString& text) override { percentTexts << text; }
    void playSound(const QString& wavePath) override { sounds << wavePath; }
    void yield() override;
    void setBusy(bool busy) override { busyChanges << busy; }
    void showContent(const QString& path, const QString& shownName) override;

    QQueue<Answer> answers;
    QQueue<QString> fileChoices;
    // Runs on every yield, so a test can act as the person would between blocks of work.
    std::function<void()> onYield;
    // Runs on every message before it is answered, so a test can change the world meanwhile.
    std::function<void(const Message&)> onAsk;

    QList<Message> messages;
    QList<FileRequest> fileRequests;
    QStringList status;
    QStringList warnings;
    QList<QPair<ProgressBar, int>> progress;
    QStringList percentTexts;
    QStringList sounds;
    QList<bool> busyChanges;
    QStringList shownPaths;
    QStringList shownNames;
    QList<QByteArray> shownContents; // what each shown file held at the time
    int yields = 0;

    QStringList messageTexts() const;
};

class FakeClock final : public Clock {
public:
    double secondsSinceMidnight() const override { return now; }
    QString timeOfDayText() const override { return QStringLiteral("12:00:00"); }
    double now = 0;
};

} // namespace orvin::test
