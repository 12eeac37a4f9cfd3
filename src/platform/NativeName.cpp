/*
 * Converts file names between bytes and text. Valid UTF-8 sequences decode to their characters,
 * and each byte outside one becomes a lone low surrogate carrying that byte. nativePath reverses
 * this: it turns those surrogates back into their bytes and re-encodes every other character as
 * UTF-8. sequenceAt is the strict decoder shared by the conversion and by isUtf8.
 */
#include "platform/NativeName.h"

namespace orvin::platform {
namespace {

// Escaped byte b is U+DC00 + b. Bytes below 0x80 always decode as themselves, so only U+DC80 to
// U+DCFF are ever produced.
constexpr char16_t kEscapeBase = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;

// The length of the valid UTF-8 sequence at `at` and its code point; 0 when none starts there.
int sequenceAt(QByteArrayView bytes, qsizetype at, char32_t& code)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    int length = 0;
    char32_t minimum = 0;
    // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and leads above 0xF4 go
    // beyond U+10FFFF, so they fall to the else branch and are rejected.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the bytes is invalid, so only its lead byte is escaped
    // and decoding resumes at the next byte.
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Example: E0 80 80 decodes to 0, below the minimum 0x800, so it is an overlong form and
    // rejected. ED A0 80 gives 0xD800, a surrogate, which is also rejected.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

void appendUtf8(QByteArray& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

QString nameFromNative(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t code = 0;
        const int length = sequenceAt(bytes, at, code);
        if (length == 0) {
            // Example: a lone byte 0xE9 at the end fails sequenceAt and becomes U+DCE9, which
            // nativePath turns back into 0xE9.
            name += escapeByte(static_cast<unsigned char>(bytes[at]));
            ++at;
            continue;
        }
        if (code < 0x10000) {
            name += QChar(static_cast<char16_t>(code));
        } else {
            name += QChar(QChar::highSurrogate(code));
            name += QChar(QChar::lowSurrogate(code));
        }
        at += length;
    }
    return name;
}

QByteArray nativePath(QStringView name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar ch = name[i];
        if (ch.unicode() < 0x80) {
            bytes += static_cast<char>(ch.unicode());
        } else if (const auto byte = escapedByteAt(name, i)) {
            bytes += static_cast<char>(*byte);
        } else if (ch.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            appendUtf8(bytes, QChar::surrogateToUcs4(ch, name[i + 1]));
            ++i;
        } else if (ch.isSurrogate()) {
            // Only a name made elsewhere than nameFromNative holds one; it has no bytes of its own.
            appendUtf8(bytes, kReplacement);
        } else {
            appendUtf8(bytes, ch.unicode());
        }
    }
    return bytes;
}

std::optional<unsigned char> escapedByteAt(QStringView name, qsizetype i)
{
    const char16_t code = name[i].unicode();
    if (code < kEscapeBase + 0x80 || code > kEscapeBase + 0xFF || (i > 0 && name[i - 1].isHighSurrogate()))
        return std::nullopt;
    return static_cast<unsigned char>(code - kEscapeBase);
}

QChar escapeByte(unsigned char byte)
{
    return QChar(static_cast<char16_t>(kEscapeBase + byte));
}

bool holdsEscapedBytes(QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (escapedByteAt(name, i))
            return true;
    }
    return false;
}

bool isUtf8(QByteArrayView bytes)
{
    // Empty bytes count as UTF-8.
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t code = 0;
        const int length = sequenceAt(bytes, at, code);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

} // namespace orvin::platform
