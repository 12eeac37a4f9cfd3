/*
 * Reads and sets file modification times to the nanosecond, by the path's native bytes, and turns
 * a file time into a local QDateTime and a fixed date-time text.
 */
#include "platform/FileTimes.h"

#include "platform/NativeName.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace orvin::platform {

std::optional<timespec> modifiedAt(const QString& path)
{
    struct stat info { };
    if (::stat(platform::nativePath(path).constData(), &info) != 0)
        return std::nullopt;
    return info.st_mtim;
}

bool setModifiedAt(const QString& path, const timespec& time)
{
    // The first entry is the access time, left unchanged by UTIME_OMIT; the second sets the
    // modification time. Flags 0 means a link is followed.
    const timespec times[2] = {{0, UTIME_OMIT}, time};
    return ::utimensat(AT_FDCWD, platform::nativePath(path).constData(), times, 0) == 0;
}

QDateTime localDateTime(const timespec& time)
{
    // Drops anything below a millisecond: 5 s and 999999999 ns give 5999 ms.
    return QDateTime::fromMSecsSinceEpoch(qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000);
}

QString generalDateTimeText(const QDateTime& dateTime)
{
    // A fixed pattern, not a locale format, so every process gives the same text for the same
    // time.
    return dateTime.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
}

} // namespace orvin::platform
