#include "app/FieldReader.h"

#include "platform/AnsiCodePage.h"

#include <QFile>

#include <algorithm>

namespace orvin {
namespace {

bool isLineEnd(QChar ch)
{
    return ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
}

} // namespace

QStringList readFields(const QByteArray& content, qsizetype maxFields)
{
    const QString text = ansi::decode(content);
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && fields.size() < maxFields) {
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
        fields << field;
    }
    return fields;
}

std::optional<QByteArray> readTextFile(const QString& path, qint64 maxBytes, QString* error)
{
    QFile file(path);
    QByteArray content;
    if (file.open(QIODevice::ReadOnly))
        content = file.read(maxBytes + 1);
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    if (content.size() > maxBytes) {
        // Cut short: the last line may be a part of a longer one, and is not taken.
        content.truncate(maxBytes);
        const qsizetype lineEnd = std::max(content.lastIndexOf('\n'), content.lastIndexOf('\r'));
        content.truncate(lineEnd + 1);
    }
    return content;
}

std::optional<QStringList> readFieldFile(const QString& path, const FieldFileLimits& limits, QString* error)
{
    const auto content = readTextFile(path, limits.bytes, error);
    if (!content)
        return std::nullopt;
    return readFields(*content, limits.fields);
}

} // namespace orvin
