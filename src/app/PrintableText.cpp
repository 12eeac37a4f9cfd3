#include "app/PrintableText.h"

namespace orvin {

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
        const char16_t code = text.at(i).unicode();
        if (code == u'\r' && text.mid(i + 1, 1) == QLatin1String("\n")) {
            shown += u'\n';
            ++i;
        } else if (isControlCharacter(text.at(i))) {
            shown += QStringLiteral("\\x") + QString::number(code, 16).rightJustified(2, u'0');
        } else {
            shown += text.at(i);
        }
    }
    return shown;
}

} // namespace orvin
