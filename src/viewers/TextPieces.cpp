/*
 * Decides how the viewer treats a file's head and decodes a text file piece by piece. contentKind
 * checks for HTML by extension or opening tag, then for text. TextPieces picks its decoder once
 * from the same head. Each next() reads up to maxBytes and decodes them with that one decoder,
 * whose state carries a character split across reads into the next piece. Without a byte-order
 * mark or valid UTF-8, each piece goes through ansi::decode on its own.
 */
#include "viewers/TextPieces.h"

#include "platform/AnsiCodePage.h"

#include <QStringList>

namespace orvin::viewers {
namespace {

std::optional<QStringConverter::Encoding> unicodeByMark(const QByteArray& head)
{
    // Longest mark first: the UTF-32 LE mark begins with the UTF-16 LE one.
    static const struct {
        QByteArray mark;
        QStringConverter::Encoding encoding;
    } kMarks[] = {
        {QByteArray("\xff\xfe\x00\x00", 4), QStringConverter::Utf32LE},
        {QByteArray("\x00\x00\xfe\xff", 4), QStringConverter::Utf32BE},
        {QByteArray("\xef\xbb\xbf"), QStringConverter::Utf8},
        {QByteArray("\xff\xfe"), QStringConverter::Utf16LE},
        {QByteArray("\xfe\xff"), QStringConverter::Utf16BE},
    };
    for (const auto& [mark, encoding] : kMarks) {
        if (head.startsWith(mark))
            return encoding;
    }
    return std::nullopt;
}

bool validUtf8(const QByteArray& head)
{
    QStringDecoder decoder(QStringConverter::Utf8);
    // The decoder works when its result is taken; a character cut at the end is no error.
    static_cast<void>(QString(decoder.decode(head)));
    // An empty head has no error, so it counts as valid UTF-8.
    return !decoder.hasError();
}

} // namespace

ContentKind contentKind(const QString& extension, const QByteArray& head)
{
    static const QStringList kHtmlExtensions
        = {QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("xhtml")};
    if (kHtmlExtensions.contains(extension, Qt::CaseInsensitive))
        return ContentKind::Html;
    // Only the first 256 bytes are looked at, with surrounding whitespace dropped and letters
    // lowered, so "  <HTML>" matches.
    const QByteArray opening = head.left(256).trimmed().toLower();
    if (opening.startsWith("<!doctype html") || opening.startsWith("<html"))
        return ContentKind::Html;
    // A byte-order mark makes it text even with NUL bytes, since UTF-16 and UTF-32 text is full of
    // them.
    if (unicodeByMark(head) || !head.contains('\0'))
        return ContentKind::Text;
    return ContentKind::Binary;
}

TextPieces::TextPieces(QIODevice& device, const QByteArray& head)
    : device_(device)
{
    if (const auto encoding = unicodeByMark(head))
        decoder_.emplace(*encoding);
    else if (validUtf8(head))
        decoder_.emplace(QStringConverter::Utf8);
}

QString TextPieces::next(qint64 maxBytes)
{
    const QByteArray bytes = device_.read(maxBytes);
    // Counts bytes read, not characters returned, so bytesRead can be set against the file's size.
    bytesRead_ += bytes.size();
    // Bytes of a character cut at the end of this piece are held in the decoder and come out at
    // the start of the next piece.
    if (decoder_)
        return decoder_->decode(bytes);
    return ansi::decode(bytes);
}

} // namespace orvin::viewers
