/*
 * Drives runMemoLogProtection, viewMemoLog and memoLogShutdownCheck against a program folder that
 * holds memolog.txt, checking that each run swaps between the plain text and the protected
 * memolog.pdb. The MemoLogFolder fixture writes a known log, dates it and sets a password and
 * level; its run() sets the memo-log tag, "0" in the interactive cases and "1" in the automatic
 * ones, before each call. Which file exists decides whether a run protects or restores, so calling
 * run() twice makes a round trip. The tests inspect the files on disk and what the scripted port
 * recorded: status lines, message boxes, queued answers and shown contents.
 */
#include "memolog/MemoLogProtection.h"
#include "app/Messages.h"
#include "memolog/Descriptor.h"
#include "memolog/MemoLog.h"
#include "platform/FileTimes.h"
#include "support/TestContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orvin {
namespace {

// It starts with the header line that every writer puts first, and its Filename holds bytes
// outside ASCII, which the round trip must keep exactly.
const QByteArray kLog = "-- Orvin Plus --\r\n ----- New Record Begin \r\nSource path: /home/ann\r\n"
                        "Filename: /t\xe9l\xe9phone.txt\r\nStored at: /x/Data/7.meo\r\nSQ Level: High\r\n"
                        " ----- End of Record \r\n";

// A program folder with a plain memo-log written on an old date, and a password typed.
struct MemoLogFolder {
    MemoLogFolder()
    {
        t.writeFile(QStringLiteral("/memolog.txt"), kLog);
        // An old date makes it checkable that the protected file takes over the text's
        // modification time.
        setDate(txt(), QDate(2001, 7, 3));
        t.context.engine.password = QStringLiteral("secret");
        t.context.engine.levelLabel = QStringLiteral("High");
    }
    QString txt() const { return memoLogPath(t.context.folders, QStringLiteral("txt")); }
    QString pdb() const { return memoLogPath(t.context.folders, QStringLiteral("pdb")); }
    // ASSERT_TRUE here returns only from this helper on failure; the calling test carries on.
    static void setDate(const QString& path, const QDate& date)
    {
        const qint64 seconds = QDateTime(date, QTime(9, 30)).toSecsSinceEpoch();
        ASSERT_TRUE(platform::setModifiedAt(path, timespec{seconds, 0}));
    }
    // Runs are interactive unless a tag is given; with only memolog.txt present a run protects,
    // and with only memolog.pdb it restores.
    void run(const char* tag = "0")
    {
        t.context.memoLog.tag = QString::fromLatin1(tag);
        runMemoLogProtection(t.context);
    }

