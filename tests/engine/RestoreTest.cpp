/*
 * Exercises the restore side of the engine. Each test protects report.txt into Data/report.meo and
 * then loads it back in a different way: without options.restore, with restore into UData, with
 * auto-show, through openProtectedFile, with wrong keys, or from files too short to hold anything.
 * A load without options.restore leaves the plain content in temp/meo.swp and turns saving on. A
 * restore writes into UData, and prsrvName, the replace question and the file dialog settle the
 * final name. Failures are expected to produce exactly one message and to leave the folders empty.
 */
#include "EngineFixture.h"

#include "app/StoreNames.h"
#include "dispatch/WorkFile.h"
#include "engine/SecurityLevel.h"
#include "support/RowNames.h"

#include <QFile>
#include <QFileInfo>

namespace orvin::test {
namespace {

using orvin::test::PrintTo;

// The plain content every protect in this file starts from. Each restored output is compared with
// it byte for byte.
const QByteArray kContent = "The quick brown fox jumps over the lazy dog, twice over.";

class RestoreFixture : public EngineFixture {
protected:
    // report.meo, protected from report.txt with the password "abc" at `level`.
    QString protectReport(const QString& level = level::kHigh)
    {
        // protectReport turns prsrvName on only for its own protect and then off again, so each
        // test sets the option itself for the load that follows.
        setLevel(level);
        context().settings.prsrvName = true;
        const EngineRun run = load(source(QStringLiteral("report.txt"), kContent));
        context().settings.prsrvName = false;
        EXPECT_EQ(run.outputPath, dataFile(QStringLiteral("report.meo")));
        // Status lines from the protect are dropped, so status.last() in a test refers to the
        // restore.
        t.port.status.clear();
        return run.outputPath;
    }

