#pragma once

#include <QByteArray>
#include <QString>

namespace orvin::viewers {

// How many leading bytes the picture test looks at.
inline constexpr qint64 kPictureHeadSize = 32;

// A JPEG with a JFIF header ("JFIF" at bytes 7 to 10), a GIF or a BMP, told by its first bytes.
bool isPictureHead(const QByteArray& head);

// The same test on a file, reading only its first bytes; a missing, unreadable or empty file
// is not a picture.
bool isPicture(const QString& path);

} // namespace orvin::viewers
