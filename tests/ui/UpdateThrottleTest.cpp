/*
 * Checks how UpdateThrottle passes status lines, progress, percent text and run-state changes on
 * as signals, each caught by its own QSignalSpy. When not held, each call emits at once. When
 * held, changes are gathered and emitted together later: every line in order, only the last
 * progress and percent, and one run-state signal. setHeld(false) emits at once whatever waits, and
 * a statusCleared while held drops the lines gathered before it.
 */
#include "ui/UpdateThrottle.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace orvin {
namespace {

class UpdateThrottleTest : public ::testing::Test {
protected:
    ui::UpdateThrottle throttle;
    QSignalSpy lines{&throttle, &ui::UpdateThrottle::showStatusLines};
    QSignalSpy progress{&throttle, &ui::UpdateThrottle::showProgress};
    QSignalSpy percent{&throttle, &ui::UpdateThrottle::showPercentText};
    QSignalSpy runState{&throttle, &ui::UpdateThrottle::showRunState};
};

TEST_F(UpdateThrottleTest, NotHeldEveryChangeShowsAtOnce)
{
    throttle.statusLine(QStringLiteral("one"));
    throttle.progress(3);
    throttle.runStateChanged();
    EXPECT_EQ(lines.size(), 1);
    EXPECT_EQ(progress.size(), 1);
    EXPECT_EQ(runState.size(), 1);
}

// Held, a run's many changes come out together: every line in order, the last percentage.
TEST_F(UpdateThrottleTest, HeldTheChangesShowTogetherOnTheNextTick)
{
    throttle.setHeld(true);
    for (int i = 0; i <= 100; ++i) {
        throttle.progress(i);
        throttle.percentText(QString::number(i) + QStringLiteral(" %"));
    }
    throttle.statusLine(QStringLiteral("one"));
    throttle.statusLine(QStringLiteral("two"));
    throttle.runStateChanged();
    throttle.runStateChanged();
    EXPECT_TRUE(lines.isEmpty());
    // wait runs the event loop until the next emission, for up to 5 seconds, and that is what
    // delivers the gathered changes.
    ASSERT_TRUE(lines.wait(5000));
    EXPECT_EQ(lines.takeFirst().first().toStringList(),
        (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    EXPECT_EQ(progress, QList<QList<QVariant>>{{100}});
    EXPECT_EQ(percent, QList<QList<QVariant>>{{QStringLiteral("100 %")}});
    EXPECT_EQ(runState.size(), 1);
}

TEST_F(UpdateThrottleTest, LettingGoShowsWhatWaitsAndAClearedLogDropsItsLines)
{
    throttle.setHeld(true);
    throttle.statusLine(QStringLiteral("before the clear"));
    throttle.statusCleared();
    throttle.statusLine(QStringLiteral("after it"));
    throttle.progress(40);
    throttle.setHeld(false);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first().first().toStringList(), QStringList{QStringLiteral("after it")});
    EXPECT_EQ(progress, QList<QList<QVariant>>{{40}});
    // No run-state change was made while held, so letting go emits none.
    EXPECT_TRUE(runState.isEmpty());
}

} // namespace
} // namespace orvin
