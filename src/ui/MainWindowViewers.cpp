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

#include <algorithm>
#include <numeric>

namespace orvin::ui {
namespace {

// Widths that keep the panes beside the pictures usable.
constexpr int kReadableRightPane = 560;
constexpr int kNarrowPane = 200;

} // namespace

void MainWindow::initViewers(QSplitter* splitter)
{
    viewers_ = new ViewerWindows(context_, this, [this](const QUrl& url) { return launcher_(url); });
    splitter->addWidget(viewers_->area());
    splitter->setStretchFactor(2, 4);
    // The pictures take their room from the browser first, so that the key, the batch line and
    // the status log stay readable beside them.
    connect(viewers_, &ViewerWindows::areaShown, splitter, [splitter] {
        const QList<int> sizes = splitter->sizes();
        const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
        const int browser = std::max(total * 20 / 100, splitter->widget(0)->minimumSizeHint().width());
        const int right
            = std::max(total * 45 / 100, std::min(kReadableRightPane, total - browser - kNarrowPane));
        splitter->setSizes({browser, right, std::max(total - browser - right, kNarrowPane)});
    });

    const QStringList closers = {QStringLiteral("mnuCloseAll"), QStringLiteral("LmnuCloseAll")};
    for (const QString& name : closers) {
        action(name)->setEnabled(false);
        connect(action(name), &QAction::triggered, viewers_, &ViewerWindows::closeAll);
    }
    connect(viewers_, &ViewerWindows::viewerOpened, this, [this, closers] {
        for (const QString& name : closers)
            setCommandEnabled(action(name), true);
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
    viewers_->arrange();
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
void MainWindow::showRestoredContent(const QString& path, const QString& shownName)
{
    viewers_->showRestored(path, shownName);
}

} // namespace orvin::ui