    // restoreAs replaces the password and the level before loading, so the key used for the
    // restore can differ from the one used to protect.
    EngineRun restoreAs(const QString& path, const QString& password, const QString& level)
    {
        context().engine.password = password;
        setLevel(level);
        return load(path);
    }
};

TEST_F(RestoreFixture, ViewModeKeepsTheContentInTheSwapFile)
{
    // options.restore is false here, so the content is decoded for viewing and is not saved.
    const EngineRun run = load(protectReport());
    EXPECT_EQ(run.outcome, RunOutcome::Done);
    EXPECT_EQ(readAll(t.home() + QStringLiteral("/temp/meo.swp")), kContent);
    EXPECT_TRUE(context().engine.saveEnabled);
    // The save pattern comes from the restored extension "txt".
    EXPECT_EQ(context().engine.savePattern, QStringLiteral("*.txt"));
    // No fixed temporary name is left behind, and nothing reaches UData until the user saves.
    EXPECT_FALSE(QFile::exists(t.home() + QStringLiteral("/temp/TMP.txt")));
    EXPECT_TRUE(QDir(t.home() + QStringLiteral("/UData")).isEmpty());
    EXPECT_TRUE(run.outputPath.isEmpty());
    EXPECT_EQ(t.port.busyChanges.mid(2), QList<bool>({true, false})); // after protectReport's pair
}

TEST_F(RestoreFixture, RestoreModeWithPrsrvNameSavesUnderTheProtectedBaseName)
{
    const QString protectedPath = protectReport();
    context().options.restore = true;
    context().settings.prsrvName = true;
    const EngineRun run = load(protectedPath);
    EXPECT_EQ(run.savedPath, udataFile(QStringLiteral("report.txt")));
    EXPECT_EQ(readAll(run.savedPath), kContent);
    // The status line names the saved path exactly.
    EXPECT_EQ(t.port.status.last(), QStringLiteral("File Saved as: ") + run.savedPath);
    // The content is already saved, so saving stays off.
    EXPECT_FALSE(context().engine.saveEnabled);
}

TEST_F(RestoreFixture, AutoShowShowsTheRestoredContent)
{
    context().options.autoShow = true;
    load(protectReport());
    ASSERT_EQ(t.port.shownContents.size(), 1);
    EXPECT_EQ(t.port.shownContents.first(), kContent);
    // The run's own staged file in temp/, with the restored extension for the viewer.
    const QFileInfo shown(t.port.shownPaths.first());
    EXPECT_EQ(shown.absolutePath(), t.home() + QStringLiteral("/temp"));
    EXPECT_TRUE(shown.fileName().startsWith(QStringLiteral(".TMP-")));
    EXPECT_EQ(shown.suffix(), QStringLiteral("txt"));
    // Shown, and named in the timing line, as "TMP." + the restored extension: never under
    // the staged file's private name.
    EXPECT_EQ(t.port.shownNames, QStringList{t.home() + QStringLiteral("/temp/TMP.txt")});
    // workFilePath ends up at the display name, not at the staged file's path.
    EXPECT_EQ(context().engine.work.workFilePath, t.home() + QStringLiteral("/temp/TMP.txt"));
}

// The answers are queued for the port's Yes/No questions in order. One file-dialog choice is
// queued per run.
struct SaveCase {
    const char* name;
    bool existing; // report.txt is already in UData
    bool confirmDelete;
    QList<Answer> answers;
    QString dialogChoice; // relative to UData; empty: cancelled
    QString expectedSaved; // relative to UData; empty: nothing saved
    QString expectedLog;
};

class SaveNames : public RestoreFixture, public ::testing::WithParamInterface<SaveCase> { };

TEST_P(SaveNames, FinalNameFollowsPrsrvNameTheReplaceQuestionAndTheDialog)
{
    const SaveCase& row = GetParam();
    const QString protectedPath = protectReport();
    if (row.existing)
        t.writeFile(QStringLiteral("/UData/report.txt"), "older");
    context().options.restore = true;
    context().options.confirmDelete = row.confirmDelete;
    context().settings.prsrvName = true;
    for (Answer answer : row.answers)
        t.port.answers.enqueue(answer);
    // Exactly one dialog answer is queued even when the case expects no dialog. An unused answer
    // does nothing.
    t.port.fileChoices.enqueue(row.dialogChoice.isEmpty() ? QString() : udataFile(row.dialogChoice));
    const EngineRun run = load(protectedPath);
    EXPECT_EQ(run.savedPath, row.expectedSaved.isEmpty() ? QString() : udataFile(row.expectedSaved));
    if (!row.expectedSaved.isEmpty()) {
        EXPECT_EQ(readAll(run.savedPath), kContent);
    }
    // An empty expectedLog stands for the usual "File Saved as: " line with the saved path.
    EXPECT_EQ(t.port.status.last(),
        row.expectedLog.isEmpty() ? QStringLiteral("File Saved as: ") + run.savedPath : row.expectedLog);
    // Whenever the restore does not replace it, the older report.txt must keep its content.
    if (row.existing && row.expectedSaved != QLatin1String("report.txt")) {
        EXPECT_EQ(readAll(udataFile(QStringLiteral("report.txt"))), "older");
    }
}

// A free name is taken directly. A taken name opens the dialog when confirmDelete is off, or asks
// first when it is on, where Yes replaces and No falls back to the dialog. A dialog name without a
// dot gets ".txt", and a cancelled dialog saves nothing and logs the cancel.
INSTANTIATE_TEST_SUITE_P(Restore, SaveNames,
    ::testing::Values(SaveCase{"FreeName", false, false, {}, {}, QStringLiteral("report.txt"), {}},
        SaveCase{"TakenWithoutConfirmOpensTheDialog", true, false, {}, QStringLiteral("copy.txt"),
            QStringLiteral("copy.txt"), {}},
        SaveCase{"DialogNameWithoutDotGetsTheExtension", true, false, {}, QStringLiteral("copy"),
            QStringLiteral("copy.txt"), {}},
        SaveCase{"ReplaceConfirmed", true, true, {Answer::Yes}, {}, QStringLiteral("report.txt"), {}},
        SaveCase{"ReplaceRefusedOpensTheDialog", true, true, {Answer::No}, QStringLiteral("other.txt"),
            QStringLiteral("other.txt"), {}},
        SaveCase{"DialogCancelled", true, false, {}, {}, {},
            QStringLiteral("Restore Canceled by User\r\nFile was not Saved")}),
    ::testing::PrintToStringParamName());

struct WrongKeyCase {
    const char* name;
    const char* protectLevel;
    const char* restorePassword;
    const char* restoreLevel;
    bool failureMessage;
    const char* savedName; // when the wrong key goes unnoticed
};

class WrongKeys : public RestoreFixture, public ::testing::WithParamInterface<WrongKeyCase> { };

// The only wrong-key check is whether the decoded trailer gives a usable extension. When it does,
// the run saves wrong content under whatever name was decoded and shows no message.
TEST_P(WrongKeys, AreCaughtOnlyByAnUnusableExtension)
{
    const WrongKeyCase& row = GetParam();
    const QString protectedPath = protectReport(QString::fromLatin1(row.protectLevel));
    context().options.restore = true;
    context().settings.prsrvName = true;
    const EngineRun run = restoreAs(
        protectedPath, QString::fromLatin1(row.restorePassword), QString::fromLatin1(row.restoreLevel));
    if (row.failureMessage) {
        EXPECT_EQ(run.outcome, RunOutcome::Failed);
        ASSERT_EQ(t.port.messages.size(), 1);
        EXPECT_EQ(t.port.messages.first().text, QStringLiteral("Wrong Password or Protection Level"));
        EXPECT_EQ(t.port.messages.first().title, QStringLiteral("Invalid File"));
        // A rejected file leaves workFileLength at 0, so nothing of it stays loaded.
        EXPECT_EQ(context().engine.work.workFileLength, 0);
        EXPECT_TRUE(QDir(t.home() + QStringLiteral("/UData")).isEmpty());
    } else {
        EXPECT_TRUE(t.port.messages.isEmpty());
        EXPECT_EQ(run.savedPath, udataFile(QString::fromLatin1(row.savedName)));
        EXPECT_NE(readAll(run.savedPath), kContent);
    }
}

INSTANTIATE_TEST_SUITE_P(Restore, WrongKeys,
    ::testing::Values(
        // "*" in place of "a": the first trailer character decodes to "?".
        WrongKeyCase{"WrongPassword", "High", "*bc", "High", true, nullptr},
        // "cba" instead of "abc": the extension decodes to "vxv", the content is wrong.
        WrongKeyCase{"HighFileAtHighPlus", "High", "abc", "High+", false, "report.vxv"},
        // The right key, but only the first half is undone.
        WrongKeyCase{"HighFileAtLow", "High", "abc", "Low", false, "report.txt"}),
    ::testing::PrintToStringParamName());

// Each protectedContent is three bytes or fewer. The extension alone takes three trailer bytes, so
// no row holds any content.
struct FailureCase {
    const char* name;
    QByteArray protectedContent;
};

class Failures : public RestoreFixture, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(Failures, EndInTheFailurePathWithNothingWritten)
{
    // The truncated file is loaded directly, without options.restore.
    const QString path = source(QStringLiteral("short.meo"), GetParam().protectedContent);
    const EngineRun run = load(path);
    EXPECT_EQ(run.outcome, RunOutcome::Failed);
    EXPECT_EQ(t.port.messageTexts(), QStringList{QStringLiteral("Wrong Password or Protection Level")});
    // The temp folder stays empty, so no swap file is left from the failed decode.
    EXPECT_TRUE(QDir(t.home() + QStringLiteral("/temp")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Restore, Failures,
    ::testing::Values(
        FailureCase{"TrailerOnly", "abc"}, FailureCase{"TwoBytes", "ab"}, FailureCase{"OneByte", "a"}),
    ::testing::PrintToStringParamName());

TEST_F(RestoreFixture, MissingFileIsNotLoaded)
{
    context().engine.work.workFilePath = t.home() + QStringLiteral("/Data/none.meo");
    loadWorkFile(context());
    // A path that does not exist leaves the length at 0 instead of failing the call.
    EXPECT_EQ(context().engine.work.workFileLength, 0);
}

TEST_F(RestoreFixture, UnreadableKeyFileEndsInTheFailureMessage)
{
    const QString keyFile = t.writeFile(QStringLiteral("/keys/k.key"), "0123456789abcdef");
    // The key then comes from the first 16 bytes of this file rather than from the password.
    useKeyFile(keyFile, 16);
    const QString protectedPath = load(source(QStringLiteral("f.txt"), kContent)).outputPath;
    // Without the key file the restore has no key, and this ends in the same message as a wrong
    // password.
    QFile::remove(keyFile);
    // Messages left from the protect are cleared, so only the restore's message is counted.
    t.port.messages.clear();
    EXPECT_EQ(load(protectedPath).outcome, RunOutcome::Failed);
    EXPECT_EQ(t.port.messageTexts(), QStringList{QStringLiteral("Wrong Password or Protection Level")});
}

TEST_F(RestoreFixture, OpenProtectedFileShowsTheContentAndLeavesNothingToSave)
{
    context().engine.work.workFilePath = protectReport();
    // openProtectedFile shows the content directly. It writes no swap file and does not leave
    // autoShow on.
    openProtectedFile(context());
    EXPECT_EQ(t.port.shownContents, QList<QByteArray>{kContent});
    EXPECT_FALSE(context().options.autoShow);
    EXPECT_FALSE(QFile::exists(t.home() + QStringLiteral("/temp/meo.swp")));
    EXPECT_FALSE(context().engine.saveEnabled);
}

TEST_F(RestoreFixture, OpenProtectedFileAsksForAPasswordFirst)
{
    context().engine.work.workFilePath = protectReport();
    // Without a password it only prompts. Nothing is decoded or shown.
    context().engine.password.clear();
    openProtectedFile(context());
    EXPECT_EQ(t.port.messageTexts(), QStringList{QStringLiteral("Please enter a password")});
    EXPECT_TRUE(t.port.shownPaths.isEmpty());
}

} // namespace
} // namespace orvin::test
