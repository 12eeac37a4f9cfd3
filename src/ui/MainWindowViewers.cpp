// The main window's viewer commands: "&View", container mode, thumbnails, restored content,
// "Close &All Screens" and the arranging of child picture windows.
#include "ui/MainWindow.h"

#include "app/AppContext.h"
#include "ui/ViewerWindows.h"
#include "viewers/ViewBatch.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QListView>
#include <QMdiArea>
#include <QSplitter>

namespace orvin::ui {

void MainWindow::initViewers(QSplitter* splitter)
{
    viewers_ = new ViewerWindows(context_, this, [this](const QUrl& url) { return launcher_(url); });
    splitter->addWidget(viewers_->area());
    splitter->setStretchFactor(2, 4);

    const QStringList closers = {QStringLiteral("mnuCloseAll"), QStringLiteral("LmnuCloseAll")};
    for (const QString& name : closers) {
        action(name)->setEnabled(false);
        connect(action(name), &QAction::triggered, viewers_, &ViewerWindows::closeAll);
    }
    connect(viewers_, &ViewerWindows::viewerOpened, this, [this, closers] {
        for (const QString& name : closers)
            action(name)->setEnabled(true);
    });
    connect(action(QStringLiteral("mnuView")), &QAction::triggered, this, &MainWindow::viewBatch);
    connect(action(QStringLiteral("mnuTileH")), &QAction::triggered, viewers_,
        [this] { viewers_->tile(viewers::Tiling::Horizontal); });
    connect(action(QStringLiteral("mnuTileV")), &QAction::triggered, viewers_,
        [this] { viewers_->tile(viewers::Tiling::Vertical); });
    connect(action(QStringLiteral("mnuCascade")), &QAction::triggered, viewers_, &ViewerWindows::cascade);

    // The thumbnail follows the file last clicked, after the browser has taken the click.
    QAction* thumbnails = action(QStringLiteral("mnuThumbnails"));
    connect(thumbnails, &QAction::triggered, this, &MainWindow::refreshThumbnail);
    connect(fileList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &MainWindow::refreshThumbnail, Qt::QueuedConnection);
    if (auto* box = findChild<QCheckBox*>(QStringLiteral("Check2_0"))) {
        box->setEnabled(true);
        connect(box, &QCheckBox::clicked, thumbnails, &QAction::trigger);
        connect(thumbnails, &QAction::toggled, box, &QCheckBox::setChecked);
    }
}

void MainWindow::viewBatch()
{
    viewers::viewBatch(context_,
        {[this](const QString& path) { viewers_->showPicture(path); },
            [this](const QString& path) { viewers_->showDocument(path); }, [this] { refreshThumbnail(); }});
    applyBatch();
}

void MainWindow::refreshThumbnail()
{
    viewers_->refreshThumbnail(context_.engine.work.workFilePath, context_.options.thumbnails);
}

void MainWindow::openForViewing(const QString& path)
{
    viewers_->openForViewing(path);
}

// Called directly by the engine: the file goes once this returns, so the viewers open it now.
void MainWindow::showRestoredContent(const QString& path)
{
    viewers_->showRestored(path);
}

} // namespace orvin::ui
