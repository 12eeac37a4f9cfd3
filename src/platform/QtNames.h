#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Qt's file system classes (QFileSystemModel, QFileDialog, QFileInfo, QUrl::toLocalFile) show a
// name whose bytes are not UTF-8 with U+FFFD where the odd bytes were, and hand that text back
// as the file's path: a name no file has. These map such a path back to the file it was shown
// for, and a path as the program holds it (platform/NativeName) to the text Qt knows it by.
namespace orvin::platform {

struct RealName {
    enum class Match {
        Found, // `path` is the file's own name
        Missing, // no entry of the folder shows as that name
        Ambiguous, // two or more entries show as that name: which was meant cannot be told
    };
    Match match = Match::Missing;
    QString path;
};

// The real name behind a path Qt gave, or a person pasted as other programs show it. A part of
// it holding U+FFFD that names nothing is the one entry of its folder, read by bytes, whose Qt
// form it is; every other part is taken as it is, since Qt shows a UTF-8 name as it is.
RealName realNameFor(const QString& qtPath);

// The text Qt's file system classes hold for the path.
QString qtFormOf(const QString& path);
// The absolute path itself, or the nearest folder above it whose name Qt can read: where Qt's
// classes (QStorageInfo, QFileDialog) can be pointed.
QString nearestQtFolder(const QString& path);

// A file:// address naming the path's own bytes (percent-encoded), and the path such an address
// names, bytes kept; nothing when the address is not a local file.
QUrl fileUrl(const QString& path);
std::optional<QString> localPathOf(const QUrl& url);

} // namespace orvin::platform
