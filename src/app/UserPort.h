#pragma once

#include <QString>

namespace orvin {

enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Icon { None, Information, Question, Warning, Critical };
enum class Answer { Ok, Yes, No, Cancel };

struct Message {
    QString text;
    QString title; // empty: the application title
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
};

struct FileRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString title;
    QString folder;
    QString pattern; // "*.txt"; empty: all files
    QString fileName;
};

enum class ProgressBar { Main, Monitor };

// The only way the logic reaches the person. The desktop program implements it with message
// boxes, file dialogs and its status panel; the command line with its two output streams;
// the tests with a scripted double that records every text and answers from a queue.
class UserPort {
public:
    virtual ~UserPort() = default;

    virtual Answer ask(const Message& message) = 0;
    // The chosen path, or empty when the person cancelled.
    virtual QString chooseFile(const FileRequest& request) = 0;

    virtual void statusAppended(const QString& entry) = 0;
    // A line for the standard error stream, besides the status log: something that went wrong
    // outside any command (a damaged settings store), told where a script or a terminal sees it.
    virtual void warn(const QString& text);
    virtual void statusCleared() = 0;
    virtual void progressChanged(ProgressBar bar, int percent) = 0;
    virtual void percentTextChanged(const QString& text) = 0;

    // Plays a WAVE file to its end; no device or no file is silent.
    virtual void playSound(const QString& wavePath) = 0;
    // Lets the window repaint and handle pending clicks (Halt) during long work.
    virtual void yield() = 0;
    virtual void setBusy(bool busy) = 0;
    // Shows restored content read from `path` (a picture in the image viewer, anything else
    // in a viewer window) under `shownName`, the name the person knows it by. The file may be
    // removed once this returns.
    virtual void showContent(const QString& path, const QString& shownName) = 0;
};

// Seconds since midnight, with fraction. Replaceable so tests control elapsed times.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double secondsSinceMidnight() const = 0;
    virtual QString timeOfDayText() const = 0; // "hh:mm:ss"

    // Seconds from `start` (seconds since midnight) until now, across one midnight. A run
    // takes its start rounded to the whole second, which can put it up to half a second after
    // now: no time has passed then, and only a start further ahead was yesterday's.
    double secondsSince(double start) const
    {
        constexpr double kSecondsPerDay = 24 * 60 * 60;
        constexpr double kRounding = 0.5;
        const double elapsed = secondsSinceMidnight() - start;
        if (elapsed >= 0)
            return elapsed;
        return elapsed >= -kRounding ? 0 : elapsed + kSecondsPerDay;
    }
};

class SystemClock final : public Clock {
public:
    double secondsSinceMidnight() const override;
    QString timeOfDayText() const override;
};

} // namespace orvin
