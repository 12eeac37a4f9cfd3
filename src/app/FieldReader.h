#pragma once

#include <QByteArray>
#include <QStringList>

namespace orvin {

// Splits a text file of the program's own (settings file, history files) into fields:
// fields end at a line end or a comma, a field's leading blanks are dropped, and a field in
// double quotes is unquoted (a comma inside the quotes belongs to the field). The bytes are
// read in the program's single-byte code page.
QStringList readFields(const QByteArray& content);

} // namespace orvin