    test::TestContext t;
};

TEST(MemoLogProtection, RoundTripGivesTheTextBackByteForByte)
{
    MemoLogFolder f;
    f.run();
    ASSERT_TRUE(QFileInfo::exists(f.pdb()));
    EXPECT_FALSE(QFileInfo::exists(f.txt()));
    // Equal sizes show the levels' transform keeps every byte in place; the next check proves the
    // bytes did change.
    EXPECT_EQ(QFileInfo(f.pdb()).size(), kLog.size()) << "no trailer, no header";
    EXPECT_NE(test::readAll(f.pdb()), kLog);
    EXPECT_EQ(QFileInfo(f.pdb()).lastModified().date(), QDate(2001, 7, 3)) << "keeps the text's date";
    // The caption names the next action, so after protecting it offers to unprotect.
    EXPECT_EQ(f.t.context.memoLog.caption, QStringLiteral("Unprotect Memo-log"));
    EXPECT_TRUE(f.t.port.status.contains(QStringLiteral("Unprotected Memo-log file deleted")));

    // Only the protected file exists now, so this second run restores it.
    f.run();
    EXPECT_EQ(test::readAll(f.txt()), kLog);
    EXPECT_FALSE(QFileInfo::exists(f.pdb()));
    EXPECT_EQ(f.t.context.memoLog.caption, QStringLiteral("Protect Memo-log"));
    EXPECT_EQ(f.t.port.status.filter(QStringLiteral("Work on Memo-log completed")).size(), 2);
    // The restore writes the level the log was protected at back into the settings.
    EXPECT_EQ(f.t.context.settings.securityLevel, QStringLiteral("High"));
}

TEST(MemoLogProtection, HighPlusLabelReversesThePasswordAndTheLevelComesBack)
{
    MemoLogFolder f;
    f.t.context.engine.levelLabel = QStringLiteral("High+");
    f.t.context.settings.securityLevel = QStringLiteral("High+");
    // Under High+ the protected bytes must differ from those of a plain High run with the same
    // password and log.
    f.run();
    const QByteArray reversed = test::readAll(f.pdb());
    EXPECT_EQ(f.t.context.settings.securityLevel, QStringLiteral("High+"));

    MemoLogFolder plain;
    plain.run();
    EXPECT_NE(test::readAll(plain.pdb()), reversed);
}

TEST(MemoLogProtection, WrongPasswordOrTinyFileLeavesTheProtectedMemoLogAlone)
{
    // A null array keeps the genuinely protected file; "x" and "xy" replace it with files too
    // short to carry a real memo-log.
    for (const QByteArray& pdbContent : {QByteArray(), QByteArray("x"), QByteArray("xy")}) {
        MemoLogFolder f;
        f.run();
        if (!pdbContent.isNull()) {
            QFile::remove(f.pdb());
            f.t.writeFile(QStringLiteral("/memolog.pdb"), pdbContent);
        }
        const QByteArray before = test::readAll(f.pdb());
        // Any password other than the one used to protect must leave the protected file byte for
        // byte as it was.
        f.t.context.engine.password = QStringLiteral("wrong one");
        f.run();
        EXPECT_EQ(test::readAll(f.pdb()), before);
        EXPECT_FALSE(QFileInfo::exists(f.txt()));
        ASSERT_FALSE(f.t.port.messages.isEmpty());
        EXPECT_EQ(f.t.port.messages.last().title, QStringLiteral("Bad Password"));
        EXPECT_EQ(f.t.port.messages.last().text,
            QStringLiteral(
                "Password doesn't match with the Memo-log password.  Memo-log will not be updated."));
        // The caption still offers to unprotect, because nothing was restored.
        EXPECT_EQ(f.t.context.memoLog.caption, QStringLiteral("Unprotect Memo-log"));
    }
}

TEST(MemoLogProtection, BothFilesAskWhichToRemoveInteractivelyAndAreKeptInAutomaticRuns)
{
    // Each row gives the tag, the queued answer and which files must be left; a null txtContent
    // means the restored kLog is expected.
    const struct {
        const char* name;
        const char* tag;
        Answer answer;
        bool txtLeft;
        bool pdbLeft;
        const char* txtContent;
    } cases[] = {
        {"yes removes the text, then restores", "0", Answer::Yes, true, false, nullptr},
        {"no removes the protected, then protects", "0", Answer::No, false, true, nullptr},
        {"cancel changes nothing", "0", Answer::Cancel, true, true, "-- Orvin Plus --\r\nnewer"},
        {"automatic keeps both", "1", Answer::Ok, true, true, "-- Orvin Plus --\r\nnewer"},
    };
    for (const auto& c : cases) {
        MemoLogFolder f;
        f.run();
        // Written after protecting, so both files exist and the text differs from kLog.
        f.t.writeFile(QStringLiteral("/memolog.txt"), "-- Orvin Plus --\r\nnewer");
        // Answer::Ok marks the automatic row: no answer is queued, as an automatic run must not
        // ask.
        if (c.answer != Answer::Ok)
            f.t.port.answers << c.answer;
        f.run(c.tag);
        EXPECT_EQ(QFileInfo::exists(f.txt()), c.txtLeft) << c.name;
        EXPECT_EQ(QFileInfo::exists(f.pdb()), c.pdbLeft) << c.name;
        if (c.txtLeft) {
            const QByteArray expected = c.txtContent ? QByteArray(c.txtContent) : kLog;
            EXPECT_EQ(test::readAll(f.txt()), expected) << c.name;
        }
    }
}

TEST(MemoLogProtection, RefusesWithoutAMemoLogOrAPassword)
{
    MemoLogFolder none;
    QFile::remove(none.txt());
    // With no memolog.txt and no memolog.pdb, the run only says that the memo-log is missing.
    none.run();
    EXPECT_EQ(none.t.port.messageTexts(),
        QStringList{QStringLiteral("The requested Memo-log file does not exists")});

    // The same refusal comes with or without a key file, and the key-file option is left as it
    // was.
    for (bool keyFile : {false, true}) {
        MemoLogFolder f;
        f.t.context.engine.password.clear();
        f.t.context.options.keyFile = keyFile;
        f.run();
        EXPECT_EQ(
            f.t.port.messageTexts(), QStringList{QStringLiteral("Please enter a password and try again")});
        EXPECT_EQ(test::readAll(f.txt()), kLog);
        EXPECT_EQ(f.t.context.options.keyFile, keyFile) << "nothing changed";
    }
}

// A plain memo-log is not newly protected with a password the levels cannot keep; one that a
// run opened with it goes back under it, as leaving it plain would be worse.
TEST(MemoLogProtection, APasswordTheLevelsCannotKeepOnlyProtectsAgainWhatItOpened)
{
    MemoLogFolder f;
    f.t.context.engine.password = QStringLiteral("пароль");
    // A fresh protect with this password is refused with a message, and the text stays plain.
    f.run("0");
    EXPECT_EQ(f.t.port.messageTexts(), QStringList{text::kPasswordBeyondLevels});
    EXPECT_EQ(test::readAll(f.txt()), kLog);
    EXPECT_FALSE(QFileInfo::exists(f.pdb()));

    f.t.context.engine.password = QStringLiteral("?0@>;L"); // the same bytes: made before
    // This password protects the log, so a memolog.pdb now exists for the automatic runs below.
    f.run("0");
    ASSERT_TRUE(QFileInfo::exists(f.pdb()));
    f.t.context.engine.password = QStringLiteral("пароль");
    // Restoring under the first password succeeds, since the run accepts it for this protected
    // file.
    f.run("1");
    EXPECT_EQ(test::readAll(f.txt()), kLog);
    // The log that was opened with it goes back under the same password, although a fresh protect
    // would refuse it.
    f.run("1");
    EXPECT_TRUE(QFileInfo::exists(f.pdb()));
    EXPECT_FALSE(QFileInfo::exists(f.txt()));
}

// The header is the restore's password check: every writer starts the file with it, and a
// memo-log without it is not protected, since no password would open it again.
TEST(MemoLogProtection, ADescriptionStartsTheMemoLogWithItsHeaderSoItRoundTrips)
{
    MemoLogFolder f;
    QFile::remove(f.txt());
    // With no memo-log present, saving a description creates the file and starts it with the
    // header line.
    ASSERT_TRUE(saveDescription(f.t.context.folders, {}, QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9))));
    const QByteArray written = test::readAll(f.txt());
    EXPECT_TRUE(written.startsWith("-- Orvin Plus --\r\n[ 03-07-2026 - 14:05:09 ]\r\n"));
    f.run();
    ASSERT_TRUE(QFileInfo::exists(f.pdb()));
    f.run();
    // The restored text equals what was written, header included, so the header is what lets the
    // password check succeed.
    EXPECT_EQ(test::readAll(f.txt()), written);
    EXPECT_FALSE(QFileInfo::exists(f.pdb()));
}

