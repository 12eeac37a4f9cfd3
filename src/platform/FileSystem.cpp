/*
 * Carries out file system work on the native bytes of a path, through nativePath and
 * nameFromNative, so that names that are not UTF-8 work. Status queries wrap stat or lstat in
 * FileStatus. The open helpers hand a descriptor they opened themselves to QFile. folderEntries
 * lists a folder through one descriptor, so each name is checked relative to the same folder. The
 * wildcard overload filters and sorts that list.
 */
#include "platform/FileSystem.h"

#include "platform/AtomicFile.h"
#include "platform/NativeName.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvin::platform {
namespace {

// Stores systemError() when asked, and returns false so that `call == 0 || failWith(error)` reads
// as the result.
bool failWith(QString* error)
{
    if (error)
        *error = systemError();
    return false;
}

// stat follows links, so Kind::Link only ever comes from linkStatusOf's lstat.
FileStatus statusFrom(const struct stat& info)
{
    FileStatus status;
    status.kind = S_ISREG(info.st_mode) ? FileStatus::Kind::File
        : S_ISDIR(info.st_mode)         ? FileStatus::Kind::Folder
        : S_ISLNK(info.st_mode)         ? FileStatus::Kind::Link
                                        : FileStatus::Kind::Other;
    status.size = info.st_size;
    status.modified = info.st_mtim;
    status.changed = info.st_ctim;
    status.mode = info.st_mode;
    status.device = info.st_dev;
    status.inode = info.st_ino;
    return status;
}

bool isDotOrDotDot(const char* name)
{
    // Only "." and "..": "..." and ".name" are not matched.
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

std::optional<FileStatus> statusOf(const QString& path)
{
    struct stat info { };
    if (::stat(nativePath(path).constData(), &info) != 0)
        return std::nullopt;
    return statusFrom(info);
}

std::optional<FileStatus> linkStatusOf(const QString& path)
{
    struct stat info { };
    if (::lstat(nativePath(path).constData(), &info) != 0)
        return std::nullopt;
    return statusFrom(info);
}

bool exists(const QString& path)
{
    return statusOf(path).has_value();
}

bool isFile(const QString& path)
{
    const auto status = statusOf(path);
    return status && status->isFile();
}

bool isFolder(const QString& path)
{
    const auto status = statusOf(path);
    return status && status->isFolder();
}

// A missing path and an empty file both give 0.
qint64 fileSize(const QString& path)
{
    const auto status = statusOf(path);
    return status ? status->size : 0;
}

QString canonicalPath(const QString& path)
{
    // With a null buffer, realpath allocates the result, so it is freed here; free does nothing
    // when realpath failed.
    char* resolved = ::realpath(nativePath(path).constData(), nullptr);
    const QString canonical = resolved ? nameFromNative(resolved) : QString();
    std::free(resolved);
    return canonical;
}

bool openFile(QFile& file, const QString& path, QIODevice::OpenMode mode, QString* error)
{
    // The QIODevice flags become open flags: ReadOnly gives O_RDONLY; ReadWrite gives
    // O_RDWR|O_CREAT; WriteOnly|Append gives O_WRONLY|O_CREAT|O_APPEND.
    int flags = O_CLOEXEC;
    if (mode & QIODevice::WriteOnly)
        flags |= ((mode & QIODevice::ReadOnly) ? O_RDWR : O_WRONLY) | O_CREAT
            | ((mode & QIODevice::Append) ? O_APPEND : 0) | ((mode & QIODevice::Truncate) ? O_TRUNC : 0);
    else
        flags |= O_RDONLY;
    // 0666 is used only when O_CREAT actually creates the file, and the umask is then applied.
    const int fd = ::open(nativePath(path).constData(), flags, 0666);
    if (fd < 0)
        return failWith(error);
    // AutoCloseHandle lets the QFile close the descriptor later; when QFile refuses it, it is
    // closed here.
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool openFile(QFile& file, QIODevice::OpenMode mode)
{
    const QString path = file.fileName();
    // UTF-8 names go through Qt so that Qt's error texts are kept; other names go through the
    // native-byte overload.
    if (!holdsEscapedBytes(path))
        return file.open(mode);
    return openFile(file, path, mode);
}

bool openRegularFile(QFile& file, const QString& path, QString* error)
{
    // O_NONBLOCK makes opening a FIFO with no writer return at once; the fcntl below clears it
    // again once the descriptor is known to be a regular file.
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failWith(error);
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (error)
            *error = S_ISREG(info.st_mode) ? systemError() : QStringLiteral("Not a regular file");
        ::close(fd);
        return false;
    }
    return true;
}

bool removeFile(const QString& path, QString* error)
{
    return ::unlink(nativePath(path).constData()) == 0 || failWith(error);
}

bool makeFolder(const QString& path, mode_t mode, QString* error)
{
    if (::mkdir(nativePath(path).constData(), mode) == 0)
        return true;
    // EEXIST counts as success only when the existing name is a folder; an existing file still
    // fails.
    if (errno == EEXIST && isFolder(path))
        return true;
    return failWith(error);
}

// Recurses upward first: "/a/b/c" makes "/a" and then "/a/b" before "/a/b/c", and the slash at
// index 0 ends the recursion.
bool makeFolderPath(const QString& path, mode_t mode)
{
    if (isFolder(path))
        return true;
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash > 0 && !makeFolderPath(path.left(slash), mode))
        return false;
    return makeFolder(path, mode);
}

bool renameFile(const QString& from, const QString& to, QString* error)
{
    return std::rename(nativePath(from).constData(), nativePath(to).constData()) == 0 || failWith(error);
}

QStringList folderEntries(const QString& folder, int kinds)
{
    // O_DIRECTORY refuses anything that is not a folder. The descriptor also anchors the fstatat
    // calls, and after fdopendir it is closed by closedir.
    const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return {};
    }
    QStringList names;
    while (const dirent* entry = ::readdir(dir)) {
        // Names starting with "." are dropped unless Hidden is set.
        if (isDotOrDotDot(entry->d_name) || (entry->d_name[0] == '.' && !(kinds & Hidden)))
            continue;
        struct stat info { };
        // The first fstatat does not follow links. A link is followed by the second fstatat only
        // with Links, and a dangling link fails it and is skipped.
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISLNK(info.st_mode)) {
            if (!(kinds & Links) || ::fstatat(fd, entry->d_name, &info, 0) != 0)
                continue;
        }
        // Only regular files and folders are listed; sockets, devices and FIFOs never are.
        if ((S_ISREG(info.st_mode) && (kinds & Files)) || (S_ISDIR(info.st_mode) && (kinds & Folders)))
            names << nameFromNative(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

QStringList folderEntries(const QString& folder, int kinds, const QString& pattern)
{
    // The wildcard becomes a whole-name regular expression matched without regard to case.
    const QRegularExpression match(
        QRegularExpression::wildcardToRegularExpression(pattern), QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QString& name : folderEntries(folder, kinds)) {
        // The regular expression engine refuses text holding a lone surrogate; a byte that is
        // not UTF-8 matches a wildcard as any other character does.
        QString matched = name;
        for (qsizetype i = 0; i < matched.size(); ++i) {
            if (escapedByteAt(name, i))
                matched[i] = QChar(QChar::ReplacementCharacter);
        }
        if (match.match(matched).hasMatch())
            names << name;
    }
    // The system's listing order is replaced by a case-insensitive order.
    std::sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QString environmentPath(const char* name)
{
    const char* value = std::getenv(name);
    return value ? nameFromNative(value) : QString();
}

QString currentFolder()
{
    // A null buffer with size 0 makes getcwd allocate the path, which is freed here.
    char* path = ::getcwd(nullptr, 0);
    const QString folder = path ? nameFromNative(path) : QString();
    std::free(path);
    return folder;
}

QString absolutePath(const QString& path)
{
    // Relative paths are joined to the current folder before cleaning: "a/../b" in "/work" gives
    // "/work/b".
    return QDir::cleanPath(path.startsWith(u'/') ? path : currentFolder() + u'/' + path);
}

} // namespace orvin::platform
