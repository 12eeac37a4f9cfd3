#pragma once

#include "app/UserPort.h"

#include <QStringList>

namespace orvin {

class StatusPanel;

// While a ReportHold lives, what the logic would tell the person (status lines, and boxes
// that only inform) is kept in it instead. An unattended run (the folder monitor) decides
// what of it to say, once, in the status log, and never stops at a box that nobody is there
// to close. Questions that ask for a choice still reach the person.
class ReportHold {
public:
    explicit ReportHold(StatusPanel& status);
    ~ReportHold();
    ReportHold(const ReportHold&) = delete;
    ReportHold& operator=(const ReportHold&) = delete;

    // Stops holding: what was held, in order, each text once (a failure is often both a
    // status line and a box).
    QStringList release();

private:
    StatusPanel& status_;
    QStringList lines_;
    bool holding_ = true;
};

// The person's port as the logic reaches it (AppContext::port): everything is passed on,
// except a box that only informs while a ReportHold holds, which becomes a held line.
class PortRelay final : public UserPort {
public:
    PortRelay(UserPort& person, StatusPanel& status)
        : person_(person)
        , status_(status)
    {
    }

    Answer ask(const Message& message) override;
    QString chooseFile(const FileRequest& request) override { return person_.chooseFile(request); }
    void statusAppended(const QString& entry) override { person_.statusAppended(entry); }
    void warn(const QString& text) override { person_.warn(text); }
    void statusCleared() override { person_.statusCleared(); }
    void progressChanged(ProgressBar bar, int percent) override { person_.progressChanged(bar, percent); }
    void percentTextChanged(const QString& text) override { person_.percentTextChanged(text); }
    void playSound(const QString& wavePath) override { person_.playSound(wavePath); }
    void yield() override { person_.yield(); }
    void setBusy(bool busy) override { person_.setBusy(busy); }
    void showContent(const QString& path, const QString& shownName) override
    {
        person_.showContent(path, shownName);
    }

private:
    UserPort& person_;
    StatusPanel& status_;
};

} // namespace orvin
