/*
 * Builds a FileStamp from stat, by path or by open descriptor, for regular files only.
 */
#include "platform/FileStamp.h"

#include "platform/NativeName.h"

#include <sys/stat.h>

namespace orvin::platform {
namespace {

qint64 nanoseconds(const timespec& time)
{
    // Whole nanoseconds: tv_sec 2 with tv_nsec 500 gives 2000000500, and qint64 holds about 292
    // years of them from the epoch.
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::optional<FileStamp> stampFrom(const struct stat& info)
{
    // Anything other than a regular file gives no stamp, whether it was reached by path or by
    // descriptor.
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    return FileStamp{
        info.st_size, nanoseconds(info.st_mtim), nanoseconds(info.st_ctim), info.st_ino, info.st_dev};
}

} // namespace

std::optional<FileStamp> stampOf(int fd)
{
    struct stat info = {};
    if (fd < 0 || ::fstat(fd, &info) != 0)
        return std::nullopt;
    return stampFrom(info);
}

std::optional<FileStamp> stampOf(const QString& path)
{
    struct stat info = {};
    if (::stat(nativePath(path).constData(), &info) != 0)
        return std::nullopt;
    return stampFrom(info);
}

} // namespace orvin::platform
