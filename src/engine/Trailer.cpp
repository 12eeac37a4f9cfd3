/*
 * Encodes and decodes the three-byte trailer that carries a source extension through protection:
 * each character becomes one code-page byte XORed with the matching key byte.
 * extensionAfterRestore predicts what a restore yields by encoding and decoding with the same key,
 * and isUsableExtension screens decoded text.
 */
#include "engine/Trailer.h"

#include "platform/AnsiCodePage.h"

namespace orvin {
namespace {

// Removes only the space character, not tabs or other whitespace, matching the padding
// writeTrailer adds.
QString trimSpaces(QString text)
{
    const QChar space(u' ');
    while (text.startsWith(space))
        text.remove(0, 1);
    while (text.endsWith(space))
        text.chop(1);
    return text;
}

} // namespace

void writeTrailer(char* trailer, const QByteArray& key, const QString& extension)
{
    // Cuts to three characters, then pads with spaces: "md" is stored as "md ", and "docx" as
    // "doc".
    const QString stored = extension.left(kTrailerSize).leftJustified(kTrailerSize, QChar(u' '));
    for (int j = 0; j < kTrailerSize; ++j)
        trailer[j] = static_cast<char>(ansi::toByte(stored.at(j)) ^ static_cast<unsigned char>(key.at(j)));
}

QString readTrailer(const char* trailer, const QByteArray& key)
{
    QString decoded;
    for (int j = 0; j < kTrailerSize; ++j)
        decoded += ansi::fromByte(static_cast<unsigned char>(trailer[j] ^ key.at(j)));
    return trimSpaces(decoded);
}

QString extensionAfterRestore(const QString& extension)
{
    const QByteArray noKey(kTrailerSize, '\0');
    char trailer[kTrailerSize];
    writeTrailer(trailer, noKey, extension);
    return readTrailer(trailer, noKey);
}

bool isUsableExtension(const QString& extension)
{
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    for (const QChar ch : extension) {
        if (ch.unicode() < 32 || forbidden.contains(ch))
            return false;
    }
    return true;
}

} // namespace orvin
