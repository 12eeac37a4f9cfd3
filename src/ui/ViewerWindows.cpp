/*
 * Opens, finds and arranges the viewer windows. Each viewer carries the name it shows in a
 * property. windowShowing searches the visible area children and then the other visible top-level
 * windows for that name, so opening a file already on screen raises its window instead of opening
 * another. The container option decides whether picture windows go into the area, which stays
 * hidden until needed, or stand alone. Document viewers are top-level windows. Other files go to
 * the launcher. countViewer keeps the open count and hides the area once no child window is left
 * in it.
 */
#include "ui/ViewerWindows.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "app/PrintableText.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/QtNames.h"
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
#include <QStyle>

namespace orvin::ui {
namespace {

// A free picture window opens this far below the top of the main window (600 twips).
constexpr int kFreeWindowDrop = 40;
// Arranged picture windows of their own stand this far apart.
constexpr int kFreeWindowStep = 32;
// A window of its own: small enough for a small screen, large enough for its caption and a
// picture to be seen. Windows inside the main window follow the tiling instead.
constexpr QSize kFreeWindowMinimum(360, 270);
// Set on each document viewer: true when it shows restored content.
const char* const kRestoredProperty = "restoredContent";
// The file a viewer window shows, as the person knows it: windows are found by it.
const char* const kShownProperty = "shownFile";

} // namespace

ViewerWindows::ViewerWindows(AppContext& context, QWidget* mainWindow, Launcher launcher)
    : QObject(mainWindow)
    , context_(context)
    , mainWindow_(mainWindow)
    , launcher_(std::move(launcher))
{
    // The area belongs to the main window but starts hidden; openPicture shows it along with its
    // first child window.
    area_ = new QMdiArea(mainWindow);
    area_->setObjectName(QStringLiteral("viewerArea"));
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->hide();
}

void ViewerWindows::openForViewing(const QString& path)
{
    // A file already on screen is only brought forward, and it is not added to the recent files
    // again.
    if (QWidget* open = windowShowing(path)) {
        bringToFront(open);
    } else {
        // Both picture routes lead to showPicture; openPicture then reads the container option
        // again to decide where the window goes.
        switch (viewers::routeFor(viewers::isPicture(path), context_.options.container)) {
        case viewers::ViewRoute::ChildPicture:
        case viewers::ViewRoute::FreePicture:
            showPicture(path);
            break;
        case viewers::ViewRoute::Document:
            showDocument(path);
            break;
        case viewers::ViewRoute::Desktop:
            openOnDesktop(path);
            break;
        }
        context_.recentFiles.add(path, context_.recentFilesPath(), true);
    }
    // Emitted whether a window was raised or opened, and it is followed by arrange in both cases.
    Q_EMIT viewerOpened();
    arrange();
    context_.markActivity();
}

void ViewerWindows::showPicture(const QString& path)
{
    if (QWidget* open = windowShowing(path))
        bringToFront(open);
    else
        openPicture(path, path);
}

void ViewerWindows::openPicture(const QString& path, const QString& shownName)
{
    // The viewer has no parent: in container mode addSubWindow wraps it, otherwise it becomes a
    // window of its own that is deleted on close.
    auto* viewer = new PictureViewer;
    // An unreadable file still gets its window, which says why nothing is shown.
    auto file = std::make_unique<QFile>();
    QString error;
    if (platform::openFile(*file, path, QIODevice::ReadOnly, &error))
        viewer->open(std::move(file));
    else
        viewer->showUnreadable(error);
    const QString caption = printableText(viewers::pictureCaption(shownName));
    if (context_.options.container) {
        viewer->setObjectName(QStringLiteral("frmMDIScreen"));
        QMdiSubWindow* child = area_->addSubWindow(viewer);
        // Deleting the sub-window also deletes the viewer inside it, and its destroyed signal
        // reaches countViewer.
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->setWindowTitle(caption);
        child->setToolTip(printableText(shownName));
        // The name goes on the sub-window, not the viewer, because windowShowing looks through the
        // area's sub-window list.
        child->setProperty(kShownProperty, shownName);
        countViewer(child);
        if (area_->isHidden()) {
            area_->show();
            Q_EMIT areaShown();
        }
        child->showMaximized();
    } else {
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setWindowTitle(caption);
        viewer->setProperty(kShownProperty, shownName);
        viewer->setMinimumSize(kFreeWindowMinimum);
        // Held through QPointer, so a closed window becomes null instead of dangling.
        freeWindows_ << viewer;
        placeFreeWindow(viewer);
        viewer->show();
    }
    Q_EMIT viewerOpened();
}

void ViewerWindows::placeFreeWindow(PictureViewer* viewer)
{
    // The window starts at half the available screen area, below the main window's top-left
    // corner, until the picture's size is known.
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
        openDocument(path, path, false);
}

void ViewerWindows::openDocument(const QString& path, const QString& shownName, bool restored)
{
    auto* viewer = new DocumentViewer(context_.folders.asset(QStringLiteral("/help/local.html")));
    viewer->setProperty(kRestoredProperty, restored);
    viewer->setProperty(kShownProperty, shownName);
    // The document viewer is a top-level window, so the second loop of windowShowing finds it.
    countViewer(viewer);
    connect(viewer, &DocumentViewer::openOutsideRequested, this,
        [this, viewer, restored] { openOutside(viewer, restored); });
    viewer->show();
    viewer->open(path);
    viewer->setWindowTitle(printableText(shownName));
    Q_EMIT viewerOpened();
}

void ViewerWindows::showRestored(const QString& path, const QString& shownName)
{
    // The same name comes back for every restore of that extension: a window still showing
    // it shows an earlier file.
    closeShowing(shownName);
    if (viewers::isPicture(path))
        openPicture(path, shownName);
    else
        openDocument(path, shownName, true);
}

void ViewerWindows::closeShowing(const QString& path)
{
    // Each close hides the window, and windowShowing matches only visible windows, so the loop
    // moves on to the next window with the same name.
    while (QWidget* window = windowShowing(path))
        window->close();
}

QWidget* ViewerWindows::windowShowing(const QString& path) const
{
    for (QMdiSubWindow* child : area_->subWindowList()) {
        if (child->isVisible() && child->property(kShownProperty).toString() == path)
            return child;
    }
    // This matches any visible top-level window other than the main window, including free picture
    // windows and document viewers.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != mainWindow_ && window->isVisible()
            && window->property(kShownProperty).toString() == path)
            return window;
    }
    return nullptr;
}

