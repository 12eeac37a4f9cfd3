#include "platform/QtNames.h"

#include "platform/FileSystem.h"
#include "platform/NativeName.h"

#include <QFile>

namespace orvin::platform {

RealName realNameFor(const QString& qtPath)
{
    // A name holding U+FFFD itself is UTF-8, and Qt shows it as it is.
    if (!qtPath.contains(QChar::ReplacementCharacter) || linkStatusOf(qtPath))
        return {RealName::Match::Found, qtPath};
    // Resolved part by part from the left: the folder listed for a part is the real one.
    const QStringList parts = qtPath.split(u'/');
    QString resolved;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString folder = i == 0 ? QStringLiteral(".")
            : resolved.isEmpty()      ? QStringLiteral("/")
                                      : resolved;
        if (i > 0)
            resolved += u'/';
        if (!part.contains(QChar::ReplacementCharacter) || linkStatusOf(resolved + part)) {
            resolved += part;
            continue;
        }
        QStringList matches;
        for (const QString& entry : folderEntries(folder, Files | Folders | Links | Hidden)) {
            if (QFile::decodeName(nativePath(entry)) == part)
                matches << entry;
        }
        if (matches.size() != 1)
            return {matches.isEmpty() ? RealName::Match::Missing : RealName::Match::Ambiguous, qtPath};
        resolved += matches.first();
    }
    return {RealName::Match::Found, resolved};
}

QString qtFormOf(const QString& path)
{
    return holdsEscapedBytes(path) ? QFile::decodeName(nativePath(path)) : path;
}

QString nearestQtFolder(const QString& path)
{
    QString folder = path;
    while (holdsEscapedBytes(folder)) {
        const qsizetype slash = folder.lastIndexOf(u'/');
        folder = slash > 0 ? folder.left(slash) : QStringLiteral("/");
    }
    return folder;
}

QUrl fileUrl(const QString& path)
{
    if (!holdsEscapedBytes(path))
        return QUrl::fromLocalFile(path);
    QUrl url;
    url.setScheme(QStringLiteral("file"));
    url.setPath(QString::fromLatin1(nativePath(path).toPercentEncoding("/")), QUrl::StrictMode);
    return url;
}

std::optional<QString> localPathOf(const QUrl& url)
{
    if (!url.isLocalFile())
        return std::nullopt;
    // A remote host's share ("file://host/folder") is left to Qt, which names it "//host/folder".
    if (!url.host().isEmpty())
        return url.toLocalFile();
    return nameFromNative(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

} // namespace orvin::platform
