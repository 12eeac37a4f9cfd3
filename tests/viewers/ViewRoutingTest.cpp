#include "viewers/ViewRouting.h"
#include "viewers/WindowTiling.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace orvin::viewers {
namespace {

TEST(ViewRouting, ContainerModeKeepsEverythingInTheProgram)
{
    EXPECT_EQ(routeFor(true, true), ViewRoute::ChildPicture);
    EXPECT_EQ(routeFor(false, true), ViewRoute::Document);
    EXPECT_EQ(routeFor(true, false), ViewRoute::FreePicture);
    EXPECT_EQ(routeFor(false, false), ViewRoute::Desktop);
}

TEST(ViewRouting, APictureWindowIsCaptionedWithTheFileName)
{
    EXPECT_EQ(pictureCaption(QStringLiteral("/home/a/cat.jpg")), QStringLiteral("cat.jpg - Orvin"));
}

TEST(ViewRouting, ViewSendsTheseExtensionsToThePictureWindow)
{
    for (const char* extension : {"bmp", "jpg", "gif", "dib", "ico", "JPG"})
        EXPECT_TRUE(viewedAsPicture(QString::fromLatin1(extension))) << extension;
    for (const char* extension : {"png", "jpeg", "txt", ""})
        EXPECT_FALSE(viewedAsPicture(QString::fromLatin1(extension))) << extension;
}

TEST(WindowTiling, TilesCoverTheAreaExactly)
{
    const QRect area(10, 20, 100, 301);
    EXPECT_EQ(tiledPlaces(3, area, Tiling::Horizontal),
        (QList<QRect>{QRect(10, 20, 100, 100), QRect(10, 120, 100, 100), QRect(10, 220, 100, 101)}));
    EXPECT_EQ(tiledPlaces(2, area, Tiling::Vertical),
        (QList<QRect>{QRect(10, 20, 50, 301), QRect(60, 20, 50, 301)}));
    EXPECT_EQ(tiledPlaces(1, area, Tiling::Vertical), QList<QRect>{area});
    EXPECT_TRUE(tiledPlaces(0, area, Tiling::Horizontal).isEmpty());
}

} // namespace
} // namespace orvin::viewers
