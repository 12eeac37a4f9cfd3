/*
 * Checks that a memo-log holding any record at the Strong level is sealed in the strong format
 * rather than with the levels' transform, and that either form restores to the same bytes. A
 * parameterised suite protects and restores each log with the strong option off and then on;
 * single tests cover a wrong password, an orvin-cli run in this process that updates a protected
 * memo-log from a strong run, and a link planted at memolog.txt. Folder mirrors the fixture of the
 * protection tests, with a fixed old date and a known password.
 */
#include "app/Messages.h"
#include "dispatch/FileKind.h"
#include "memolog/MemoLog.h"
#include "memolog/MemoLogProtection.h"
#include "platform/FileTimes.h"
#include "strong/StrongFormat.h"
#include "support/CliRun.h"
#include "support/RowNames.h"
#include "support/TestContext.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orvin {
namespace {

using orvin::test::PrintTo;

// Classifies by the file's first bytes, so a name or extension plays no part.
bool isStrongFile(const QString& path)
{
    return kindByContent(fileStart(path)) == FileKind::Strong;
}

const QByteArray kHeader = "-- Orvin Plus --\r\n";
// A record at the High level.
const QByteArray kLevelRecord = " ----- New Record Begin \r\nSource path: /home/ann\r\nFilename: /a.txt\r\n"
                                "Stored at: /x/Data/7.meo\r\nSQ Level: High\r\n ----- End of Record \r\n";
// The same record at the Strong level, which decides the sealing format.
const QByteArray kStrongRecord = " ----- New Record Begin \r\nSource path: /home/ann\r\nFilename: /b.txt\r\n"
                                 "Stored at: /x/Data/8.orv\r\nSQ Level: Strong\r\n ----- End of Record \r\n";

struct Folder {
    explicit Folder(const QByteArray& log)
    {
        t.writeFile(QStringLiteral("/memolog.txt"), log);
        const qint64 seconds = QDateTime(QDate(2001, 7, 3), QTime(9, 30)).toSecsSinceEpoch();
        EXPECT_TRUE(platform::setModifiedAt(txt(), timespec{seconds, 0}));
        t.context.engine.password = QStringLiteral("secret");
        t.context.engine.levelLabel = QStringLiteral("High");
    }
    QString txt() const { return memoLogPath(t.context.folders, QStringLiteral("txt")); }
    QString pdb() const { return memoLogPath(t.context.folders, QStringLiteral("pdb")); }
    // Always interactive; with memolog.txt present it protects, otherwise it restores.
    void run()
    {
        t.context.memoLog.tag = QStringLiteral("0");
        runMemoLogProtection(t.context);
    }

