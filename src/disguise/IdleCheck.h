#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace orvin {

struct AppContext;

// What one tick of the main window's idle timer asks the window to do.
enum class IdleAction {
    None, // keep ticking
    StopTimer, // the disguise is up: the timer rests until the unlock word restarts it
    Engage, // show the disguise window and hide the main window
    EndProgram, // the idle method is not "Note": end at once, asking nothing
};

// Whole seconds from the time-of-day text "hh:mm:ss" to now (seconds since midnight). A
// last activity later in the day than now was yesterday's, so the count goes on across
// midnight instead of turning negative. Nothing when the text is not a time.
std::optional<qint64> idleSeconds(const QString& lastActivity, double nowSecondsSinceMidnight);

// The main window's idle check and the "disguise showing" state it shares with the window.
class IdleCheck {
public:
    explicit IdleCheck(AppContext& context);

    // One tick, in the fixed order of its steps. A checked "Folder &Monitor" is run through
    // runMonitorCommand after the idle comparison.
    IdleAction tick();

    bool disguiseShowing() const { return showing_; }
    // The toolbar's "disguise" button engages without waiting for the idle time.
    void engage() { showing_ = true; }
    // The unlock word was typed: the idle time starts again from now.
    void unlock();

    // The folder monitor's command, set by its binding; a checked monitor entry does nothing
    // while it is empty.
    std::function<void()> runMonitorCommand;

private:
    AppContext& context_;
    bool showing_ = false;
};

} // namespace orvin
