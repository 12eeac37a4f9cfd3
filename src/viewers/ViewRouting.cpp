/*
 * Chooses where a viewed file goes, the caption of a picture window, and which extensions count as
 * pictures.
 */
#include "viewers/ViewRouting.h"

#include "app/AppIdentity.h"

#include <QFileInfo>
#include <QStringList>

namespace orvin::viewers {
namespace {

const QString kNameSeparator = QStringLiteral(" - ");

} // namespace

ViewRoute routeFor(bool picture, bool container)
{
    // In container mode a non-picture goes to the document viewer, outside it to the desktop:
    // routeFor(false, true) is Document, routeFor(false, false) is Desktop.
    if (container)
        return picture ? ViewRoute::ChildPicture : ViewRoute::Document;
    return picture ? ViewRoute::FreePicture : ViewRoute::Desktop;
}

QString pictureCaption(const QString& path)
{
    return QFileInfo(path).fileName() + kNameSeparator + identity::kMainCaption;
}

bool viewedAsPicture(const QString& extension)
{
    static const QStringList kPictureExtensions = {QStringLiteral("bmp"), QStringLiteral("jpg"),
        QStringLiteral("gif"), QStringLiteral("dib"), QStringLiteral("ico")};
    // Matching ignores case, so "JPG" and "Bmp" count, but "jpeg" is not in the list.
    return kPictureExtensions.contains(extension, Qt::CaseInsensitive);
}

} // namespace orvin::viewers
