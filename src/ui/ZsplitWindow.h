#pragma once

#include "zsplit/ZsplitState.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvin {
struct AppContext;
}

namespace orvin::ui {

// frmZspliter, "Z Split": cuts a file into a chain piece and a source piece, or rebuilds it
// from a source piece and the chain piece beside it. The work is in zsplit/; this window
// shows its state and keeps its buttons off while a run goes on.
class ZsplitWindow final : public QDialog {
    Q_OBJECT

public:
    // `lampChanged` shows the main window's status lamp again.
    ZsplitWindow(AppContext& context, std::function<void()> lampChanged, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openFile();
    void reset();
    void run();
    void showState();

    AppContext& context_;
    zsplit::ZsplitState state_;
    QLineEdit* fileBox_ = nullptr;
    QLabel* info_[3] = {};
    QList<QWidget*> controls_;
};

} // namespace orvin::ui
