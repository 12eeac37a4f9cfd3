/*
 * Checks the pure helpers for viewing files: which window a file is routed to, how a picture
 * window is captioned, which extensions open as pictures, and how tiling and cascading split a
 * screen area into window rectangles. Each test compares results with literal values, so a changed
 * rule shows as a mismatch in a concrete route or rectangle.
 */
#include "viewers/ViewRouting.h"
#include "viewers/WindowTiling.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace orvin::viewers {
namespace {

TEST(ViewRouting, ContainerModeKeepsEverythingInTheProgram)
{
    // All four combinations of the two flags are covered, and each gives a different route.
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
    // JPG passes as well as jpg, so the match ignores case; png and jpeg are not in the set, and
    // an empty extension is refused.
    for (const char* extension : {"bmp", "jpg", "gif", "dib", "ico", "JPG"})
        EXPECT_TRUE(viewedAsPicture(QString::fromLatin1(extension))) << extension;
    for (const char* extension : {"png", "jpeg", "txt", ""})
        EXPECT_FALSE(viewedAsPicture(QString::fromLatin1(extension))) << extension;
}

TEST(WindowTiling, TilesCoverTheAreaExactly)
{
    const QRect area(10, 20, 100, 301);
    // 301 rows over 3 tiles gives 301 / 3 = 100 each, and the last tile takes the 1 left over, so
    // heights 100, 100 and 101 end exactly at y = 321.
    EXPECT_EQ(tiledPlaces(3, area, Tiling::Horizontal),
        (QList<QRect>{QRect(10, 20, 100, 100), QRect(10, 120, 100, 100), QRect(10, 220, 100, 101)}));
    EXPECT_EQ(tiledPlaces(2, area, Tiling::Vertical),
        (QList<QRect>{QRect(10, 20, 50, 301), QRect(60, 20, 50, 301)}));
    EXPECT_EQ(tiledPlaces(1, area, Tiling::Vertical), QList<QRect>{area});
    EXPECT_TRUE(tiledPlaces(0, area, Tiling::Horizontal).isEmpty());
}

TEST(WindowTiling, CascadedWindowsStepDownAndStayLarge)
{
    const QRect area(0, 0, 600, 300);
    // With two windows, each is the area shrunk by one step: 600 - 30 = 570 wide and 300 - 30 =
    // 270 high.
    EXPECT_EQ(cascadedPlaces(2, area, 30), (QList<QRect>{QRect(0, 0, 570, 270), QRect(30, 30, 570, 270)}));
    // Many windows: two thirds of the area each, starting again at the corner when the steps
    // run out of room.
    const QList<QRect> many = cascadedPlaces(8, area, 30);
    ASSERT_EQ(many.size(), 8);
    for (const QRect& place : many) {
        EXPECT_EQ(place.size(), QSize(400, 200));
        EXPECT_TRUE(area.contains(place)) << place.x() << "," << place.y();
    }
    // Windows of 400 by 200 inside 600 by 300 fit at offsets 0, 30, 60 and 90 (90 + 200 = 290),
    // but 120 + 200 = 320 would not, so the fifth window starts again at the corner.
    EXPECT_EQ(many[3].topLeft(), QPoint(90, 90));
    EXPECT_EQ(many[4].topLeft(), QPoint(0, 0));
    EXPECT_EQ(cascadedPlaces(1, area, 30), QList<QRect>{area});
    EXPECT_TRUE(cascadedPlaces(0, area, 30).isEmpty());
}

} // namespace
} // namespace orvin::viewers
