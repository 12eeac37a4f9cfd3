/*
 * Tells a picture by its first bytes: "JFIF" at offset 6, or a GIF or BMP signature at the start.
 */
#include "viewers/PictureTest.h"

#include <QFile>

namespace orvin::viewers {

bool isPictureHead(const QByteArray& head)
{
    // On a head shorter than 10 bytes, mid gives fewer than 4 bytes, which never equals "JFIF".
    return head.mid(6, 4) == "JFIF" || head.startsWith("GIF") || head.startsWith("BM");
}

bool isPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return isPictureHead(file.read(kPictureHeadSize));
}

} // namespace orvin::viewers