TEST(MemoLogProtection, AMemoLogWithoutItsHeaderIsNotProtected)
{
    // Interactive and automatic runs refuse alike: one message, the text untouched, no memolog.pdb
    // and the security level left as High.
    for (const char* tag : {"0", "1"}) {
        MemoLogFolder f;
        QFile::remove(f.txt());
        f.t.writeFile(QStringLiteral("/memolog.txt"), "notes written by another program\r\n");
        f.run(tag);
        EXPECT_EQ(f.t.port.messageTexts(), QStringList{text::kMemoLogWithoutHeader}) << tag;
        EXPECT_EQ(test::readAll(f.txt()), "notes written by another program\r\n") << tag;
        EXPECT_FALSE(QFileInfo::exists(f.pdb())) << tag;
        EXPECT_EQ(f.t.context.settings.securityLevel, QStringLiteral("High")) << tag;
    }
}

TEST(MemoLogProtection, AFailedWriteKeepsTheSource)
{
    MemoLogFolder f;
    // A dangling link holds the name: the staged file cannot take it.
    ASSERT_TRUE(QFile::link(f.t.home() + QStringLiteral("/nowhere"), f.pdb()));
    // The staged write cannot take the name, so the run must stop before it deletes the text.
    f.run();
    EXPECT_EQ(test::readAll(f.txt()), kLog);
    EXPECT_FALSE(QFileInfo(f.pdb()).isFile());
    // No deletion is reported and the caption still offers to protect, since nothing was
    // protected.
    EXPECT_FALSE(f.t.port.status.contains(QStringLiteral("Unprotected Memo-log file deleted")));
    EXPECT_EQ(f.t.context.memoLog.caption, QStringLiteral("Protect Memo-log"));
}

