/*
 * Reads the file-system facts the monitor relies on: a signature taken with lstat for a regular
 * file, the listing of a folder only when it exists and is readable and searchable, and the checks
 * that decide whether a folder may be watched and whether a path is the key file in use. Folder
 * and key paths are compared in canonical form, so different spellings of one folder compare
 * equal.
 */
#include "monitor/WatchedFiles.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "platform/FileSystem.h"
#include "platform/NativeName.h"

#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace orvin {
namespace {

qint64 nanoseconds(const timespec& time)
{
    // Whole nanoseconds: {tv_sec 2, tv_nsec 5} gives 2000000005, so two changes within one second
    // still differ.
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

std::optional<FileSignature> signatureOf(const QString& path)
{
    struct stat info = {};
    // lstat does not follow a link, so a symbolic link yields nothing, as do a folder and a
    // device.
    if (::lstat(platform::nativePath(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return FileSignature{info.st_size, nanoseconds(info.st_mtim), nanoseconds(info.st_ctim), info.st_ino};
}

std::optional<QStringList> listWatchedFiles(const QString& folder)
{
    // R_OK and X_OK together ask that the names can be listed and the files reached; either
    // missing counts as unreadable.
    if (!platform::isFolder(folder) || ::access(platform::nativePath(folder).constData(), R_OK | X_OK) != 0)
        return std::nullopt;
    return platform::folderEntries(folder, platform::Files, QStringLiteral("*"));
}

std::optional<QString> watchRefusal(const AppContext& context, const QString& folder)
{
    if (!listWatchedFiles(folder))
        return text::watchedFolderLost(folder);
    const QString watched = platform::canonicalPath(folder);
    const ProgramFolders& folders = context.folders;
    // Canonical forms are compared, so a link or another spelling that leads to a program folder
    // is still refused.
    for (const QString& own :
        {folders.root(), folders.data(), folders.udata(), folders.temp(), folders.config()}) {
        if (platform::canonicalPath(own) == watched)
            return text::ownFolderNotWatched(folder);
    }
    if (context.options.keyFile) {
        // Only the key file's own folder is compared; a key file in a subfolder is not refused
        // here.
        if (QFileInfo(platform::canonicalPath(context.engine.keyFilePath)).path() == watched)
            return text::keyFileInWatchedFolder(context.engine.keyFilePath);
    }
    return std::nullopt;
}

bool isKeyFileInUse(const AppContext& context, const QString& path)
{
    if (!context.options.keyFile || context.engine.keyFilePath.isEmpty())
        return false;
    const QString key = platform::canonicalPath(context.engine.keyFilePath);
    // An empty canonical key is refused, so it never equals an empty result for path.
    return !key.isEmpty() && key == platform::canonicalPath(path);
}

} // namespace orvin
