#pragma once

#include "app/UserPort.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace orvin {
struct AppContext;
class FolderMonitor;
} // namespace orvin

namespace orvin::ui {

class QtUserPort;

// frmMonitor: shows the folder monitor at work (the folder, the file in hand, the folder's
// files, the progress of the current file) and holds "&Abort" and "&Hide A" / "S&how A",
// which hides and shows the main window. Its timer drives the monitor's ticks.
class MonitorWindow final : public QWidget {
    Q_OBJECT

public:
    MonitorWindow(AppContext& context, QtUserPort& port, const QString& folder, QWidget* mainWindow);

    // Shows the window and starts monitoring.
    void start();
    FolderMonitor& monitor() { return *monitor_; }
    void abort();

Q_SIGNALS:
    // Monitoring is to end: the main window runs its stop command.
    void stopRequested();
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showMonitor();
    void showProgress(ProgressBar bar, int percent);
    void showPercentText(const QString& text);
    void hideOrShowMain();

    FolderMonitor* monitor_ = nullptr;
    QPointer<QWidget> mainWindow_;
    bool mainHidden_ = false;
    QString shownFirstLabel_;
    QLabel* firstLabel_ = nullptr;
    QLabel* secondLabel_ = nullptr;
    QListWidget* files_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* hideMain_ = nullptr;
};

} // namespace orvin::ui
