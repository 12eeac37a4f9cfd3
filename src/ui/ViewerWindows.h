#pragma once

#include "viewers/WindowTiling.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace orvin {
struct AppContext;
}

namespace orvin::ui {

class DocumentViewer;
class PictureViewer;
class ThumbnailWindow;

// The program's viewer windows and the rules that open them: picture windows inside the
// main window (container mode) or on their own, document viewers, the desktop's default
// application for the rest, and the thumbnail window.
class ViewerWindows final : public QObject {
    Q_OBJECT

public:
    using Launcher = std::function<bool(const QUrl&)>;

    ViewerWindows(AppContext& context, QWidget* mainWindow, Launcher launcher);

    // The container of child picture windows; shown only while it holds one.
    QMdiArea* area() const { return area_; }

    // OpenForViewing: brings a window already showing the file to the front, or opens it
    // as container mode says; the file joins the recent files. The picture windows are
    // arranged afterwards.
    void openForViewing(const QString& path);
    // A picture window, inside the main window in container mode, unless one already shows
    // the file.
    void showPicture(const QString& path);
    // ShowDocument: a document viewer, unless one already shows the file.
    void showDocument(const QString& path);
    // Restored content, shown from the file at `path` before it goes, under `shownName`: a
    // picture in a picture window, anything else in a document viewer. A viewer still
    // showing an earlier file of that name is replaced.
    void showRestored(const QString& path, const QString& shownName);
    // The desktop's default application for a file.
    void openOnDesktop(const QString& path);
    // Closes every viewer window showing path.
    void closeShowing(const QString& path);
    // Child picture windows cascade when there are several; picture windows of their own are
    // set one step apart, so that none hides another whole.
    void arrange();

    void closeAll();
    void tile(viewers::Tiling tiling);
    void cascade();
    void refreshThumbnail(const QString& path, bool shown);

    // Document viewers and child picture windows open now.
    int openViewers() const { return openViewers_; }
    // A visible viewer window showing path, or none.
    QWidget* windowShowing(const QString& path) const;

Q_SIGNALS:
    void viewerOpened();
    // The container of child picture windows has come into view.
    void areaShown();

private:
    void openPicture(const QString& path, const QString& shownName);
    void openDocument(const QString& path, const QString& shownName, bool restored);
    void countViewer(QObject* viewer);
    void bringToFront(QWidget* window);
    void openOutside(DocumentViewer* viewer, bool restored);
    void placeFreeWindow(PictureViewer* viewer);
    QList<PictureViewer*> freePictureWindows() const;
    // The child windows "Tile" and "&Cascade" arrange: the visible ones not minimised.
    QList<QMdiSubWindow*> arrangedWindows() const;

    AppContext& context_;
    QWidget* mainWindow_;
    Launcher launcher_;
    QMdiArea* area_ = nullptr;
    QPointer<ThumbnailWindow> thumbnail_;
    QList<QPointer<PictureViewer>> freeWindows_; // in the order they opened
    int openViewers_ = 0;
};

} // namespace orvin::ui
