#pragma once

#include <QString>

namespace orvin::viewers {

// Where a file opened for viewing goes.
enum class ViewRoute {
    ChildPicture, // a picture window inside the main window (container mode)
    FreePicture, // a picture window of its own
    Document, // the document viewer
    Desktop, // the desktop's default application
};

ViewRoute routeFor(bool picture, bool container);

// The caption of a picture window showing path.
QString pictureCaption(const QString& path);

// Whether a viewer window with this caption already shows path: a picture window, whichever
// of the program's names follows the path, or a document viewer captioned with the path.
bool captionShows(const QString& caption, const QString& path);

// "&View" sends files with these extensions to the picture window, whatever their content.
bool viewedAsPicture(const QString& extension);

} // namespace orvin::viewers
