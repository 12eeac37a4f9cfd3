/*
 * Keeps the status log text, the two progress values and the percent label, and passes each change
 * on to the UserPort. EtaRule watches the percentages and logs one time estimate per run through
 * the panel.
 */
#include "app/StatusPanel.h"

#include "app/AppSettings.h"
#include "app/Conversions.h"

namespace orvin {

StatusPanel::StatusPanel(UserPort& port, const AppSettings& settings)
    : port_(port)
    , settings_(settings)
{
}

void StatusPanel::appendStatus(const QString& message)
{
    // Held lines go only to the held list; they are neither added to text_ nor shown.
    if (held_) {
        held_->append(message);
        return;
    }
    text_ += message + QStringLiteral("\r\n");
    port_.statusAppended(message);
}

void StatusPanel::clear()
{
    // Clears only the log; the progress values and the percent label keep theirs.
    text_.clear();
    port_.statusCleared();
}

void StatusPanel::showProgress(int percent)
{
    if (settings_.monitorActive > 0) {
        monitorProgress_ = percent;
        port_.progressChanged(ProgressBar::Monitor, percent);
    } else {
        mainProgress_ = percent;
        port_.progressChanged(ProgressBar::Main, percent);
    }
    percentText_ = QString::number(percent) + QStringLiteral(" %");
    port_.percentTextChanged(percentText_);
    port_.yield();
}

int StatusPanel::progress(ProgressBar bar) const
{
    return bar == ProgressBar::Main ? mainProgress_ : monitorProgress_;
}

void StatusPanel::showEta(double startSeconds, double nowSeconds)
{
    appendStatus(etaText(startSeconds, nowSeconds));
}

QString etaText(double startSeconds, double nowSeconds)
{
    // The time of the first 1 % times 99 gives the rest: 2.5 s becomes 247.5, rounded half to even
    // to 248 s, shown as "ETA: 0:4:8".
    qint64 seconds = convert::roundHalfEven((nowSeconds - startSeconds) * 99);
    qint64 minutes = 0;
    qint64 hours = 0;
    if (seconds > 59) {
        minutes = seconds / 60;
        seconds -= 60 * minutes;
    }
    if (minutes > 59) {
        hours = minutes / 60;
        minutes -= 60 * hours;
    }
    return QStringLiteral("ETA: %1:%2:%3").arg(hours).arg(minutes).arg(seconds);
}

EtaRule::EtaRule(StatusPanel& status, const Clock& clock)
    : status_(status)
    , clock_(clock)
{
}

void EtaRule::onPercent(int percent)
{
    if (percent == 0 && !started_) {
        start_ = clock_.secondsSinceMidnight();
        started_ = true;
    } else if (percent == 1 && started_ && !logged_) {
        status_.showEta(start_, clock_.secondsSinceMidnight());
        logged_ = true;
    }
}

} // namespace orvin
