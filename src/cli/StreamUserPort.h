#pragma once

#include "app/UserPort.h"
#include "cli/CliOutput.h"

#include <functional>

namespace orvin::cli {

// The command line's user port: status-log lines go to standard output, message texts to
// standard error, both through CliOutput. Nobody is there to answer: a question gets its safe
// answer (No, Cancel), a file dialog is cancelled, sounds are silent, and there is no viewer
// to show content in.
class StreamUserPort final : public UserPort {
public:
    explicit StreamUserPort(CliOutput& output);

    Answer ask(const Message& message) override;
    QString chooseFile(const FileRequest& request) override;
    void statusAppended(const QString& entry) override;
    void warn(const QString& text) override;
    void statusCleared() override { }
    void progressChanged(ProgressBar, int) override { }
    void percentTextChanged(const QString&) override { }
    void playSound(const QString&) override { }
    // The engine yields between blocks: a status line held by the output shows while a long
    // file is in hand.
    void yield() override;
    // What a yield does besides: nothing, unless a command that waits for events sets it.
    void setYield(std::function<void()> yield) { yield_ = std::move(yield); }
    void setBusy(bool) override { }
    void showContent(const QString&, const QString&) override { }

private:
    CliOutput& output_;
    std::function<void()> yield_;
};

} // namespace orvin::cli
