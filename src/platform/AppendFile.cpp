/*
 * Appends bytes through a descriptor opened with flags that refuse links and keep special files
 * from blocking, checks with fstat that it is a regular file, then hands that descriptor to a
 * QFile for the write. Success needs both the full write and an fsync; when either fails, the file
 * is cut back to its size before the write.
 */
#include "platform/AppendFile.h"

#include "platform/NativeName.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvin {
namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file itself, never what a symbolic link planted at its name points to, and never a
// FIFO or device that would block or swallow the entry.
int openForAppending(const QString& path, QString* error)
{
    const int fd = ::open(platform::nativePath(path).constData(),
        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = systemError(errno);
        return -1;
    }
    struct stat info { };
    // The check is made on the opened descriptor, so the file tested is the one that will be
    // written.
    const bool statted = ::fstat(fd, &info) == 0;
    if (!statted || !S_ISREG(info.st_mode)) {
        if (error)
            *error = statted ? QStringLiteral("not a regular file") : systemError(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool appendToFile(const QString& path, const QByteArray& bytes, QString* error)
{
    const int fd = openForAppending(path, error);
    if (fd < 0)
        return false;
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
            QFileDevice::AutoCloseHandle)) {
        if (error)
            *error = file.errorString();
        ::close(fd);
        return false;
    }
    // The size before writing is the length to cut back to; O_APPEND puts the new bytes after it.
    const qint64 oldSize = file.size();
    if (file.write(bytes) == bytes.size() && ::fsync(fd) == 0)
        return true;
    if (error)
        *error = file.errorString();
    // The cut is made even when the write itself succeeded and only fsync failed.
    file.resize(oldSize);
    return false;
}

} // namespace orvin
