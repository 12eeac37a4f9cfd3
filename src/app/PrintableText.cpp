/*
 * Escapes text in a single pass. A CR LF pair becomes one LF, control characters and the bytes
 * reported by platform::escapedByteAt become \xNN, surrogate pairs pass through, and a lone
 * surrogate becomes U+FFFD.
 */
#include "app/PrintableText.h"

#include "platform/NativeName.h"

namespace orvin {
namespace {

QString hexEscape(unsigned code)
{
    // A tab (9) gives "\x09", because the hex digits are padded to two.
    return QStringLiteral("\\x") + QString::number(code, 16).rightJustified(2, u'0');
}

} // namespace

bool isControlCharacter(QChar ch)
{
    const char16_t code = ch.unicode();
    return code < 0x20 || (code >= 0x7f && code <= 0x9f);
}

QString printableText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // Unlike at, mid gives an empty string past the end, so a final CR is escaped instead of
        // being read out of range.
        if (ch == u'\r' && text.mid(i + 1, 1) == QLatin1String("\n")) {
            shown += u'\n';
            ++i;
        } else if (isControlCharacter(ch)) {
            shown += hexEscape(ch.unicode());
        } else if (const auto byte = platform::escapedByteAt(text, i)) {
            shown += hexEscape(*byte);
        } else if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            shown += ch;
            shown += text.at(++i);
        } else if (ch.isSurrogate()) {
            shown += QChar::ReplacementCharacter;
        } else {
            shown += ch;
        }
    }
    return shown;
}

} // namespace orvin
