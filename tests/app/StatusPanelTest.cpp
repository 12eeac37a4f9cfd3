/*
 * Checks the status panel's log and progress bars, the ETA text and the rule that logs it, and
 * where sounds are played from. Each check runs against a TestContext whose port records status
 * lines, progress, yields and sounds, and whose clock is set by hand.
 */
#include "app/StatusPanel.h"
#include "app/Sounds.h"
#include "support/TestContext.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace orvin {
namespace {

TEST(StatusPanel, EntriesEndInCrLfInOrderAndClearEmpties)
{
    test::TestContext t;
    StatusPanel& status = t.context.status;
    // Each entry lands in the panel's text followed by CRLF, while the port gets it bare; clear
    // empties both.
    for (const char* entry : {"a", "b", "c"})
        status.appendStatus(QString::fromUtf8(entry));
    EXPECT_EQ(status.text(), QStringLiteral("a\r\nb\r\nc\r\n"));
    EXPECT_EQ(t.port.status, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    status.clear();
    EXPECT_EQ(status.text(), QString());
    EXPECT_TRUE(t.port.status.isEmpty());
}

TEST(StatusPanel, ProgressGoesToTheMonitorBarWhileTheMonitorRuns)
{
    test::TestContext t;
    StatusPanel& status = t.context.status;
    status.showProgress(100);
    EXPECT_EQ(status.progress(ProgressBar::Main), 100);
    EXPECT_EQ(status.percentText(), QStringLiteral("100 %"));

    // With monitorActive set, reports move the Monitor bar instead of Main, and the percent text
    // follows that bar.
    t.context.settings.monitorActive = 1;
    status.showProgress(42);
    EXPECT_EQ(status.progress(ProgressBar::Main), 100) << "main bar does not move";
    EXPECT_EQ(status.progress(ProgressBar::Monitor), 42);
    EXPECT_EQ(status.percentText(), QStringLiteral("42 %"));
    EXPECT_EQ(t.port.progress.last(), qMakePair(ProgressBar::Monitor, 42));
    EXPECT_EQ(t.port.yields, 2) << "each report yields once";
}

TEST(StatusPanel, EtaTextFromTheFirstPercent)
{
    // Each text is the elapsed seconds times 99, rounded to a whole second with halves going to
    // even: 1.5 s gives 148.5, shown as 0:2:28, and 0.5 s gives 49.5, shown as 0:0:50.
    const struct {
        double start;
        double now;
        const char* text;
    } cases[]
        = {{0, 1.5, "ETA: 0:2:28"}, {100, 140, "ETA: 1:6:0"}, {10, 10, "ETA: 0:0:0"}, {0, 0.5, "ETA: 0:0:50"},
            {0, 2.5, "ETA: 0:4:8"}, {0, 36.4, "ETA: 1:0:4"}, {3600, 3610.1, "ETA: 0:16:40"}};
    for (const auto& c : cases)
        EXPECT_EQ(etaText(c.start, c.now), QString::fromUtf8(c.text)) << c.start << " " << c.now;
}

TEST(StatusPanel, EtaRuleStartsAtZeroAndLogsOnceAtOnePercent)
{
    test::TestContext t;
    EtaRule rule(t.context.status, t.clock);
    t.clock.now = 10;
    rule.onPercent(0);
    t.clock.now = 11;
    rule.onPercent(0); // the start time is taken once
    // From a start of 10, reaching 1 % at 11.5 takes 1.5 s, which gives the table's 0:2:28; the
    // repeated 1 and the later 2 add nothing.
    t.clock.now = 11.5;
    rule.onPercent(1);
    rule.onPercent(1);
    rule.onPercent(2);
    EXPECT_EQ(t.port.status, QStringList{QStringLiteral("ETA: 0:2:28")});

    EtaRule skipping(t.context.status, t.clock);
    for (int percent : {0, 2, 5, 7})
        skipping.onPercent(percent);
    EtaRule neverStarted(t.context.status, t.clock);
    neverStarted.onPercent(1);
    EXPECT_EQ(t.port.status.size(), 1) << "no estimate when 1 % is jumped over or no start was taken";
}

TEST(Sounds, EachSoundIsAShippedWaveFileUnlessTheProgramFolderHasItsOwn)
{
    test::TestContext t;
    // Each played path lies under the shipped assets and begins with a RIFF header whose form
    // type, at bytes 8 to 11, is WAVE.
    for (Sound sound : {Sound::Finished, Sound::Click, Sound::Toggle, Sound::Done}) {
        playSound(t.port, t.context.folders, sound);
        const QString played = t.port.sounds.last();
        EXPECT_TRUE(played.startsWith(test::assetRoot())) << played.toStdString();
        QFile file(played);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << played.toStdString();
        const QByteArray header = file.read(12);
        EXPECT_TRUE(header.startsWith("RIFF") && header.endsWith("WAVE")) << played.toStdString();
    }
    // Once the program folder holds its own file for Finished, that file is played instead of the
    // shipped one.
    const QString own = t.writeFile(QStringLiteral("/sounds/s1.wav"), "RIFF....WAVE");
    playSound(t.port, t.context.folders, Sound::Finished);
    EXPECT_EQ(t.port.sounds.last(), own);
    EXPECT_EQ(soundFile(Sound::Click), QStringLiteral("/sounds/s00.wav"));
}

} // namespace
} // namespace orvin
