// The main window's Zsplit commands: the Tools item "Spliter" and the toolbar button "split".
#include "ui/MainWindow.h"

#include "app/AppContext.h"
#include "ui/ZsplitWindow.h"

#include <QAction>

namespace orvin::ui {

void MainWindow::initZsplit()
{
    connect(addAction(QStringLiteral("mnuSpliter"), QStringLiteral("Spliter")), &QAction::triggered, this,
        &MainWindow::showZsplit);
    connect(addAction(QStringLiteral("tbSplit"), tr("Zsplit")), &QAction::triggered, this,
        &MainWindow::showZsplit);
}

void MainWindow::showZsplit()
{
    if (!zsplitWindow_)
        zsplitWindow_ = new ZsplitWindow(
            context_, [this] { applyBatch(); }, this);
    zsplitWindow_->show();
    zsplitWindow_->raise();
    zsplitWindow_->activateWindow();
    context_.markActivity();
}

} // namespace orvin::ui
