#include "viewers/PictureTest.h"

#include "support/RowNames.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

namespace orvin::viewers {
namespace {

using orvin::test::PrintTo;

struct PictureCase {
    const char* name;
    QByteArray content;
    bool picture;
};

QByteArray jfifJpeg()
{
    return QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
}

class PictureHead : public ::testing::TestWithParam<PictureCase> { };

TEST_P(PictureHead, IsToldByTheFirstBytes)
{
    const PictureCase& c = GetParam();
    test::TestContext t;
    const QString path = t.writeFile(QStringLiteral("/src/file"), c.content);
    EXPECT_EQ(isPicture(path), c.picture);
}

INSTANTIATE_TEST_SUITE_P(IsPicture, PictureHead,
    ::testing::Values(PictureCase{"JfifJpeg", jfifJpeg(), true},
        // An Exif JPEG carries no "JFIF"; the test knows only the JFIF kind.
        PictureCase{"ExifJpeg",
            QByteArray("\xff\xd8\xff\xe1\x00\x10"
                       "Exif\x00\x00MM",
                14),
            false},
        PictureCase{"Gif", QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13), true},
        PictureCase{"Bmp", QByteArray("BM\x3a\x00\x00\x00\x00\x00\x00\x00\x36\x00", 12), true},
        PictureCase{"Png", QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16), false},
        PictureCase{"Text", QByteArray("Dear reader, this is text."), false},
        PictureCase{"ShortGif", QByteArray("GIF8"), true}, PictureCase{"ShortBm", QByteArray("BM"), true},
        PictureCase{"ShortOther", QByteArray("JFIF"), false},
        // "JFIF" counts only at bytes 7 to 10, and only when the file reaches them.
        PictureCase{"JfifTooEarly", QByteArray("xxJFIFxxxxxxxx"), false},
        PictureCase{"JfifCutShort", QByteArray("xxxxxxJFI"), false},
        PictureCase{"Empty", QByteArray(), false}),
    ::testing::PrintToStringParamName());

TEST(IsPicture, AMissingFileIsNotAPicture)
{
    test::TestContext t;
    EXPECT_FALSE(isPicture(t.home() + QStringLiteral("/no-such-file.gif")));
    EXPECT_FALSE(isPicture(t.home())); // a folder cannot be read as a file
}

TEST(IsPicture, ReadsOnlyTheHeadOfTheFile)
{
    // The rest of the file never matters: a GIF start followed by anything is a picture.
    QByteArray content("GIF89a");
    content.append(QByteArray(1 << 20, '\0'));
    EXPECT_TRUE(isPictureHead(content.left(kPictureHeadSize)));
    test::TestContext t;
    EXPECT_TRUE(isPicture(t.writeFile(QStringLiteral("/src/big.gif"), content)));
}

} // namespace
} // namespace orvin::viewers
