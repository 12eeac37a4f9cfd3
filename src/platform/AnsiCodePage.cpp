/*
 * Converts between QChar and single bytes with a 32-entry table for the range 0x80 to 0x9F; every
 * other byte maps to the character of the same code. encode() and decode() apply these one
 * character or byte at a time, so lengths always match, and holdsOnlyItsOwnBytes() checks that a
 * round trip gives back each character.
 */
#include "platform/AnsiCodePage.h"

#include "platform/NativeName.h"

#include <array>

namespace orvin::ansi {
namespace {

// Windows-1252 codes 0x80..0x9F; 0 marks the five unassigned positions, which map to the
// control character of the same code.
constexpr std::array<char16_t, 32> kHighControls = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
    0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

} // namespace

unsigned char toByte(QChar ch)
{
    const char16_t code = ch.unicode();
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        // Zero entries are skipped, so U+0081 falls through to the low-byte rule and gives 0x81.
        if (kHighControls[i] != 0 && kHighControls[i] == code)
            return static_cast<unsigned char>(0x80 + i);
    }
    // Characters outside the table keep their low 8 bits: U+0141 gives 0x41, the same byte as 'A'.
    return static_cast<unsigned char>(code & 0xFF);
}

QChar fromByte(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F) {
        const char16_t mapped = kHighControls[byte - 0x80];
        // An unassigned position such as 0x81 falls through and decodes to U+0081.
        if (mapped != 0)
            return QChar(mapped);
    }
    return QChar(static_cast<char16_t>(byte));
}

QByteArray encode(const QString& text)
{
    // One byte per character, so a string of n characters encodes to exactly n bytes.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = static_cast<char>(toByte(text.at(i)));
    return bytes;
}

QString decode(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = fromByte(static_cast<unsigned char>(bytes.at(i)));
    return text;
}

bool holdsOnlyItsOwnBytes(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Escaped bytes count as their own; any other character must survive toByte then fromByte,
        // which U+0141 does not, coming back as 'A'.
        if (!platform::escapedByteAt(text, i) && fromByte(toByte(text.at(i))) != text.at(i))
            return false;
    }
    return true;
}

} // namespace orvin::ansi
