#pragma once

#include "app/UserPort.h"

#include <QTextStream>

#include <functional>

namespace orvin::cli {

// A file name may hold control characters (a decoded extension can hold C1 codes, which some
// terminals obey); they are printed as \xNN. Line breaks between a message's lines stay.
QString escapeControls(const QString& text);

// The command line's user port: status-log lines go to standard output, message texts to
// standard error. Nobody is there to answer: a question gets its safe answer (No, Cancel),
// a file dialog is cancelled, sounds are silent, and there is no viewer to show content in.
class StreamUserPort final : public UserPort {
public:
    StreamUserPort(QTextStream& out, QTextStream& err);

    Answer ask(const Message& message) override;
    QString chooseFile(const FileRequest& request) override;
    void statusAppended(const QString& entry) override;
    void statusCleared() override { }
    void progressChanged(ProgressBar, int) override { }
    void percentTextChanged(const QString&) override { }
    void playSound(const QString&) override { }
    void yield() override
    {
        if (yield_)
            yield_();
    }
    // What a yield does: nothing, unless a command that waits for events sets it.
    void setYield(std::function<void()> yield) { yield_ = std::move(yield); }
    void setBusy(bool) override { }
    void showContent(const QString&, const QString&) override { }

private:
    QTextStream& out_;
    QTextStream& err_;
    std::function<void()> yield_;
};

} // namespace orvin::cli
