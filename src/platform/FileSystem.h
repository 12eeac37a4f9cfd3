#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>

#include <sys/types.h>
#include <time.h>

// The file system calls for paths a person gave or a folder listing found. Every call goes to
// the system with the path's own bytes (platform/NativeName), so a name that is not UTF-8 is
// opened, measured, listed, renamed and removed like any other; QFile, QFileInfo and QDir given
// such a name would reach another file or none. Errors are the system's own texts.
namespace orvin::platform {

struct FileStatus {
    enum class Kind { File, Folder, Link, Other };
    Kind kind = Kind::Other;
    qint64 size = 0;
    timespec modified{};
    timespec changed{};
    mode_t mode = 0;
    dev_t device = 0;
    ino_t inode = 0;

    bool isFile() const { return kind == Kind::File; }
    bool isFolder() const { return kind == Kind::Folder; }
};

// What the path names, following a symbolic link; nothing when it does not exist.
std::optional<FileStatus> statusOf(const QString& path);
// The same without following a link at the end of the path.
std::optional<FileStatus> linkStatusOf(const QString& path);
bool exists(const QString& path);
bool isFile(const QString& path);
bool isFolder(const QString& path);
// The size of the file the path names; 0 when there is none.
qint64 fileSize(const QString& path);
// The path with every symbolic link, "." and ".." resolved; empty when it does not exist.
QString canonicalPath(const QString& path);

// Opens `file` on the path's bytes: ReadOnly, or WriteOnly with Append (created 0666 less the
// umask when missing). The QFile has no file name afterwards; keep the path.
bool openFile(QFile& file, const QString& path, QIODevice::OpenMode mode, QString* error = nullptr);
// Opens `file` on its own file name: through Qt when the name is UTF-8 (Qt's error texts
// kept), by the name's bytes when it is not.
bool openFile(QFile& file, QIODevice::OpenMode mode);
// Opens a regular file for reading without waiting on a FIFO or a device, and refuses
// anything else; the check is made on the opened descriptor, so the name cannot be swapped.
bool openRegularFile(QFile& file, const QString& path, QString* error = nullptr);
bool removeFile(const QString& path, QString* error = nullptr);
// Creates the folder with `mode` (less the umask); true when it exists afterwards.
bool makeFolder(const QString& path, mode_t mode = 0777, QString* error = nullptr);
// Creates the folder and every missing folder above it.
bool makeFolderPath(const QString& path, mode_t mode = 0777);
// rename(2): replaces a file at `to`.
bool renameFile(const QString& from, const QString& to, QString* error = nullptr);

enum EntryKind { Files = 1, Folders = 2, Links = 4, Hidden = 8 };
// The names in a folder, without "." and "..", in the system's order: regular files with
// Files, folders with Folders, a symbolic link as what it leads to only with Links, and names
// starting with "." only with Hidden. Nothing when the folder cannot be read.
QStringList folderEntries(const QString& folder, int kinds);

// The same, only the names matching a wildcard pattern ("*.txt"), sorted ignoring case.
QStringList folderEntries(const QString& folder, int kinds, const QString& pattern);

// A path read from the environment, bytes kept; empty when unset.
QString environmentPath(const char* name);
QString currentFolder();
// The path made absolute against the current folder, and cleaned ("." and ".." resolved as text).
QString absolutePath(const QString& path);

} // namespace orvin::platform
