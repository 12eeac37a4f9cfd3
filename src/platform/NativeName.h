#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// File names on Linux are bytes, nearly always UTF-8 but not always (old archives, other
// systems). Qt's own conversion (QFile::encodeName, QFileInfo, QDir, QFile) turns the bytes that
// are not UTF-8 into U+FFFD and cannot give them back, so the program holds names this way
// instead: the UTF-8 is decoded, and every byte that is not part of valid UTF-8 becomes the lone
// low surrogate U+DC80 + byte, which decoded UTF-8 can never hold. nativePath() turns such a
// text back into the very same bytes; every path that goes to the system goes through it.
namespace orvin::platform {

QString nameFromNative(QByteArrayView bytes);
QByteArray nativePath(QStringView name);
inline QByteArray nativePath(const QString& name)
{
    return nativePath(QStringView(name));
}

// The byte that the character at `i` stands for when it is one that was not UTF-8 (the second
// half of a character beyond U+FFFF never is, though it may have the same code).
std::optional<unsigned char> escapedByteAt(QStringView name, qsizetype i);
QChar escapeByte(unsigned char byte);
// Whether a name holds bytes that are not UTF-8.
bool holdsEscapedBytes(QStringView name);

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool isUtf8(QByteArrayView bytes);

} // namespace orvin::platform
