/*
 * Gathers status lines, a progress value, percent text and a run-state flag. It emits them either
 * at once or, while held, when a single-shot timer started by the first waiting change runs out.
 * flush emits only what arrived since the last flush and then resets it.
 */
#include "ui/UpdateThrottle.h"

#include <utility>

namespace orvin::ui {

UpdateThrottle::UpdateThrottle(QObject* parent)
    : QObject(parent)
{
    // The timer is single-shot and started only when idle, so later changes never push the wait
    // past one interval.
    timer_.setSingleShot(true);
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &UpdateThrottle::flush);
}

void UpdateThrottle::setHeld(bool held)
{
    held_ = held;
    if (!held)
        flush();
}

void UpdateThrottle::statusLine(const QString& line)
{
    lines_ << line;
    changed();
}

void UpdateThrottle::progress(int percent)
{
    progress_ = percent;
    changed();
}

void UpdateThrottle::percentText(const QString& text)
{
    percentText_ = text;
    changed();
}

void UpdateThrottle::runStateChanged()
{
    runState_ = true;
    changed();
}

void UpdateThrottle::flush()
{
    timer_.stop();
    if (!lines_.isEmpty())
        Q_EMIT showStatusLines(std::exchange(lines_, {}));
    if (progress_)
        Q_EMIT showProgress(*std::exchange(progress_, std::nullopt));
    if (percentText_)
        Q_EMIT showPercentText(*std::exchange(percentText_, std::nullopt));
    if (std::exchange(runState_, false))
        Q_EMIT showRunState();
}

void UpdateThrottle::changed()
{
    if (!held_)
        flush();
    else if (!timer_.isActive())
        timer_.start();
}

} // namespace orvin::ui
