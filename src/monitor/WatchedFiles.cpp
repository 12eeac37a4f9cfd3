#include "monitor/WatchedFiles.h"

#include "app/Messages.h"
#include "app/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace orvin {
namespace {

qint64 nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

std::optional<FileSignature> signatureOf(const QString& path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return FileSignature{info.st_size, nanoseconds(info.st_mtim), nanoseconds(info.st_ctim), info.st_ino};
}

bool isInProgressName(const QString& name)
{
    static const QStringList kEndings = {
        QStringLiteral(".part"), QStringLiteral(".crdownload"), QStringLiteral(".tmp"), QStringLiteral("~")};
    if (name.startsWith(QLatin1Char('.')))
        return true;
    for (const QString& ending : kEndings) {
        if (name.endsWith(ending, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

std::optional<QStringList> listWatchedFiles(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return std::nullopt;
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    names.removeIf(isInProgressName);
    return names;
}

std::optional<QString> watchRefusal(const ProgramFolders& folders, const QString& folder)
{
    if (!listWatchedFiles(folder))
        return text::watchedFolderLost(folder);
    const QString watched = QFileInfo(folder).canonicalFilePath();
    for (const QString& own :
        {folders.root(), folders.data(), folders.udata(), folders.temp(), folders.config()}) {
        if (QFileInfo(own).canonicalFilePath() == watched)
            return text::ownFolderNotWatched(folder);
    }
    return std::nullopt;
}

} // namespace orvin
