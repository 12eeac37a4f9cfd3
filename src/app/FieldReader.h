#pragma once

#include <QByteArray>
#include <QStringList>

#include <limits>
#include <optional>

namespace orvin {

// What the fields of a file hold: text, or paths (whose bytes need not be UTF-8).
enum class FieldKind { Text, Path };

// Splits a text file of the program's own (settings file, history files) into fields:
// fields end at a line end or a comma, a field's leading blanks are dropped, and a field in
// double quotes is unquoted (a comma inside the quotes belongs to the field). A field that is
// UTF-8 is read as UTF-8, any other as Windows-1252 (older versions wrote that), except a path
// that names an existing file or folder by its bytes as they stand.
// At most maxFields fields are taken.
QStringList readFields(const QByteArray& content, FieldKind kind = FieldKind::Text,
    qsizetype maxFields = std::numeric_limits<qsizetype>::max());

// How much of such a file the program reads: its own files are small, and a huge one (by
// mistake or on purpose) must not fill the memory.
struct FieldFileLimits {
    qint64 bytes;
    qsizetype fields;
};

// The bytes of such a file, no more than maxBytes: a longer file is read up to its last line
// end within them, and the rest is ignored. Nothing, with the reason in *error, when the
// file cannot be read.
std::optional<QByteArray> readTextFile(const QString& path, qint64 maxBytes, QString* error = nullptr);

// The fields of the file, reading no more than the limits.
std::optional<QStringList> readFieldFile(const QString& path, const FieldFileLimits& limits,
    FieldKind kind = FieldKind::Text, QString* error = nullptr);

} // namespace orvin