    test::TestContext t;
};

struct SealCase {
    const char* name;
    QByteArray log;
    bool strong; // sealed in the strong format
};

class MemoLogSealing : public ::testing::TestWithParam<SealCase> { };

// The memo-log's first line is known to everyone: with a strong record in it, the levels'
// transform would give the password of the strong files away.
TEST_P(MemoLogSealing, StrongRecordsSealItStrongAndBothFormsComeBack)
{
    Folder f(GetParam().log);
    // The strong option does not pick the format; only the records in the log do, and the option
    // is left as it was after each round trip.
    for (const bool strongOn : {false, true}) {
        SCOPED_TRACE(strongOn ? "strong protection on" : "strong protection off");
        f.t.context.options.strong = strongOn;
        f.run();
        ASSERT_TRUE(QFileInfo::exists(f.pdb()));
        EXPECT_FALSE(QFileInfo::exists(f.txt()));
        EXPECT_EQ(isStrongFile(f.pdb()), GetParam().strong);
        // Only the levels' transform keeps the size of the text, so an equal size must go with a
        // non-strong seal.
        EXPECT_EQ(QFileInfo(f.pdb()).size() == GetParam().log.size(), !GetParam().strong);
        EXPECT_EQ(QFileInfo(f.pdb()).lastModified().date(), QDate(2001, 7, 3));
        f.run();
        EXPECT_EQ(test::readAll(f.txt()), GetParam().log);
        EXPECT_FALSE(QFileInfo::exists(f.pdb()));
        EXPECT_TRUE(f.t.port.messages.isEmpty()) << f.t.port.messageTexts().join(u'\n').toStdString();
        EXPECT_EQ(f.t.context.options.strong, strongOn);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, MemoLogSealing,
    ::testing::Values(SealCase{"LevelsOnly", kHeader + kLevelRecord, false},
        SealCase{"OneStrongRecord", kHeader + kLevelRecord + kStrongRecord, true},
        SealCase{"StrongRecordFirst", kHeader + kStrongRecord, true},
        SealCase{"StrongOnlyInsideALine", kHeader + "Content Description: SQ Level: Strong\r\n", false}),
    ::testing::PrintToStringParamName());

TEST(StrongMemoLog, AWrongPasswordLeavesAStrongMemoLogAlone)
{
    Folder f(kHeader + kStrongRecord);
    f.run();
    const QByteArray sealed = test::readAll(f.pdb());
    f.t.context.engine.password = QStringLiteral("guess");
    f.run();
    // A wrong password leaves the strong file untouched, makes no text and shows exactly one
    // bad-password box.
    EXPECT_EQ(test::readAll(f.pdb()), sealed);
    EXPECT_FALSE(QFileInfo::exists(f.txt()));
    ASSERT_EQ(f.t.port.messages.size(), 1);
    EXPECT_EQ(f.t.port.messages[0].title, text::kBadPasswordTitle);
    EXPECT_EQ(f.t.port.messages[0].text, text::kMemoLogBadPassword);
}

// orvin-cli in this process, with the password on standard input.
test::CliRun cliWithPassword(const test::TestContext& t, const QStringList& arguments)
{
    // --home points the CLI at the test's program folder, and "pw" comes on standard input.
    return test::runCli(QStringList{QStringLiteral("--home"), t.home()} + arguments
            + QStringList{QStringLiteral("--password-stdin")},
        QByteArrayLiteral("pw\n"));
}

// A memo-log protected at the levels is opened for a strong run, gets its record and is
// sealed again, now in the strong format.
TEST(StrongMemoLog, AStrongRunUpdatesAProtectedMemoLog)
{
    test::TestContext t;
    const auto cli = [&t](const QStringList& arguments) { return cliWithPassword(t, arguments); };
    // Turns on automatic records so each protect run appends to the memo-log.
    ASSERT_EQ(test::runCli({QStringLiteral("--home"), t.home(), QStringLiteral("set"),
                               QStringLiteral("memolog"), QStringLiteral("Auto")})
                  .code,
        0);
    ASSERT_EQ(cli({QStringLiteral("protect"), t.writeFile(QStringLiteral("/src/a.txt"), "a")}).code, 0);
    // The memo-log now holds a High record and is sealed at the levels under "pw".
    ASSERT_EQ(cli({QStringLiteral("memolog"), QStringLiteral("protect")}).code, 0);
    const QString pdb = memoLogPath(t.context.folders, QStringLiteral("pdb"));
    ASSERT_FALSE(isStrongFile(pdb));

    // The strong run has to open the levels-sealed memo-log with the same password, add its Strong
    // record and seal it again in the strong format.
    const test::CliRun strongRun = cli({QStringLiteral("protect"), QStringLiteral("--strong"),
        t.writeFile(QStringLiteral("/src/b.txt"), "b")});
    EXPECT_EQ(strongRun.code, 0);
    EXPECT_FALSE(strongRun.err.contains(text::kMemoLogBadPassword)) << strongRun.err.toStdString();
    EXPECT_TRUE(strongRun.out.contains(text::kMemoLogAutomaticOn));
    EXPECT_TRUE(isStrongFile(pdb));

    ASSERT_EQ(cli({QStringLiteral("memolog"), QStringLiteral("unprotect")}).code, 0);
    const QByteArray log = test::readAll(memoLogPath(t.context.folders, QStringLiteral("txt")));
    // Restoring gives both records, one of them at the Strong level.
    EXPECT_EQ(log.count("New Record Begin"), 2);
    EXPECT_TRUE(holdsStrongRecord(log));
}

// Records go to memolog.txt itself, never to what a link planted at its name points to.
TEST(StrongMemoLog, ALinkPlantedAtTheMemoLogGetsNoRecord)
{
    test::TestContext t;
    const QString elsewhere = t.writeFile(QStringLiteral("/elsewhere.txt"), "someone's file\n");
    // memolog.txt is a link to another file, so appending has to refuse rather than write through
    // it.
    ASSERT_TRUE(QFile::link(elsewhere, memoLogPath(t.context.folders, QStringLiteral("txt"))));
    const bool appended = appendRecord(t.context.folders, t.context.status, {true, false, false},
        {QStringLiteral("/src"), QStringLiteral("/src/a.txt"), QStringLiteral("Strong")},
        QStringLiteral("/d/1.orv"));
    // The append is refused, the linked file keeps its bytes and the status log says no record was
    // written.
    EXPECT_FALSE(appended);
    EXPECT_EQ(test::readAll(elsewhere), "someone's file\n");
    ASSERT_FALSE(t.port.status.isEmpty());
    EXPECT_TRUE(t.port.status.last().startsWith(text::kMemoLogNotWritten));
}

} // namespace
} // namespace orvin
