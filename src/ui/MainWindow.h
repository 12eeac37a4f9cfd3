#pragma once

#include "app/UserPort.h"

#include <QMainWindow>

class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace orvin {
struct AppContext;
}

namespace orvin::ui {

class QtUserPort;

// frmBase: the main window. Its controls show what the logic reports through the port.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(AppContext& context, QtUserPort& port, QWidget* parent = nullptr);

    // The load step: settings, then the welcome line.
    void load();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildStatusPanel();
    void showProgress(ProgressBar bar, int percent);

    AppContext& context_;
    QtUserPort& port_;
    QPlainTextEdit* statusLog_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* percentLabel_ = nullptr;
};

} // namespace orvin::ui