TEST(MemoLogProtection, ViewingAProtectedMemoLogShowsItAndProtectsItAgainUnchanged)
{
    MemoLogFolder f;
    f.run();
    const QByteArray protectedBytes = test::readAll(f.pdb());
    // Viewing restores into memory only: the shown path is memolog.txt and its contents are kLog,
    // yet no text file stays on disk and the protected bytes are unchanged.
    viewMemoLog(f.t.context);
    EXPECT_EQ(test::readAll(f.pdb()), protectedBytes);
    EXPECT_FALSE(QFileInfo::exists(f.txt()));
    EXPECT_EQ(f.t.port.shownPaths, QStringList{f.txt()});
    // Viewing leaves the tag at "1", the automatic mode, and clears the work file path afterwards.
    EXPECT_EQ(f.t.context.memoLog.tag, QStringLiteral("1"));
    EXPECT_EQ(f.t.port.shownContents, QList<QByteArray>{kLog});
    EXPECT_TRUE(f.t.context.engine.work.workFilePath.isEmpty());

    f.t.context.engine.password.clear();
    // Without a password the view is refused with a message before anything is read.
    viewMemoLog(f.t.context);
    EXPECT_EQ(f.t.port.messageTexts().last(), QStringLiteral("Please enter the file's password first"));
}

TEST(MemoLogShutdownCheck, AsksOnlyForAPlainMemoLogWithContent)
{
    MemoLogFolder empty;
    // A zero-byte memolog.txt counts as no memo-log, so closing goes on without asking.
    empty.t.writeFile(QStringLiteral("/memolog.txt"), "");
    EXPECT_EQ(memoLogShutdownCheck(empty.t.context), CloseDecision::GoOn);
    EXPECT_TRUE(empty.t.port.messages.isEmpty());

    MemoLogFolder no;
    no.t.port.answers << Answer::No;
    // Answering No lets closing go on and leaves the log unprotected.
    EXPECT_EQ(memoLogShutdownCheck(no.t.context), CloseDecision::GoOn);
    ASSERT_EQ(no.t.port.messages.size(), 1);
    EXPECT_EQ(no.t.port.messages[0].title, QStringLiteral("Warning! - Orvin Plus"));
    EXPECT_EQ(no.t.port.messages[0].text,
        QStringLiteral("  Orvin Plus has found an Unprotected Memo-log file on your system.   \r\n"
                       "                   Do you want to protect it before closing?"));
    EXPECT_FALSE(QFileInfo::exists(no.pdb()));

    MemoLogFolder yes;
    yes.t.port.answers << Answer::Yes;
    // Answering Yes protects the log before closing goes on.
    EXPECT_EQ(memoLogShutdownCheck(yes.t.context), CloseDecision::GoOn);
    EXPECT_TRUE(QFileInfo::exists(yes.pdb()));
    EXPECT_FALSE(QFileInfo::exists(yes.txt()));

    MemoLogFolder noPassword;
    noPassword.t.context.engine.password.clear();
    noPassword.t.port.answers << Answer::Yes;
    // Yes with no password cannot protect, so the check returns Cancel and closing stops.
    EXPECT_EQ(memoLogShutdownCheck(noPassword.t.context), CloseDecision::Cancel);
    EXPECT_EQ(
        noPassword.t.port.messageTexts().last(), QStringLiteral("Please enter a password and try again"));
}

} // namespace
} // namespace orvin
