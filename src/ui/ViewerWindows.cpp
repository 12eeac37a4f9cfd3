#include "ui/ViewerWindows.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "platform/AtomicFile.h"
#include "run/ViewFile.h"
#include "ui/DocumentViewer.h"
#include "ui/PictureViewer.h"
#include "ui/ThumbnailWindow.h"
#include "viewers/PictureTest.h"
#include "viewers/ViewRouting.h"
#include "viewers/Zoom.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace orvin::ui {
namespace {

// A free picture window opens this far below the top of the main window (600 twips).
constexpr int kFreeWindowDrop = 40;
const char* const kRestoredProperty = "restoredContent";

} // namespace

ViewerWindows::ViewerWindows(AppContext& context, QWidget* mainWindow, Launcher launcher)
    : QObject(mainWindow)
    , context_(context)
    , mainWindow_(mainWindow)
    , launcher_(std::move(launcher))
{
    area_ = new QMdiArea(mainWindow);
    area_->setObjectName(QStringLiteral("viewerArea"));
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->hide();
}

void ViewerWindows::openForViewing(const QString& path)
{
    if (QWidget* open = windowShowing(path)) {
        bringToFront(open);
    } else {
        switch (viewers::routeFor(viewers::isPicture(path), context_.options.container)) {
        case viewers::ViewRoute::ChildPicture:
        case viewers::ViewRoute::FreePicture:
            showPicture(path);
            break;
        case viewers::ViewRoute::Document:
            showDocument(path);
            break;
        case viewers::ViewRoute::Desktop:
            launch(path);
            break;
        }
        context_.recentFiles.add(path, context_.recentFilesPath(), true);
    }
    Q_EMIT viewerOpened();
    context_.markActivity();
}

void ViewerWindows::showPicture(const QString& path)
{
    if (QWidget* open = windowShowing(path))
        bringToFront(open);
    else
        openPicture(path);
}

void ViewerWindows::openPicture(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    // An unreadable file still gets its window, which says why nothing is shown.
    file->open(QIODevice::ReadOnly);
    auto* viewer = new PictureViewer;
    viewer->open(std::move(file));
    const QString caption = viewers::pictureCaption(path);
    if (context_.options.container) {
        viewer->setObjectName(QStringLiteral("frmMDIScreen"));
        QMdiSubWindow* child = area_->addSubWindow(viewer);
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->setWindowTitle(caption);
        countViewer(child);
        area_->show();
        child->showMaximized();
    } else {
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setWindowTitle(caption);
        placeFreeWindow(viewer);
        viewer->show();
    }
    Q_EMIT viewerOpened();
}

void ViewerWindows::placeFreeWindow(PictureViewer* viewer)
{
    const QRect room = mainWindow_->screen()->availableGeometry();
    viewer->resize(room.size() / 2);
    viewer->move(mainWindow_->geometry().topLeft() + QPoint(0, kFreeWindowDrop));
    // Sized from the picture once it is read, within the screen.
    connect(viewer, &PictureViewer::ready, viewer, [viewer, room] {
        if (viewer->isLoaded())
            viewer->resize(viewers::fitted(viewer->pictureSize(), room.size() * 9 / 10));
    });
}

void ViewerWindows::showDocument(const QString& path)
{
    if (QWidget* open = windowShowing(path))
        bringToFront(open);
    else
        openDocument(path, false);
}

void ViewerWindows::openDocument(const QString& path, bool restored)
{
    auto* viewer = new DocumentViewer(context_.folders.asset(QStringLiteral("/help/local.html")));
    viewer->setProperty(kRestoredProperty, restored);
    countViewer(viewer);
    connect(viewer, &DocumentViewer::openOutsideRequested, this,
        [this, viewer, restored] { openOutside(viewer, restored); });
    viewer->show();
    viewer->open(path);
    Q_EMIT viewerOpened();
}

void ViewerWindows::showRestored(const QString& path)
{
    // The same temp name comes back for every restore of that extension: a window still
    // showing it shows an earlier file.
    while (QWidget* stale = windowShowing(path))
        stale->close();
    if (viewers::isPicture(path))
        openPicture(path);
    else
        openDocument(path, true);
}

QWidget* ViewerWindows::windowShowing(const QString& path) const
{
    for (QMdiSubWindow* child : area_->subWindowList()) {
        if (child->isVisible() && viewers::captionShows(child->windowTitle(), path))
            return child;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != mainWindow_ && window->isVisible()
            && viewers::captionShows(window->windowTitle(), path))
            return window;
    }
    return nullptr;
}

void ViewerWindows::bringToFront(QWidget* window)
{
    if (auto* child = qobject_cast<QMdiSubWindow*>(window)) {
        area_->setActiveSubWindow(child);
        return;
    }
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

void ViewerWindows::countViewer(QObject* viewer)
{
    ++openViewers_;
    connect(viewer, &QObject::destroyed, this, [this] {
        --openViewers_;
        if (area_->subWindowList().isEmpty())
            area_->hide();
    });
}

void ViewerWindows::openOutside(DocumentViewer* viewer, bool restored)
{
    if (!restored) {
        launch(viewer->path());
        return;
    }
    // The restored file is gone; the desktop gets the view-mode file, which lives until
    // "Sav&e As.." or shutdown removes it.
    const QString plainCopy = context_.viewFilePath();
    AtomicFile copy(plainCopy);
    if (!copy.open() || !viewer->copyContent(copy) || !keepViewFile(context_, copy)) {
        copy.cancel();
        context_.status.appendStatus(text::desktopOpenFailed(viewer->path()));
        return;
    }
    context_.status.appendStatus(text::plainCopyKept(plainCopy));
    launch(plainCopy);
}

void ViewerWindows::launch(const QString& path)
{
    if (!launcher_(QUrl::fromLocalFile(path)))
        context_.status.appendStatus(text::desktopOpenFailed(path));
}

void ViewerWindows::closeAll()
{
    area_->closeAllSubWindows();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != mainWindow_ && window->isVisible())
            window->close();
    }
    context_.status.appendStatus(text::kClosedAllImageWindows);
}

void ViewerWindows::tile(viewers::Tiling tiling)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* child : area_->subWindowList()) {
        if (child->isVisible() && !child->isMinimized())
            windows << child;
    }
    const QList<QRect> places = viewers::tiledPlaces(int(windows.size()), area_->viewport()->rect(), tiling);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        windows[i]->showNormal();
        windows[i]->setGeometry(places[i]);
    }
}

void ViewerWindows::cascade()
{
    area_->cascadeSubWindows();
}

void ViewerWindows::refreshThumbnail(const QString& path, bool shown)
{
    if (!shown) {
        if (thumbnail_)
            thumbnail_->hide();
        return;
    }
    if (!thumbnail_) {
        thumbnail_ = new ThumbnailWindow(mainWindow_);
        thumbnail_->move(mainWindow_->geometry().topRight() - QPoint(260, -80));
    }
    thumbnail_->showFile(path);
    thumbnail_->show();
}

} // namespace orvin::ui