void ViewerWindows::bringToFront(QWidget* window)
{
    // Activating a child is enough inside the area; a top-level window is first restored if
    // minimised, then raised and given focus.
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
    // Both document viewers and sub-windows arrive here; the area hides only when no sub-window
    // remains, whichever kind was destroyed.
    connect(viewer, &QObject::destroyed, this, [this] {
        --openViewers_;
        if (area_->subWindowList().isEmpty())
            area_->hide();
    });
}

void ViewerWindows::openOutside(DocumentViewer* viewer, bool restored)
{
    // A viewer that was not restored still has its file, so the launcher gets that path directly.
    if (!restored) {
        openOnDesktop(viewer->path());
        return;
    }
    // The restored file is gone; the desktop gets the view-mode file, which lives until
    // "Sav&e As.." or shutdown removes it.
    const QString plainCopy = context_.viewFilePath();
    AtomicFile copy(plainCopy);
    // If opening the copy, writing the viewer's content or keeping the view file fails, the copy
    // is cancelled and the failure is reported under the viewer's path.
    if (!copy.open() || !viewer->copyContent(copy) || !keepViewFile(context_, copy)) {
        copy.cancel();
        context_.status.appendStatus(text::desktopOpenFailed(viewer->path()));
        return;
    }
    context_.status.appendStatus(text::plainCopyKept(plainCopy));
    openOnDesktop(plainCopy);
}

void ViewerWindows::openOnDesktop(const QString& path)
{
    // A launcher that returns false only adds a status line; nothing is retried.
    if (!launcher_(platform::fileUrl(path)))
        context_.status.appendStatus(text::desktopOpenFailed(path));
}

void ViewerWindows::closeAll()
{
    // Every visible top-level window other than the main window is closed, not only the viewers.
    area_->closeAllSubWindows();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != mainWindow_ && window->isVisible())
            window->close();
    }
    context_.status.appendStatus(text::kClosedAllImageWindows);
}

QList<QMdiSubWindow*> ViewerWindows::arrangedWindows() const
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* child : area_->subWindowList()) {
        // Hidden and minimised children are left where they are.
        if (child->isVisible() && !child->isMinimized())
            windows << child;
    }
    return windows;
}

void ViewerWindows::tile(viewers::Tiling tiling)
{
    const QList<QMdiSubWindow*> windows = arrangedWindows();
    // Window i takes places[i], so tiledPlaces must return at least one rect per window.
    const QList<QRect> places = viewers::tiledPlaces(int(windows.size()), area_->viewport()->rect(), tiling);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        // showNormal comes first so that a maximised child, as openPicture leaves each one, takes
        // the new geometry.
        windows[i]->showNormal();
        windows[i]->setGeometry(places[i]);
    }
}

void ViewerWindows::cascade()
{
    // The area's own cascade shrinks each window to its smallest, captions cut to a letter.
    const QList<QMdiSubWindow*> windows = arrangedWindows();
    // Example: with a 22-pixel title bar each window steps 26 pixels down from the one before.
    const int step = area_->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, area_) + 4;
    const QList<QRect> places = viewers::cascadedPlaces(int(windows.size()), area_->viewport()->rect(), step);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        windows[i]->showNormal();
        windows[i]->setGeometry(places[i]);
        // Raising in list order puts each later window on top, leaving the captions of the earlier
        // ones visible.
        windows[i]->raise();
    }
}

void ViewerWindows::arrange()
{
    // A single child is left as it is, maximised when opened.
    if (area_->subWindowList().size() > 1)
        cascade();
    const QList<PictureViewer*> free = freePictureWindows();
    const QPoint first = mainWindow_->geometry().topLeft() + QPoint(0, kFreeWindowDrop);
    for (qsizetype i = 0; i < free.size(); ++i)
        free[i]->move(first + QPoint(int(i), int(i)) * kFreeWindowStep);
}

QList<PictureViewer*> ViewerWindows::freePictureWindows() const
{
    QList<PictureViewer*> windows;
    for (const QPointer<PictureViewer>& window : freeWindows_) {
        if (window && window->isVisible())
            windows << window;
    }
    return windows;
}

void ViewerWindows::refreshThumbnail(const QString& path, bool shown)
{
    // Hiding keeps the window and its position for the next time it is shown.
    if (!shown) {
        if (thumbnail_)
            thumbnail_->hide();
        return;
    }
    if (!thumbnail_) {
        thumbnail_ = new ThumbnailWindow(mainWindow_);
        // Placed only when created: 260 pixels left of the main window's right edge and 80 below
        // its top.
        thumbnail_->move(mainWindow_->geometry().topRight() - QPoint(260, -80));
    }
    thumbnail_->showFile(path);
    thumbnail_->show();
}

} // namespace orvin::ui
