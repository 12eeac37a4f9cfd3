#include "app/FieldReader.h"

#include "platform/AnsiCodePage.h"
#include "platform/FileSystem.h"
#include "platform/NativeName.h"

namespace orvin {
namespace {

bool isLineEnd(QChar ch)
{
    return ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
}

QString fieldText(const QString& field, FieldKind kind)
{
    if (!platform::holdsEscapedBytes(field) || (kind == FieldKind::Path && platform::exists(field)))
        return field;
    return ansi::decode(platform::nativePath(field));
}

} // namespace

QStringList readFields(const QByteArray& content, FieldKind kind)
{
    const QString text = platform::nameFromNative(content);
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
            ++i;
        QString field;
        if (i < n && text[i] == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? n : close;
            field = text.mid(i + 1, end - i - 1);
            i = end + 1;
            while (i < n && text[i] != QLatin1Char(',') && !isLineEnd(text[i]))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != QLatin1Char(',') && !isLineEnd(text[i]))
                ++i;
            field = text.mid(start, i - start);
        }
        // One separator ends the field; "\r\n" counts as one line end.
        if (i < n && text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            i += 2;
        else if (i < n)
            ++i;
        fields << fieldText(field, kind);
    }
    return fields;
}

} // namespace orvin
