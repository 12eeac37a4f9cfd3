/*
 * Tests the end of a run. finishShutdown empties DefaultExt, sets SafeClose to 1, removes work
 * files under temp, and hides the data folder without removing it. The password scrub's scrubRound
 * and secure::wipe are checked on their own.
 */
#include "app/Shutdown.h"
#include "app/StoreNames.h"
#include "platform/HiddenEntry.h"
#include "platform/SecureWipe.h"

#include "support/TestContext.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace orvin {
namespace {

TEST(FinishShutdown, LeavesACleanEndBehind)
{
    test::TestContext t;
    t.context.folders.createStorageFolders();
    t.context.store.setAppValue(names::DefaultExt, QStringLiteral("meo"));
    t.context.store.setAppValue(names::SafeClose, QStringLiteral("0"));
    const QString work = t.writeFile(QStringLiteral("/temp/meo.swp"), "restored");

    finishShutdown(t.context);

    EXPECT_EQ(t.context.store.getAppValue(names::DefaultExt), QString());
    EXPECT_EQ(t.context.store.getAppValue(names::SafeClose), QStringLiteral("1"));
    EXPECT_FALSE(QFile::exists(work));
    EXPECT_TRUE(platform::isHidden(t.context.folders.data()));
    EXPECT_TRUE(QDir(t.context.folders.data()).exists());
}

TEST(PasswordScrub, EachRoundPutsOneCharacterFrom1To254BeforeTheText)
{
    // A fixed seed makes the random characters, and any failure, repeat from run to run.
    QRandomGenerator random(7);
    QString text = QStringLiteral("pw");
    for (int round = 0; round < kScrubRounds; ++round) {
        const QString next = scrubRound(text, random);
        ASSERT_EQ(next.size(), text.size() + 1);
        ASSERT_EQ(next.mid(1), text);
        ASSERT_GE(next[0].unicode(), 1);
        ASSERT_LE(next[0].unicode(), 254);
        text = next;
    }
}

TEST(PasswordScrub, WipeEmptiesTheStringAndLeavesOtherHoldersOfItAlone)
{
    QString secret = QStringLiteral("hunter2").repeated(2);
    // other holds the same text before the wipe; secret must end empty while other keeps the full
    // text.
    const QString other = secret;
    secure::wipe(secret);
    EXPECT_TRUE(secret.isEmpty());
    EXPECT_EQ(other, QStringLiteral("hunter2hunter2"));
}

} // namespace
} // namespace orvin
