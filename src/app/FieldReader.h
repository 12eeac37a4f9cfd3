#pragma once

#include <QByteArray>
#include <QStringList>

namespace orvin {

// What the fields of a file hold: text, or paths (whose bytes need not be UTF-8).
enum class FieldKind { Text, Path };

// Splits a text file of the program's own (settings file, history files) into fields:
// fields end at a line end or a comma, a field's leading blanks are dropped, and a field in
// double quotes is unquoted (a comma inside the quotes belongs to the field). A field that is
// UTF-8 is read as UTF-8, any other as Windows-1252 (older versions wrote that), except a path
// that names an existing file or folder by its bytes as they stand.
QStringList readFields(const QByteArray& content, FieldKind kind = FieldKind::Text);

} // namespace orvin
