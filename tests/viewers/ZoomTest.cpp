/*
 * Pins down the arithmetic of zooming a picture: each step scales both sides, halves round to the
 * even neighbour, results stay within what a window can show, and fitting shrinks a picture into a
 * box while keeping its proportions.
 */
#include "viewers/Zoom.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace orvin::viewers {
namespace {

TEST(Zoom, FiveLeftClicksOnAThousand)
{
    QSize size(1000, 1000);
    QList<int> widths;
    for (int click = 0; click < 5; ++click) {
        size = zoomed(size, ZoomStep::In);
        widths << size.width();
    }
    // Each click multiplies the previous, already rounded, width by 6/5: 1728 * 1.2 = 2073.6 gives
    // 2074, and 2074 * 1.2 = 2488.8 gives 2489.
    EXPECT_EQ(widths, (QList<int>{1200, 1440, 1728, 2074, 2489}));
}

TEST(Zoom, ARightClickOnAThousandGivesEightHundred)
{
    // Zooming out multiplies by 4/5, so 1000 becomes 800 and 500 becomes 400.
    EXPECT_EQ(zoomed(QSize(1000, 500), ZoomStep::Out), QSize(800, 400));
}

TEST(Zoom, EachSideRoundsOnItsOwn)
{
    // 1728 / 5 = 345.6 and 3 / 5 = 0.6 both round up; 7 / 5 = 1.4 rounds down.
    EXPECT_EQ(zoomed(QSize(1728, 3), ZoomStep::In), QSize(2074, 4));
    EXPECT_EQ(zoomed(QSize(7, 7), ZoomStep::Out), QSize(6, 6));
}

TEST(Zoom, HalvesGoToTheEvenNeighbour)
{
    struct Case {
        qint64 numerator;
        qint64 denominator;
        qint64 rounded;
    };
    // 5/2 = 2.5 goes to 2 and 7/2 = 3.5 goes to 4; 2.51 and 2.49 round to the nearest as usual,
    // and 1/3 and 2/3 cover the cases that are not halves.
    const Case cases[] = {{5, 2, 2}, {7, 2, 4}, {250, 100, 2}, {350, 100, 4}, {251, 100, 3}, {249, 100, 2},
        {4, 2, 2}, {1, 3, 0}, {2, 3, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(roundHalfEven(c.numerator, c.denominator), c.rounded)
            << c.numerator << "/" << c.denominator;
}

TEST(Zoom, NeverLeavesWhatAWindowCanHold)
{
    // Shrinking a tiny picture keeps it visible; growing a huge one stops at the widget limit.
    EXPECT_EQ(zoomed(QSize(2, 2), ZoomStep::Out), QSize(2, 2));
    EXPECT_EQ(zoomed(QSize(1, 1), ZoomStep::Out), QSize(1, 1));
    const QSize huge(15'000'000, 100);
    EXPECT_EQ(zoomed(huge, ZoomStep::In), huge);
}

TEST(Zoom, FittedKeepsTheProportionsAndNeverEnlarges)
{
    // The scale is the smaller of 800/10000 and 600/5000, which is 0.08, giving 800 by 400.
    EXPECT_EQ(fitted(QSize(10000, 5000), QSize(800, 600)), QSize(800, 400));
    EXPECT_EQ(fitted(QSize(5000, 10000), QSize(800, 600)), QSize(300, 600));
    EXPECT_EQ(fitted(QSize(100, 50), QSize(800, 600)), QSize(100, 50));
    EXPECT_EQ(fitted(QSize(10000, 1), QSize(100, 100)), QSize(100, 1));
    // Even a zero box gives 1 by 1, and 10000 by 1 fitted into 100 keeps its height of 1, so a
    // fitted picture never ends up with an empty side.
    EXPECT_EQ(fitted(QSize(100, 100), QSize(0, 0)), QSize(1, 1));
}

} // namespace
} // namespace orvin::viewers
