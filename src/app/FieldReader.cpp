/*
 * Reads the program's own small text files into fields: readTextFile caps the bytes read,
 * readFields splits the text on commas and line ends while honouring quotes, and fieldText recodes
 * each field that is not UTF-8. readFieldFile chains the two with a file's limits.
 */
#include "app/FieldReader.h"

#include "platform/AnsiCodePage.h"
#include "platform/FileSystem.h"
#include "platform/NativeName.h"

#include <QFile>

#include <algorithm>

namespace orvin {
namespace {

bool isLineEnd(QChar ch)
{
    return ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
}

QString fieldText(const QString& field, FieldKind kind)
{
    // A path that already names something on disk is kept as it stands so that it still opens; any
    // other non-UTF-8 field is decoded as Windows-1252 from its native bytes.
    if (!platform::holdsEscapedBytes(field) || (kind == FieldKind::Path && platform::exists(field)))
        return field;
    return ansi::decode(platform::nativePath(field));
}

} // namespace

QStringList readFields(const QByteArray& content, FieldKind kind, qsizetype maxFields)
{
    const QString text = platform::nameFromNative(content);
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Stops at maxFields even when text remains.
    while (i < n && fields.size() < maxFields) {
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
            ++i;
        QString field;
        if (i < n && text[i] == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote runs to the end of the text: "\"a,b" gives the single field a,b.
            const qsizetype end = close < 0 ? n : close;
            field = text.mid(i + 1, end - i - 1);
            i = end + 1;
            // Anything after the closing quote up to the separator is dropped: "\"a\"b,c" gives a,
            // then c.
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
        // A comma at the very end adds no empty field, because the loop stops at the text's end.
        fields << fieldText(field, kind);
    }
    return fields;
}

std::optional<QByteArray> readTextFile(const QString& path, qint64 maxBytes, QString* error)
{
    QFile file;
    QByteArray content;
    if (platform::openFile(file, path, QIODevice::ReadOnly, error))
        content = file.read(maxBytes + 1);
    else
        return std::nullopt;
    // A failed read is reported here, even when opening succeeded.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    if (content.size() > maxBytes) {
        // Cut short: the last line may be a part of a longer one, and is not taken.
        content.truncate(maxBytes);
        // With maxBytes 10 and "ab\ncdefghijkl", only "ab\n" is kept; with no line end at all,
        // lineEnd is -1 and nothing is kept.
        const qsizetype lineEnd = std::max(content.lastIndexOf('\n'), content.lastIndexOf('\r'));
        content.truncate(lineEnd + 1);
    }
    return content;
}

std::optional<QStringList> readFieldFile(
    const QString& path, const FieldFileLimits& limits, FieldKind kind, QString* error)
{
    const auto content = readTextFile(path, limits.bytes, error);
    if (!content)
        return std::nullopt;
    return readFields(*content, kind, limits.fields);
}

} // namespace orvin
