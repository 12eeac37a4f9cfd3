#include "monitor/WatchedFiles.h"

#include "app/AppContext.h"
#include "app/Messages.h"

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

std::optional<QStringList> listWatchedFiles(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return std::nullopt;
    return QDir(folder).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
}

std::optional<QString> watchRefusal(const AppContext& context, const QString& folder)
{
    if (!listWatchedFiles(folder))
        return text::watchedFolderLost(folder);
    const QString watched = QFileInfo(folder).canonicalFilePath();
    const ProgramFolders& folders = context.folders;
    for (const QString& own :
        {folders.root(), folders.data(), folders.udata(), folders.temp(), folders.config()}) {
        if (QFileInfo(own).canonicalFilePath() == watched)
            return text::ownFolderNotWatched(folder);
    }
    if (context.options.keyFile) {
        const QFileInfo key(context.engine.keyFilePath);
        if (QFileInfo(key.canonicalPath()).canonicalFilePath() == watched)
            return text::keyFileInWatchedFolder(context.engine.keyFilePath);
    }
    return std::nullopt;
}

bool isKeyFileInUse(const AppContext& context, const QString& path)
{
    if (!context.options.keyFile || context.engine.keyFilePath.isEmpty())
        return false;
    const QString key = QFileInfo(context.engine.keyFilePath).canonicalFilePath();
    return !key.isEmpty() && key == QFileInfo(path).canonicalFilePath();
}

} // namespace orvin
