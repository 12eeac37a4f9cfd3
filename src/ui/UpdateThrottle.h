#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <optional>

namespace orvin::ui {

// While a run holds the window, the window shows the run's changes at a steady pace instead
// of once per change: status lines, the progress bar, the percent text and the rest of what
// the run changed wait here and are shown together, a few times a second, never later than
// one interval after they came. Not held, every change shows at once.
class UpdateThrottle final : public QObject {
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 50;

    explicit UpdateThrottle(QObject* parent = nullptr);

    // Held: changes wait for the interval to end. Let go: what waits shows now.
    void setHeld(bool held);

    void statusLine(const QString& line);
    // The log was cleared: lines still waiting were written before, so they go too.
    void statusCleared() { lines_.clear(); }
    void progress(int percent);
    void percentText(const QString& text);
    void runStateChanged();

    // Shows everything that waits.
    void flush();

Q_SIGNALS:
    void showStatusLines(const QStringList& lines);
    void showProgress(int percent);
    void showPercentText(const QString& text);
    void showRunState();

private:
    void changed();

    QTimer timer_;
    bool held_ = false;
    QStringList lines_;
    std::optional<int> progress_;
    std::optional<QString> percentText_;
    bool runState_ = false;
};

} // namespace orvin::ui
