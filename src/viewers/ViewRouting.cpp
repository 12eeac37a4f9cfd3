#include "viewers/ViewRouting.h"

#include "app/AppIdentity.h"

#include <QStringList>

namespace orvin::viewers {
namespace {

const QString kNameSeparator = QStringLiteral(" - ");

} // namespace

ViewRoute routeFor(bool picture, bool container)
{
    if (container)
        return picture ? ViewRoute::ChildPicture : ViewRoute::Document;
    return picture ? ViewRoute::FreePicture : ViewRoute::Desktop;
}

QString pictureCaption(const QString& path)
{
    return path + kNameSeparator + identity::kMainCaption;
}

bool captionShows(const QString& caption, const QString& path)
{
    // Picture windows carry the short name, and the search for an open window the long one;
    // either form is the same file.
    return caption == path || caption == path + kNameSeparator + identity::kAppTitle
        || caption == pictureCaption(path);
}

bool viewedAsPicture(const QString& extension)
{
    static const QStringList kPictureExtensions = {QStringLiteral("bmp"), QStringLiteral("jpg"),
        QStringLiteral("gif"), QStringLiteral("dib"), QStringLiteral("ico")};
    return kPictureExtensions.contains(extension, Qt::CaseInsensitive);
}

} // namespace orvin::viewers
