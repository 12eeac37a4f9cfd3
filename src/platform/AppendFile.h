#pragma once

#include <QByteArray>
#include <QString>

namespace orvin {

// Appends bytes to a file (created when missing, readable by its owner alone) and syncs it; a
// symbolic link, FIFO or device at the name is refused. When the bytes cannot all be
// written, the file is cut back to its old length, so a half-written entry never stays.
bool appendToFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace orvin
