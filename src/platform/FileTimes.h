#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include <time.h>

namespace orvin::platform {

// The file's last-modified time to the nanosecond; nothing when it cannot be read.
std::optional<timespec> modifiedAt(const QString& path);
// Sets the last-modified time directly (the access time is left alone).
bool setModifiedAt(const QString& path, const timespec& time);

// The local date and time of a file time.
QDateTime localDateTime(const timespec& time);

// The general date-time text used as key salt: fixed, so that the same file time gives the
// same text whatever the locale of the process that protects or restores.
QString generalDateTimeText(const QDateTime& dateTime);

} // namespace orvin::platform
