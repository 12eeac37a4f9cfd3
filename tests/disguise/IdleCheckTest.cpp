/*
 * Tests IdleCheck, which on each tick compares the seconds since the last recorded activity with
 * the disguise timer and answers with an IdleAction. In these tests Engage comes only when the
 * stored method is exactly "Note" and EndProgram for any other method. While the disguise shows,
 * each further tick answers StopTimer until unlock() stamps the activity time again. The fake
 * clock counts seconds since midnight, so each case sets t.clock.now relative to noon, the time
 * stamped by markActivity in the constructor. Ticks also refill an empty default extension and run
 * the monitor command when the monitor option is on.
 */
#include "disguise/IdleCheck.h"
#include "app/StoreNames.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

// The fake clock's time of day, "12:00:00", in seconds since midnight.
constexpr double kNoon = 12 * 3600;

class IdleCheckTest : public ::testing::Test {
protected:
    IdleCheckTest()
    {
        t.context.store.setAppValue(names::DefaultExt, QStringLiteral("meo"));
        t.context.store.setAppValue(names::DisguiseMethod, QStringLiteral("Note"));
        // Stamps the last activity at the fake clock's time of day, so idle time counts from noon.
        t.context.markActivity();
    }

    test::TestContext t;
    // Declared after `t` so it is built from an already constructed context.
    IdleCheck idle{t.context};
};

TEST_F(IdleCheckTest, EngagesOnlyOnceTheIdleTimeReachesTheLimit)
{
    const struct {
        const char* name;
        qint16 limit;
        double idleFor;
        const char* method;
        IdleAction expected;
    } cases[] = {
        {"timer 0 never engages", 0, 100000, "Note", IdleAction::None},
        {"a negative timer never engages", -3, 100000, "Note", IdleAction::None},
        {"one second short", 5, 4.9, "Note", IdleAction::None},
        {"at the limit", 5, 5, "Note", IdleAction::Engage},
        {"past the limit", 5, 60, "Note", IdleAction::Engage},
        {"method Exit ends", 5, 5, "Exit", IdleAction::EndProgram},
        {"any other method ends", 5, 5, "", IdleAction::EndProgram},
        {"the method is compared exactly", 5, 5, "note", IdleAction::EndProgram},
    };
    for (const auto& c : cases) {
        // A fresh IdleCheck for each case, so an earlier Engage cannot leave the disguise showing.
        IdleCheck fresh(t.context);
        t.context.settings.disguiseTimer = c.limit;
        t.context.store.setAppValue(names::DisguiseMethod, QString::fromLatin1(c.method));
        // Idle time is counted in whole seconds: idleFor 4.9 makes now 43204.9, which is 4 seconds
        // idle and below the limit of 5.
        t.clock.now = kNoon + c.idleFor;
        EXPECT_EQ(fresh.tick(), c.expected) << c.name;
        // The disguise counts as showing only after an Engage, never after EndProgram or None.
        EXPECT_EQ(fresh.disguiseShowing(), c.expected == IdleAction::Engage) << c.name;
    }
}

TEST_F(IdleCheckTest, TheShowingDisguiseStopsTheTimerUntilUnlocked)
{
    t.context.settings.disguiseTimer = 2;
    t.clock.now = kNoon + 2;
    ASSERT_EQ(idle.tick(), IdleAction::Engage);
    EXPECT_EQ(idle.tick(), IdleAction::StopTimer);

    // An older stamp makes it visible that unlock writes a new one.
    t.context.settings.lastActivity = QStringLiteral("11:00:00");
    idle.unlock();
    EXPECT_FALSE(idle.disguiseShowing());
    EXPECT_EQ(t.context.settings.lastActivity, QStringLiteral("12:00:00")) << "the idle time starts again";
    // One second since the new stamp is below the limit of 2, so nothing happens.
    t.clock.now = kNoon + 1;
    EXPECT_EQ(idle.tick(), IdleAction::None);
}

TEST_F(IdleCheckTest, TheToolbarEngagesWithoutTheIdleTime)
{
    // engage() shows the disguise directly, so the next tick already stops the timer.
    idle.engage();
    EXPECT_EQ(idle.tick(), IdleAction::StopTimer);
}

TEST_F(IdleCheckTest, AnIdleTimeRunsOnAcrossMidnight)
{
    // From 23:59:58 to 3.5 s past midnight is 2 + 3.5 = 5.5 seconds, counted as 5; a text that is
    // not a time gives no value.
    EXPECT_EQ(idleSeconds(QStringLiteral("23:59:58"), 3.5), 5);
    EXPECT_EQ(idleSeconds(QStringLiteral("10:00:00"), 10 * 3600 + 7.9), 7) << "whole seconds";
    EXPECT_EQ(idleSeconds(QStringLiteral("not a time"), 0), std::nullopt);

    t.context.settings.disguiseTimer = 10;
    // From 23:59:55 to 5 s past midnight is 10 seconds, which reaches the limit of 10.
    t.context.settings.lastActivity = QStringLiteral("23:59:55");
    t.clock.now = 5;
    EXPECT_EQ(idle.tick(), IdleAction::Engage);
}

TEST_F(IdleCheckTest, AnEmptyLastActivityIsStampedNotCountedFromMidnight)
{
    // Counting from midnight would give 43200 seconds and engage; instead the empty stamp is
    // filled and the tick does nothing.
    t.context.settings.lastActivity.clear();
    t.context.settings.disguiseTimer = 5;
    t.clock.now = kNoon;
    EXPECT_EQ(idle.tick(), IdleAction::None);
    EXPECT_EQ(t.context.settings.lastActivity, QStringLiteral("12:00:00"));
}

TEST_F(IdleCheckTest, AnEmptyDefaultExtensionIsRefilled)
{
    // An empty extension comes back as "meo", but a set one such as "pxp" is left alone.
    t.context.store.setAppValue(names::DefaultExt, QString());
    idle.tick();
    EXPECT_EQ(t.context.store.getAppValue(names::DefaultExt), QStringLiteral("meo"));

    t.context.store.setAppValue(names::DefaultExt, QStringLiteral("pxp"));
    idle.tick();
    EXPECT_EQ(t.context.store.getAppValue(names::DefaultExt), QStringLiteral("pxp"));
}

TEST_F(IdleCheckTest, ACheckedFolderMonitorRunsThroughItsCommand)
{
    int runs = 0;
    idle.tick();
    t.context.options.monitor = true;
    // Each of the four ticks could run the command; only the one with the option on and a command
    // set does, so `runs` ends at 1.
    idle.tick(); // no command set yet: nothing happens
    idle.runMonitorCommand = [&runs] { ++runs; };
    idle.tick();
    t.context.options.monitor = false;
    idle.tick();
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace orvin
