#pragma once

#include <QByteArray>
#include <QString>

namespace orvin {

inline constexpr int kTrailerSize = 3;

// The last three bytes of a protected file: the source extension's first three characters,
// padded with spaces, each XORed with key bytes 1, 2 and 3.
void writeTrailer(char* trailer, const QByteArray& key, const QString& extension);

// The extension the trailer holds, with leading and trailing spaces removed. With a wrong
// key the result is three arbitrary characters.
QString readTrailer(const char* trailer, const QByteArray& key);

// The extension a restore gives back for a source's: its first three characters, each as one
// Windows-1252 byte, spaces around them removed. ".docx" comes back as ".doc".
QString extensionAfterRestore(const QString& extension);

// False when the text cannot be part of a file name: a code below 32 or one of < > : " / \ | ? *.
// A decoded extension that fails this test is how a wrong password or level shows.
bool isUsableExtension(const QString& extension);

} // namespace orvin
