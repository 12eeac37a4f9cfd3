/*
 * Drives whole batch runs through runBatch on an engine fixture whose files live under the test
 * home. Files are selected as browser clicks select them. Each test then checks the run's end
 * value, its status lines, its messages and the questions answered from a queue, the outputs in
 * the Data folder, deleted sources, memo-log records and the level the run leaves set. The port's
 * yield hook lets a test move the clock, halt a run or ask for a close while a file is in the
 * engine.
 */
#include "batch/BatchRun.h"
#include "app/Messages.h"
#include "batch/BrowserCommands.h"
#include "engine/EngineFixture.h"
#include "memolog/MemoLogProtection.h"
#include "memolog/MemoLogState.h"
#include "run/OutputGroup.h"
#include "support/RowNames.h"

#include <QDir>
#include <QFile>

namespace orvin {
namespace {

using orvin::test::PrintTo;

// A batch of files in "/src", selected in the browser as clicks select them, at "Low".
class BatchRunTest : public test::EngineFixture {
protected:
    // Every test starts at Low unless it sets another level.
    BatchRunTest() { setLevel(QStringLiteral("Low")); }

    QString src(const QString& name) const { return t.home() + QStringLiteral("/src/") + name; }
    void select(const QStringList& names)
    {
        // Shows /src, then clicks each named row, so the batch paths follow the order of the
        // names.
        changeFolder(context(), t.home() + QStringLiteral("/src"));
        for (const QString& name : names)
            clickEntry(context(), context().batch.list.rowOfName(name), true, true);
    }
    // A protected file in "/src" made from the content, as an earlier run leaves it.
    void protectedSource(const QString& name, const QByteArray& content)
    {
        // The engine's output for made.bin is renamed into /src under the given name and the plain
        // made.bin is removed. The status lines logged while making it are cleared, so a test sees
        // only its run's own lines.
        const EngineRun made = load(source(QStringLiteral("made.bin"), content));
        ASSERT_TRUE(QFile::rename(made.outputPath, src(name)));
        QFile::remove(src(QStringLiteral("made.bin")));
        t.port.status.clear();
    }
    BatchEnd run()
    {
        // The callback counts each change the run reports into changes.
        return runBatch(context(), {[this] { ++changes; }});
    }
    // The run's own lines, without the engine's.
    QStringList runLines() const
    {
        QStringList lines;
        for (const QString& line : t.port.status) {
            // Keeps only lines that start with one of these five prefixes, in the order they were
            // logged.
            for (const QString& start : {text::kProcessing, QStringLiteral("Selected: "), text::kFailedToOpen,
                     text::kAbortedByUser, text::kBatchDone}) {
                if (line.startsWith(start))
                    lines << line;
            }
        }
        return lines;
    }
    // Selects the files for a run that restores protected ones into UData.
    void selectForRestore(const QStringList& names)
    {
        select(names);
        // With restore on, protected files are restored into UData rather than viewed.
        context().options.restore = true;
        context().options.autoShow = true;
    }
    QStringList questions() const
    {
        QStringList texts;
        for (const Message& message : t.port.messages) {
            // Plain Ok boxes are notices; any other button set is a question, and those are what
            // the policy table compares.
            if (message.buttons != Buttons::Ok)
                texts << message.text;
        }
        return texts;
    }

