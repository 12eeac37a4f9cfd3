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

// The caption of a picture window showing path: the file's name and the program's, so that
// a small window still says which file it shows.
QString pictureCaption(const QString& path);

// "&View" sends files with these extensions to the picture window, whatever their content.
bool viewedAsPicture(const QString& extension);

} // namespace orvin::viewers
