#pragma once

#include "app/UserPort.h"

#include <QString>
#include <QStringList>

namespace orvin {

struct AppSettings;

// The status log, the progress display and the percent label as the logic sees them. The
// log text is kept here exactly (every entry ends in CR LF); the window shows what the port
// is told.
class StatusPanel {
public:
    StatusPanel(UserPort& port, const AppSettings& settings);

    void appendStatus(const QString& message);
    // While set, lines go there instead of into the log (see ReportHold).
    void holdLines(QStringList* held) { held_ = held; }
    bool holding() const { return held_ != nullptr; }
    void clear();
    const QString& text() const { return text_; }

    // Sets the main window's bar, or the folder monitor's while the monitor runs; the
    // percent label shows "<percent> %" either way. Yields once.
    void showProgress(int percent);
    int progress(ProgressBar bar) const;
    const QString& percentText() const { return percentText_; }

    // Logs the estimate for the remaining 99 % of the work from the first 1 %.
    void showEta(double startSeconds, double nowSeconds);

private:
    UserPort& port_;
    const AppSettings& settings_;
    QString text_;
    QStringList* held_ = nullptr;
    int mainProgress_ = 0;
    int monitorProgress_ = 0;
    QString percentText_ = QStringLiteral("0 %");
};

// "ETA: h:m:s", unpadded, from the time the first 1 % took.
QString etaText(double startSeconds, double nowSeconds);

// The estimated-time rule of one run: the start time is taken the first time the percentage
// reads 0, and the estimate is logged the first time it reads exactly 1. A run whose start
// was never taken logs no estimate (it would be measured from midnight).
class EtaRule {
public:
    EtaRule(StatusPanel& status, const Clock& clock);
    void onPercent(int percent);
    bool logged() const { return logged_; }

private:
    StatusPanel& status_;
    const Clock& clock_;
    double start_ = 0;
    bool started_ = false;
    bool logged_ = false;
};

} // namespace orvin