    // Raised by the run's callback; a test that only needs some change reported checks that it is
    // above zero.
    int changes = 0;
};

TEST_F(BatchRunTest, AnEmptyBatchOnlyFinishes)
{
    // With nothing selected, the run logs only the done line and plays the finished sound.
    EXPECT_EQ(run(), BatchEnd::Finished);
    EXPECT_EQ(t.port.status, QStringList{text::kBatchDone});
    EXPECT_FALSE(context().batch.commands.protect);
    EXPECT_TRUE(t.port.sounds.last().endsWith(QStringLiteral("/sounds/s1.wav")));
}

TEST_F(BatchRunTest, WithoutAPasswordNothingHappens)
{
    source(QStringLiteral("a.bin"), "aaa");
    select({QStringLiteral("a.bin")});
    // The password is cleared after selection, so the refusal can be shown to log nothing and
    // leave the one batch path in place.
    context().engine.password.clear();
    EXPECT_EQ(run(), BatchEnd::NoPassword);
    EXPECT_EQ(t.port.messageTexts(), QStringList{text::kEnterPassword});
    EXPECT_TRUE(t.port.status.isEmpty());
    EXPECT_EQ(context().batch.list.paths().size(), 1);
}

TEST_F(BatchRunTest, AnEmptyMiddleFileLeavesTheBatchAndANewPassGoesOn)
{
    source(QStringLiteral("a.bin"), "aaa");
    source(QStringLiteral("b.bin"), "");
    source(QStringLiteral("c.bin"), "ccc");
    select({QStringLiteral("a.bin"), QStringLiteral("b.bin"), QStringLiteral("c.bin")});
    // The empty b fails to open and leaves the batch, and the run starts a new pass, whose header
    // counts 2, before doing c. Only a and c produce outputs, the batch paths and counter line end
    // empty, and the change callback fires.
    EXPECT_EQ(run(), BatchEnd::Finished);
    EXPECT_EQ(runLines(),
        (QStringList{text::selectedHeader(3), text::kProcessing + src(QStringLiteral("a.bin")),
            text::kProcessing + src(QStringLiteral("b.bin")),
            text::kFailedToOpen + src(QStringLiteral("b.bin")), text::selectedHeader(2),
            text::kProcessing + src(QStringLiteral("c.bin")), text::kBatchDone}));
    EXPECT_EQ(dataFolder().size(), 2);
    EXPECT_TRUE(context().batch.list.paths().isEmpty());
    EXPECT_TRUE(context().batch.counterLine.isEmpty());
    EXPECT_GT(changes, 0);
}

// Small files' sources go together, once their group's outputs are durable; a large file is
// a group of its own, so its source goes, and a new pass starts, before the next file.
TEST_F(BatchRunTest, DeleteWhenDoneRemovesEachPlainSourceOnceItsGroupIsDurable)
{
    source(QStringLiteral("a.bin"), "aaa");
    source(QStringLiteral("b.bin"), "bbb");
    source(QStringLiteral("c.bin"), "ccc");
    // At kMaxFileBytes, large.bin fills a group alone, so after a and large.bin the run starts a
    // second pass, with header 2, for b and c.
    source(QStringLiteral("large.bin"), QByteArray(OutputGroup::kMaxFileBytes, 'x'));
    select({QStringLiteral("a.bin"), QStringLiteral("large.bin"), QStringLiteral("b.bin"),
        QStringLiteral("c.bin")});
    context().options.deleteWhenDone = true;
    run();
    EXPECT_EQ(runLines(),
        (QStringList{text::selectedHeader(4), text::kProcessing + src(QStringLiteral("a.bin")),
            text::kProcessing + src(QStringLiteral("large.bin")), text::selectedHeader(2),
            text::kProcessing + src(QStringLiteral("b.bin")),
            text::kProcessing + src(QStringLiteral("c.bin")), text::kBatchDone}));
    for (const char* name : {"a.bin", "b.bin", "c.bin", "large.bin"})
        EXPECT_FALSE(QFile::exists(src(QString::fromLatin1(name)))) << name;
    EXPECT_FALSE(QFile::exists(src(QStringLiteral("a.bin"))));
    EXPECT_FALSE(QFile::exists(src(QStringLiteral("b.bin"))));
    // Four outputs and no rows are left: each deleted source took its row out of the list.
    EXPECT_EQ(dataFolder().size(), 4);
    EXPECT_TRUE(context().batch.list.entries().isEmpty());
}

// Two files of one name from two folders: the file done and deleted takes its own row out of
// the list, and the other, still to be done, keeps its row. A run declined before the other
// leaves the lists as they stand.
TEST_F(BatchRunTest, DeleteWhenDoneTakesOutTheRowOfTheFileDoneNotOneOfTheSameName)
{
    const QString shownHere = source(QStringLiteral("a.bin"), "here");
    source(QStringLiteral("c.txt"), "text");
    const QString opened = t.writeFile(QStringLiteral("/other/a.bin"), "there");
    changeFolder(context(), t.home() + QStringLiteral("/src"));
    addOpenedFile(context(), opened, true); // first in the batch; its row comes after the folder's
    clickEntry(context(), context().batch.list.rowOfName(QStringLiteral("c.txt")), true, true);
    // The batch order is now the opened other/a.bin, then c.txt, then src/a.bin.
    clickEntry(context(), context().batch.list.rowOfPath(shownHere), true, true);
    context().options.deleteWhenDone = true;
    t.port.answers << Answer::No; // c.txt is not switched to "High": the run stops there

    // The opened file is a .bin, needs no question, and is done and deleted first. c.txt then asks
    // for High, the queued No declines, and src/a.bin is never started.
    EXPECT_EQ(run(), BatchEnd::Declined);
    const BatchList& list = context().batch.list;
    EXPECT_FALSE(QFile::exists(opened));
    EXPECT_EQ(list.rowOfPath(opened), -1);
    EXPECT_EQ(list.paths(), (QStringList{src(QStringLiteral("c.txt")), shownHere}));
    for (const QString& path : list.paths()) {
        const int row = list.rowOfPath(path);
        ASSERT_GE(row, 0) << path.toStdString();
        EXPECT_TRUE(list.entries()[row].selected) << path.toStdString();
    }
}

// A protected file goes only when it was restored into UData, never when it was only viewed.
TEST_F(BatchRunTest, DeleteWhenDoneTakesAProtectedSourceOnlyInRestoreMode)
{
    // Each pass makes x.meo afresh and rebuilds the Data folder at its end, so both modes start
    // alike.
    for (const bool restoreMode : {false, true}) {
        SCOPED_TRACE(restoreMode);
        protectedSource(QStringLiteral("x.meo"), "secret content");
        source(QStringLiteral("y.bin"), "yyy");
        select({QStringLiteral("x.meo"), QStringLiteral("y.bin")});
        context().options.deleteWhenDone = true;
        context().options.restore = restoreMode;
        context().settings.prsrvName = true;
        run();
        EXPECT_EQ(QFile::exists(src(QStringLiteral("x.meo"))), !restoreMode);
        EXPECT_FALSE(QFile::exists(src(QStringLiteral("y.bin"))));
        // Viewing writes the content to temp/meo.swp and keeps x.meo; restoring writes x.bin in
        // UData and deletes x.meo. y.bin is deleted in both modes.
        const QString restored
            = restoreMode ? udataFile(QStringLiteral("x.bin")) : t.home() + QStringLiteral("/temp/meo.swp");
        EXPECT_EQ(test::readAll(restored), QByteArray("secret content"));
        QFile::remove(src(QStringLiteral("x.meo")));
        QDir(t.home() + QStringLiteral("/Data")).removeRecursively();
        context().folders.createStorageFolders();
    }
}

// Strong protection goes through a run as the levels do: Delete when Done, memo-log records,
// restoring into UData under the original names, and viewing. Text files at "Low" raise no
// question about the level: it would change nothing.
TEST_F(BatchRunTest, StrongFilesGoThroughARunAsTheLevelsDo)
{
    source(QStringLiteral("a.txt"), "first");
    source(QStringLiteral("b.txt"), "second");
    select({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    context().options.strong = true;
    context().options.deleteWhenDone = true;
    context().options.autoDesc = true;
    // Both sources are deleted, two outputs are made, and the memo-log holds one Strong record for
    // each.
    EXPECT_EQ(run(), BatchEnd::Finished);
    EXPECT_FALSE(QFile::exists(src(QStringLiteral("a.txt"))));
    EXPECT_FALSE(QFile::exists(src(QStringLiteral("b.txt"))));
    const QStringList made = dataFolder();
    ASSERT_EQ(made.size(), 2);
    const QString log = QString::fromLatin1(test::readAll(t.home() + QStringLiteral("/memolog.txt")));
    EXPECT_EQ(log.count(QStringLiteral("SQ Level: Strong")), 2);

    QStringList names;
    for (const QString& name : made) {
        EXPECT_TRUE(name.endsWith(QStringLiteral(".orv"))) << name.toStdString();
        // The outputs are moved back into /src, so the later runs select them as sources.
        ASSERT_TRUE(QFile::rename(dataFile(name), src(name)));
        names << name;
    }
    context().options.strong = false; // restoring reads the file's own header
    context().options.autoDesc = false;

    // Only the first output is viewed. Its name does not tell which text it holds, so either
    // content is accepted, and the source stays.
    select({names.first()});
    context().options.autoShow = true;
    run();
    EXPECT_TRUE(QFile::exists(src(names.first())));
    const QByteArray viewed = test::readAll(context().viewFilePath());
    EXPECT_TRUE(viewed == "first" || viewed == "second") << viewed.toStdString();
    // Shown under its own name, not the view file's.
    EXPECT_EQ(
        t.port.shownNames.value(0), viewed == "first" ? QStringLiteral("a.txt") : QStringLiteral("b.txt"));

    // With deleteWhenDone still on, restoring both writes a.txt and b.txt into UData under their
    // original names and removes both sources.
    selectForRestore(names);
    EXPECT_EQ(run(), BatchEnd::Finished);
    EXPECT_EQ(test::readAll(udataFile(QStringLiteral("a.txt"))), QByteArray("first"));
    EXPECT_EQ(test::readAll(udataFile(QStringLiteral("b.txt"))), QByteArray("second"));
    for (const QString& name : names)
        EXPECT_FALSE(QFile::exists(src(name))) << name.toStdString();
}

TEST_F(BatchRunTest, ASourceWhoseOutputFailedIsKeptAndTheRunGoesOn)
{
    source(QStringLiteral("a.bin"), "aaa");
    source(QStringLiteral("b.bin"), "bbb");
    select({QStringLiteral("a.bin"), QStringLiteral("b.bin")});
    context().options.deleteWhenDone = true;
    // The Data folder cannot take files.
    QDir(t.home() + QStringLiteral("/Data")).removeRecursively();
    // A file named Data takes the folder's place, so every output write fails.
    t.writeFile(QStringLiteral("/Data"), "not a folder");
    // The run still finishes: each source is kept and logged with its sourceKept line, no saved-as
    // line appears, and the done line comes last.
    EXPECT_EQ(run(), BatchEnd::Finished);
    for (const QString& name : {QStringLiteral("a.bin"), QStringLiteral("b.bin")}) {
        EXPECT_TRUE(QFile::exists(src(name))) << name.toStdString();
        EXPECT_TRUE(t.port.status.contains(text::sourceKept(src(name)))) << name.toStdString();
    }
    EXPECT_FALSE(t.port.status.filter(text::kFileSavedAs).size());
    EXPECT_EQ(t.port.status.last(), text::kBatchDone);
}

// One row per file type and level. answers is the queue handed to the questions, questions lists
// the non-Ok messages expected in order, and levelAfter is expected on both the settings and the
// engine.
struct PolicyCase {
    const char* name;
    const char* level;
    const char* file;
    QList<Answer> answers;
    QStringList questions;
    const char* levelAfter;
    BatchEnd end;
};

class FileTypePolicy : public BatchRunTest, public ::testing::WithParamInterface<PolicyCase> { };

TEST_P(FileTypePolicy, AsksAndSwitchesToHighOrEndsTheRun)
{
    const PolicyCase& row = GetParam();
    setLevel(QString::fromLatin1(row.level));
    const QString file = QString::fromLatin1(row.file);
    // A .meo row needs a real protected file, which protectedSource makes; other types are plain
    // files.
    if (file.endsWith(QLatin1String(".meo")))
        protectedSource(file, "plain");
    else
        source(file, "content");
    // z.bin comes second, so a declined first file shows the run stopping before it.
    source(QStringLiteral("z.bin"), "later");
    select({file, QStringLiteral("z.bin")});
    for (Answer answer : row.answers)
        t.port.answers << answer;

    EXPECT_EQ(run(), row.end);
    EXPECT_EQ(questions(), row.questions);
    EXPECT_EQ(context().settings.securityLevel, QString::fromLatin1(row.levelAfter));
    EXPECT_EQ(context().engine.levelLabel, QString::fromLatin1(row.levelAfter));
    // A declined run keeps both batch paths, brings back the counter line, logs no done line and
    // writes nothing.
    if (row.end == BatchEnd::Declined) {
        EXPECT_EQ(context().batch.list.paths().size(), 2);
        EXPECT_TRUE(context().batch.counterLine.isEmpty()) << "the information line comes back";
        EXPECT_FALSE(t.port.status.contains(text::kBatchDone));
        EXPECT_TRUE(dataFolder().isEmpty());
    }
}

const QString kHighQ = text::kHighLevelQuestion;
const QString kPoserQ = text::dataFileQuestion(QStringLiteral("Poser"));
const QString kTextQ = text::kTextTypeQuestion;
constexpr auto Yes = Answer::Yes;
constexpr auto No = Answer::No;
constexpr auto Cancel = Answer::Cancel;

// A text file at Low asks for High. A Poser file at Med first asks whether it is a Poser data
// file; No leads to the text-type question, and the High question follows either way, twice when
// the text question got Yes. A document at High+ gets one question and is set to High. High, Uigh
// and other types ask nothing, and a protected file raises no level question.
INSTANTIATE_TEST_SUITE_P(BatchRun, FileTypePolicy,
    ::testing::Values(PolicyCase{"TxtAtLowYes", "Low", "a.txt", {Yes}, {kHighQ}, "High", BatchEnd::Finished},
        PolicyCase{"TxtAtLowNo", "Low", "a.txt", {No}, {kHighQ}, "Low", BatchEnd::Declined},
        PolicyCase{"TxtAtLowCancel", "Low", "a.txt", {Cancel}, {kHighQ}, "Low", BatchEnd::Declined},
        PolicyCase{"PoserYes", "Med", "a.pz3", {Yes, Yes}, {kPoserQ, kHighQ}, "High", BatchEnd::Finished},
        PolicyCase{"PoserNoNotText", "Med", "a.pz3", {No, No, Yes}, {kPoserQ, kTextQ, kHighQ}, "High",
            BatchEnd::Finished},
        PolicyCase{"PoserNoTextAskedTwice", "Med", "a.pz3", {No, Yes, Yes, Yes},
            {kPoserQ, kTextQ, kHighQ, kHighQ}, "High", BatchEnd::Finished},
        PolicyCase{"PoserNoTextDeclined", "Med", "a.pz3", {No, Yes, No}, {kPoserQ, kTextQ, kHighQ}, "Med",
            BatchEnd::Declined},
        PolicyCase{"DocAtHighPlus", "High+", "a.doc", {Yes}, {kHighQ}, "High", BatchEnd::Finished},
        PolicyCase{"DocAtHigh", "High", "a.doc", {}, {}, "High", BatchEnd::Finished},
        PolicyCase{"DocAtKeyFileLevel", "Uigh", "a.doc", {}, {}, "Uigh", BatchEnd::Finished},
        PolicyCase{"OtherType", "Low", "a.bin", {}, {}, "Low", BatchEnd::Finished},
        PolicyCase{"ProtectedFileAsksOnlyToView", "Low", "a.meo", {No}, {}, "Low", BatchEnd::Finished}),
    ::testing::PrintToStringParamName());

// The stop question belongs to the engine; the batch ends either way, the rest untouched.
TEST_F(BatchRunTest, HaltDuringAFileEndsTheBatch)
{
    // Each answer is tried on three fresh 400-byte files, with stop set from the yield hook once a
    // file is in the engine.
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        for (const char* name : {"a.bin", "b.bin", "c.bin"})
            source(QString::fromLatin1(name), QByteArray(400, 'x'));
        select({QStringLiteral("a.bin"), QStringLiteral("b.bin"), QStringLiteral("c.bin")});
        t.port.answers << answer;
        t.port.onYield = [this] {
            if (context().batch.fileInEngine)
                context().options.stop = true;
        };
        EXPECT_EQ(run(), BatchEnd::Finished);
        // The only message is the engine's finish-this-file question. Yes keeps a's output, No
        // leaves none, and either way the lines end with the abort line and then the done line.
        EXPECT_EQ(t.port.messageTexts(), QStringList{text::kFinishThisFile});
        EXPECT_EQ(dataFolder().size(), answer == Answer::Yes ? 1 : 0);
        EXPECT_EQ(runLines(),
            (QStringList{text::selectedHeader(3), text::kProcessing + src(QStringLiteral("a.bin")),
                text::kAbortedByUser, text::kBatchDone}));
        // The run clears stop again, and with deleteWhenDone off every source is kept.
        EXPECT_FALSE(context().options.stop);
        for (const char* name : {"a.bin", "b.bin", "c.bin"})
            EXPECT_TRUE(QFile::exists(src(QString::fromLatin1(name))));
        // The hook, messages, status lines and Data folder are reset, so the second answer starts
        // clean.
        t.port.onYield = {};
        t.port.messages.clear();
        t.port.status.clear();
        QDir(t.home() + QStringLiteral("/Data")).removeRecursively();
        context().folders.createStorageFolders();
    }
}

TEST_F(BatchRunTest, TheClockLineWinsOverTheAlert)
{
    struct Case {
        bool clockIt;
        bool alert;
        QString line;
        QString alertText;
    };
    const QString path = src(QStringLiteral("a.bin"));
    // The start 1000.2 rounds to 1000 and the yield moves now to 1075.5, giving 75.5 s: the clock
    // line shows 0:1:15.5 and the alert shows 00:01:16. In both clockIt rows, no alert appears.
    const QList<Case> cases = {
        {true, true, text::processedIn(path, QStringLiteral("0:1:15.5"), QStringLiteral("Low")), {}},
        {true, false, text::processedIn(path, QStringLiteral("0:1:15.5"), QStringLiteral("Low")), {}},
        {false, true, {}, text::doneAlert(QStringLiteral("00:01:16"), path)},
        {false, false, {}, {}},
    };
    source(QStringLiteral("a.bin"), "aaa");
    for (const Case& row : cases) {
        // Labels the rows 3, 2, 1 and 0 from the two flags.
        SCOPED_TRACE(row.clockIt * 2 + row.alert);
        select({QStringLiteral("a.bin")});
        context().options.clockIt = row.clockIt;
        context().options.alertFinished = row.alert;
        t.clock.now = 1000.2;
        t.port.onYield = [this] { t.clock.now = 1075.5; };
        run();
        EXPECT_EQ(t.port.status.filter(QStringLiteral(" Processed in: ")),
            row.line.isEmpty() ? QStringList() : QStringList{row.line});
        EXPECT_EQ(
            t.port.messageTexts(), row.alertText.isEmpty() ? QStringList() : QStringList{row.alertText});
        t.port.status.clear();
        t.port.messages.clear();
    }
}

// The run takes its start rounded: a file begun at 1000.6 starts at 1001, after "now".
TEST_F(BatchRunTest, AFileDoneWithinItsRoundedSecondTookNoTime)
{
    source(QStringLiteral("a.bin"), "aaa");
    select({QStringLiteral("a.bin")});
    context().options.clockIt = true;
    // 1000.6 rounds to 1001, which is past the 1000.7 the yield sets, and a rounded start after
    // now counts as no time.
    t.clock.now = 1000.6;
    t.port.onYield = [this] { t.clock.now = 1000.7; };
    run();
    EXPECT_EQ(t.port.status.filter(QStringLiteral(" Processed in: ")),
        QStringList{
            text::processedIn(src(QStringLiteral("a.bin")), QStringLiteral("0:0:0"), QStringLiteral("Low"))});
}

TEST(ElapsedTime, CountsAcrossOneMidnight)
{
    struct Case {
        double start;
        double now;
        double elapsed;
    };
    // A start rounded up past now (99.6 taken as 100) is no time at all, not nearly a day.
    const Case cases[] = {{100, 160.5, 60.5}, {86390, 10, 20}, {500, 500, 0}, {100, 99.6, 0}, {100, 99.5, 0},
        {86400, 0.1, 0.1}, {100, 99.4, 86399.4}};
    // A day is 86400 s. From 86390 to 10 is 10 s to midnight plus 10, a start of 86400 is midnight
    // itself, and a now more than half a second behind the start, as 99.4 is, wraps to 86399.4.
    test::FakeClock clock;
    for (const Case& row : cases) {
        clock.now = row.now;
        EXPECT_NEAR(clock.secondsSince(row.start), row.elapsed, 1e-6) << row.start << " to " << row.now;
    }
}

TEST(ElapsedTime, TextForms)
{
    struct Case {
        double seconds;
        const char* elapsed;
        const char* clock;
    };
    // elapsedText keeps fractional seconds and leaves its fields unpadded. clockText rounds to a
    // whole second with halves going up, as 64.5 to 65 shows, zero-pads, and carries, so 3599.9
    // becomes 01:00:00.
    for (const Case& row : {Case{75.5, "0:1:15.5", "00:01:16"}, Case{64.5, "0:1:4.5", "00:01:05"},
             Case{59, "0:0:59", "00:00:59"}, Case{60, "0:1:0", "00:01:00"},
             Case{3725.25, "1:2:5.25", "01:02:05"}, Case{0, "0:0:0", "00:00:00"},
             Case{64.123, "0:1:4.123", "00:01:04"}, Case{3599.9, "0:59:59.9", "01:00:00"}}) {
        EXPECT_EQ(elapsedText(row.seconds), QString::fromLatin1(row.elapsed)) << row.seconds;
        EXPECT_EQ(clockText(row.seconds), QString::fromLatin1(row.clock)) << row.seconds;
    }
}

TEST_F(BatchRunTest, AutomaticMemoLogRecordsEachProtectedFileButNotAViewedOne)
{
    protectedSource(QStringLiteral("x.meo"), "viewed");
    source(QStringLiteral("a.bin"), "aaa");
    source(QStringLiteral("b.bin"), "bbb");
    select({QStringLiteral("x.meo"), QStringLiteral("a.bin"), QStringLiteral("b.bin")});
    context().options.autoDesc = true;
    // memolog.txt under the home gets one header and then a record for each of a.bin and b.bin,
    // none for the viewed x.meo, with one automatic-on status line per record.
    run();
    const QString log = QString::fromLatin1(test::readAll(t.home() + QStringLiteral("/memolog.txt")));
    EXPECT_TRUE(log.startsWith(QStringLiteral("-- Orvin Plus --\r\n ----- New Record Begin ")));
    EXPECT_EQ(log.count(QStringLiteral("-- Orvin Plus --")), 1);
    EXPECT_EQ(log.count(QStringLiteral("New Record Begin")), 2);
    EXPECT_FALSE(log.contains(QStringLiteral("x.meo")));
    EXPECT_EQ(t.port.status.count(text::kMemoLogAutomaticOn), 2);
}

// A protected memo-log is opened for the run's records and protected again at its end.
TEST_F(BatchRunTest, AProtectedMemoLogIsOpenedForTheRunAndClosedAfter)
{
    const QString txt = t.home() + QStringLiteral("/memolog.txt");
    const QString pdb = t.home() + QStringLiteral("/memolog.pdb");
    t.writeFile(QStringLiteral("/memolog.txt"), "-- Orvin Plus --\r\nolder notes\r\n");
    // Protecting with a tag set turns memolog.txt into memolog.pdb. The tag is then cleared, so
    // the check after the run shows that the run set it back.
    context().memoLog.tag = QStringLiteral("1");
    runMemoLogProtection(context());
    ASSERT_TRUE(QFile::exists(pdb) && !QFile::exists(txt));
    context().memoLog.tag.clear();

    source(QStringLiteral("a.bin"), "aaa");
    select({QStringLiteral("a.bin")});
    context().options.autoDesc = true;
    // The run opens the log for its record and protects it again: afterwards only the .pdb exists,
    // the tag is back and the level is still Low.
    run();
    EXPECT_TRUE(QFile::exists(pdb));
    EXPECT_FALSE(QFile::exists(txt));
    EXPECT_EQ(context().memoLog.tag, QStringLiteral("1"));
    EXPECT_EQ(context().settings.securityLevel, QStringLiteral("Low"));

    // Unprotecting here shows the new record was appended after the older notes, with the file
    // named as /a.bin.
    runMemoLogProtection(context());
    const QByteArray log = test::readAll(txt);
    EXPECT_TRUE(log.startsWith("-- Orvin Plus --\r\nolder notes\r\n ----- New Record Begin "));
    EXPECT_TRUE(log.contains("Filename: /a.bin"));
}

// Each record names the folder its own file came from, however the file joined the batch.
TEST_F(BatchRunTest, MemoLogRecordsNameEachFilesOwnFolder)
{
    source(QStringLiteral("a.bin"), "aaa");
    const QString other = t.writeFile(QStringLiteral("/elsewhere/deep/b.bin"), "bbb");
    const QString dropped = t.writeFile(QStringLiteral("/dropped/c.bin"), "ccc");
    select({QStringLiteral("a.bin")});
    // b joins by path and c by drop, each from its own folder. A record's Source path is that
    // folder, and its Filename is the name with a leading slash.
    addByPath(context(), other, true);
    dropFiles(context(), {dropped});
    context().options.autoDesc = true;
    run();
    const QString log = QString::fromLatin1(test::readAll(t.home() + QStringLiteral("/memolog.txt")));
    const QList<QPair<QString, QString>> records = {
        {t.home() + QStringLiteral("/src"), QStringLiteral("/a.bin")},
        {t.home() + QStringLiteral("/elsewhere/deep"), QStringLiteral("/b.bin")},
        {t.home() + QStringLiteral("/dropped"), QStringLiteral("/c.bin")},
    };
    for (const auto& [folder, file] : records) {
        EXPECT_TRUE(log.contains(QStringLiteral("Source path: ") + folder + QStringLiteral("\r\nFilename: ")
            + file + QStringLiteral("\r\n")))
            << file.toStdString() << "\n"
            << log.toStdString();
    }
}

class ProtectedMemoLogRun : public BatchRunTest {
protected:
    ProtectedMemoLogRun()
    {
        // Every test of this fixture starts with memolog.txt protected into memolog.pdb under the
        // automatic tag and with no messages left over.
        t.writeFile(QStringLiteral("/memolog.txt"), "-- Orvin Plus --\r\nolder notes\r\n");
        context().memoLog.tag = kAutomaticTag;
        runMemoLogProtection(context());
        t.port.messages.clear();
    }
    bool protectedOnly() const
    {
        return QFile::exists(t.home() + QStringLiteral("/memolog.pdb"))
            && !QFile::exists(t.home() + QStringLiteral("/memolog.txt"));
    }
};

// Declining the switch to High ends the run early: the memo-log it opened is closed all the same.
TEST_F(ProtectedMemoLogRun, ADeclinedRunProtectsTheMemoLogAgain)
{
    ASSERT_TRUE(protectedOnly());
    source(QStringLiteral("a.txt"), "text");
    select({QStringLiteral("a.txt")});
    context().options.autoDesc = true;
    // The queued No declines the High switch for the text file.
    t.port.answers << Answer::No;
    EXPECT_EQ(run(), BatchEnd::Declined);
    EXPECT_TRUE(protectedOnly());
}

// A run that did not open the memo-log leaves it protected, whatever the command's tag says.
TEST_F(ProtectedMemoLogRun, ARunWithoutRecordsLeavesAProtectedMemoLogAlone)
{
    ASSERT_EQ(context().memoLog.tag, kAutomaticTag);
    source(QStringLiteral("a.bin"), "aaa");
    select({QStringLiteral("a.bin")});
    context().options.autoDesc = false;
    EXPECT_EQ(run(), BatchEnd::Finished);
    EXPECT_TRUE(protectedOnly());
    EXPECT_TRUE(t.port.messages.isEmpty());
}

// A key the engine refuses is refused once before the run, not once per file.
TEST_F(BatchRunTest, AKeyUnderThreeBytesIsRefusedOnceBeforeTheRun)
{
    for (const char* name : {"a.bin", "b.bin", "c.bin"})
        source(QString::fromLatin1(name), "content");
    select({QStringLiteral("a.bin"), QStringLiteral("b.bin"), QStringLiteral("c.bin")});
    setLevel(QStringLiteral("High"));
    useKeyFile(t.writeFile(QStringLiteral("/k.key"), "0123456789"), 2);
    // The refusal comes as the only message, with no run lines, and all three batch paths are
    // kept.
    EXPECT_EQ(run(), BatchEnd::NoPassword);
    EXPECT_EQ(t.port.messageTexts(), QStringList{text::kKeyTooShort});
    EXPECT_TRUE(runLines().isEmpty());
    EXPECT_EQ(context().batch.list.paths().size(), 3);
}

// A password the levels cannot keep is refused once, before anything is written; a batch of
// protected files alone is still restored with it.
TEST_F(BatchRunTest, APasswordTheLevelsCannotKeepIsRefusedOnceWhenThereIsAFileToProtect)
{
    // The first password makes old.meo; the second replaces it before selection, so the run works
    // with the second.
    context().engine.password = QStringLiteral("?0@>;L");
    protectedSource(QStringLiteral("old.meo"), "made before");
    for (const char* name : {"a.bin", "b.bin"})
        source(QString::fromLatin1(name), "content");
    context().engine.password = QStringLiteral("пароль");
    select({QStringLiteral("old.meo"), QStringLiteral("a.bin"), QStringLiteral("b.bin")});
    // With a.bin and b.bin to protect, the run refuses once and writes nothing to Data.
    EXPECT_EQ(run(), BatchEnd::NoPassword);
    EXPECT_EQ(t.port.messageTexts(), QStringList{text::kPasswordBeyondLevels});
    EXPECT_TRUE(runLines().isEmpty());
    EXPECT_TRUE(dataFolder().isEmpty());

    t.port.messages.clear();
    // Clearing both paths and names empties the batch, so only old.meo is selected next.
    context().batch.list.clearPaths();
    context().batch.list.clearNames();
    selectForRestore({QStringLiteral("old.meo")});
    context().settings.prsrvName = true;
    // A batch holding only that protected file restores into UData as old.bin with no message.
    EXPECT_EQ(run(), BatchEnd::Finished);
    EXPECT_TRUE(t.port.messageTexts().isEmpty());
    EXPECT_EQ(test::readAll(udataFile(QStringLiteral("old.bin"))), "made before");
}

// Restoring without Preserve Filename asks for each name: the dialog says which file it is for.
TEST_F(BatchRunTest, EachRestoreSaveDialogNamesItsFileAndPlace)
{
    protectedSource(QStringLiteral("x.meo"), "first");
    protectedSource(QStringLiteral("y.meo"), "second");
    selectForRestore({QStringLiteral("x.meo"), QStringLiteral("y.meo")});
    context().settings.prsrvName = false;
    // Two save choices are queued, one per dialog, in batch order.
    t.port.fileChoices << udataFile(QStringLiteral("one")) << udataFile(QStringLiteral("two"));
    run();
    ASSERT_EQ(t.port.fileRequests.size(), 2);
    EXPECT_EQ(t.port.fileRequests[0].title, QStringLiteral("Save the restored x.meo (1 of 2)"));
    EXPECT_EQ(t.port.fileRequests[1].title, QStringLiteral("Save the restored y.meo (2 of 2)"));
    // The second choice, two, yields two.bin holding y's content.
    EXPECT_EQ(test::readAll(udataFile(QStringLiteral("two.bin"))), QByteArray("second"));
}

// The failure's message box is gone when the batch ends; the log still names the file.
TEST_F(BatchRunTest, AFailedRestoreLeavesALineNamingTheFile)
{
    source(QStringLiteral("x.meo"), "ab"); // too short to hold a trailer: no key restores it
    source(QStringLiteral("y.bin"), "plain");
    selectForRestore({QStringLiteral("x.meo"), QStringLiteral("y.bin")});
    run();
    // The only Not restored line names x.meo, while y.bin is still processed.
    EXPECT_EQ(t.port.status.filter(QStringLiteral("Not restored: ")),
        QStringList{text::notRestored(src(QStringLiteral("x.meo")))});
    EXPECT_EQ(dataFolder().size(), 1) << "the run went on";
}

// A close asked for during a run ends it after the file in the engine, as a halt does.
TEST_F(BatchRunTest, ACloseRequestEndsTheRunAfterTheCurrentFile)
{
    for (const char* name : {"a.bin", "b.bin"})
        source(QString::fromLatin1(name), QByteArray(400, 'x'));
    select({QStringLiteral("a.bin"), QStringLiteral("b.bin")});
    // Like the halt, but closeRequested is set instead of stop.
    t.port.onYield = [this] {
        if (context().batch.fileInEngine)
            context().batch.closeRequested = true;
    };
    // No question is asked: a is finished and written, b is never started, and no abort line comes
    // before the done line.
    EXPECT_EQ(run(), BatchEnd::Finished);
    EXPECT_TRUE(t.port.messages.isEmpty());
    EXPECT_EQ(dataFolder().size(), 1);
    EXPECT_EQ(runLines(),
        (QStringList{
            text::selectedHeader(2), text::kProcessing + src(QStringLiteral("a.bin")), text::kBatchDone}));
}

} // namespace
} // namespace orvin
