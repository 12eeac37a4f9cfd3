#pragma once

#include <QByteArray>
#include <QString>

// The program's single-byte code page for password, key-text and extension characters:
// Windows-1252. A character outside it keeps the low 8 bits of its code, which is what the
// protected-file format has always done, so files stay readable by every copy; a byte that came
// as it is (platform/NativeName) is that byte.
namespace orvin::ansi {

unsigned char toByte(QChar ch);
QChar fromByte(unsigned char byte);
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);

// Whether every character has a byte of its own: a Windows-1252 character, or a byte that came
// as it is. Any other character shares its byte with 255 others.
bool holdsOnlyItsOwnBytes(const QString& text);

} // namespace orvin::ansi
