/*
 * Checks that TextPieces decodes a device piece by piece to the same text whatever the piece size.
 * It covers Unicode encodings with and without a byte order mark, a single-byte code page, and
 * empty input. It also checks how contentKind chooses between HTML, text and binary from an
 * extension and a file's first bytes. readInPieces gives TextPieces the buffer and its first
 * kContentHeadSize bytes, pulls pieces until atEnd, and checks that bytesRead equals the whole
 * input.
 */
#include "viewers/TextPieces.h"

#include "support/QtPrinters.h"
#include "support/RowNames.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace orvin::viewers {
namespace {

using orvin::test::PrintTo;

const QString kSample = QStringLiteral("Grüße, naïve café – 10 €\nzweite Zeile");

struct EncodingCase {
    const char* name;
    QByteArray bytes;
    QString text;
};

// Encodes kSample, with a byte order mark in front when mark is set.
QByteArray encoded(QStringConverter::Encoding encoding, bool mark)
{
    QStringEncoder encoder(
        encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(kSample);
}

// Reads the whole device in pieces of pieceSize bytes.
QString readInPieces(const QByteArray& bytes, qint64 pieceSize)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TextPieces pieces(buffer, bytes.left(kContentHeadSize));
    QString text;
    while (!pieces.atEnd())
        text += pieces.next(pieceSize);
    EXPECT_EQ(pieces.bytesRead(), bytes.size());
    return text;
}

class TextEncodings : public ::testing::TestWithParam<EncodingCase> { };

TEST_P(TextEncodings, DecodeWholeWhateverThePieceSize)
{
    const EncodingCase& c = GetParam();
    // Each sample's head is classed as text before it is decoded.
    EXPECT_EQ(contentKind(QStringLiteral("txt"), c.bytes.left(kContentHeadSize)), ContentKind::Text);
    // Pieces of 1, 3 and 7 bytes cut every multi-byte character somewhere.
    for (qint64 pieceSize : {1, 3, 7, 1 << 20})
        EXPECT_EQ(readInPieces(c.bytes, pieceSize), c.text) << pieceSize;
}

INSTANTIATE_TEST_SUITE_P(TextPieces, TextEncodings,
    ::testing::Values(EncodingCase{"Utf8", encoded(QStringConverter::Utf8, false), kSample},
        EncodingCase{"Utf8WithMark", encoded(QStringConverter::Utf8, true), kSample},
        EncodingCase{"Utf16LE", encoded(QStringConverter::Utf16LE, true), kSample},
        EncodingCase{"Utf16BE", encoded(QStringConverter::Utf16BE, true), kSample},
        EncodingCase{"Utf32LE", encoded(QStringConverter::Utf32LE, true), kSample},
        // Not UTF-8: the Windows code page, where 0x80 is the euro sign.
        EncodingCase{"Windows1252", QByteArray("caf\xe9 \x80 10\r\n"), QStringLiteral("café € 10\r\n")},
        EncodingCase{"Empty", QByteArray(), QString()}),
    ::testing::PrintToStringParamName());

TEST(TextPieces, ContentKinds)
{
    struct Case {
        const char* extension;
        QByteArray head;
        ContentKind kind;
    };
    // The extensions html and HTM give HTML whatever the head, even an empty one. Other extensions
    // give HTML only when the head starts a page, which a lone paragraph tag does not. A UTF-16
    // head with a byte order mark counts as text.
    const Case cases[] = {
        {"html", QByteArray("plain words"), ContentKind::Html},
        {"HTM", QByteArray(), ContentKind::Html},
        {"tmp", QByteArray("  <!DOCTYPE html><html><body>x"), ContentKind::Html},
        {"swp", QByteArray("<HTML><BODY>x"), ContentKind::Html},
        {"txt", QByteArray("<p>a paragraph is no page</p>"), ContentKind::Text},
        {"bin", QByteArray("MZ\x90\x00\x03\x00", 6), ContentKind::Binary},
        {"doc", QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1\x00\x00", 10), ContentKind::Binary},
        {"txt", encoded(QStringConverter::Utf16LE, true), ContentKind::Text},
    };
    for (const Case& c : cases)
        EXPECT_EQ(contentKind(QString::fromLatin1(c.extension), c.head), c.kind)
            << c.extension << " " << c.head.constData();
}

} // namespace
} // namespace orvin::viewers
