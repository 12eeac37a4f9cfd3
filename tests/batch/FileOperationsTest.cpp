/*
 * Tests the browser's file commands: copying and moving to UData, deleting, showing properties and
 * flushing memory, each driven as a user would by showing a folder and clicking rows. The
 * FileOperationsTest fixture wraps those steps: show rebuilds the list for a folder, select clicks
 * rows by name, and selected and udataFolder read back the result. Answers queued on the test port
 * stand in for the user, and the port records the questions asked, the status lines and the sounds
 * played. The parameterized suites cover the replace question, keeping a protected file's date and
 * permissions across folders and file systems, and names whose bytes are not UTF-8.
 */
#include "batch/FileOperations.h"
#include "app/Messages.h"
#include "batch/BrowserCommands.h"
#include "dispatch/WorkFile.h"
#include "engine/EngineFixture.h"
#include "platform/FileSystem.h"
#include "platform/FileTimes.h"
#include "platform/NativeName.h"
#include "support/OddNames.h"
#include "support/RowNames.h"
#include "support/TinyDisk.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

#include <sys/stat.h>

namespace orvin {
namespace {

using orvin::test::PrintTo;

// Files in "/src" (and "/other"), selected in the browser as clicks select them.
class FileOperationsTest : public test::EngineFixture {
protected:
    // Builds home/src/name; source() writes files in the same place.
    QString src(const QString& name) const { return t.home() + QStringLiteral("/src/") + name; }
    QString udata(const QString& name) const { return udataFile(name); }
    // Changing folder rebuilds the list; selected rows from the old folder are carried along.
    void show(const QString& folder) { changeFolder(context(), t.home() + folder); }
    void select(const QStringList& names)
    {
        // rowOfName finds the first row with that name, so with duplicate names only the first is
        // clicked.
        for (const QString& name : names)
            clickEntry(context(), list().rowOfName(name), true, true);
    }
    BatchList& list() { return context().batch.list; }
    // False when the path has no row, where rowOfPath gives -1.
    bool selected(const QString& path)
    {
        const int row = list().rowOfPath(path);
        return row >= 0 && list().entries()[row].selected;
    }
    QStringList udataFolder() const
    {
        // Sorted by name and hidden files included, so a staging file left in UData would show.
        return QDir(t.home() + QStringLiteral("/UData")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

// One Transfers row: the setup (transfer, taken, confirmDelete, answers) and the expected state of
// the UData file, the source and its row afterwards.
struct TransferCase {
    const char* name;
    Transfer transfer;
    bool taken; // UData already holds "a.txt" with "old"
    bool confirmDelete;
    QList<Answer> answers;
    // Expected content of UData/a.txt after the transfer.
    QByteArray targetAfter;
    // Whether src/a.txt still exists.
    bool sourceAfter;
    bool selectedAfter;
    bool inBatchAfter;
    QString line; // the line for the file
};

class Transfers : public FileOperationsTest, public ::testing::WithParamInterface<TransferCase> { };

TEST_P(Transfers, FollowTheAnswerAndLeaveNothingHalfDone)
{
    const TransferCase& row = GetParam();
    const QString a = source(QStringLiteral("a.txt"), "new");
    if (row.taken)
        t.writeFile(QStringLiteral("/UData/a.txt"), "old");
    show(QStringLiteral("/src"));
    select({QStringLiteral("a.txt")});
    context().options.confirmDelete = row.confirmDelete;
    t.port.answers.append(row.answers);
    t.port.status.clear();

    transferToUData(context(), row.transfer);

    // Every queued answer is used, and one question is asked per answer; with no answers queued,
    // no question may be asked.
    EXPECT_TRUE(t.port.answers.isEmpty());
    EXPECT_EQ(t.port.messages.size(), row.answers.size());
    EXPECT_EQ(test::readAll(udata(QStringLiteral("a.txt"))), row.targetAfter);
    EXPECT_EQ(QFile::exists(a), row.sourceAfter);
    EXPECT_EQ(selected(a), row.selectedAfter);
    EXPECT_EQ(list().inBatch(a), row.inBatchAfter);
    // Exactly a.txt, so no staging file is left, whatever the answer.
    EXPECT_EQ(udataFolder(), QStringList{QStringLiteral("a.txt")}); // no staging file left
    const QString first = row.transfer == Transfer::Copy ? text::copying(1) : text::moving(1);
    // A not-moved line starts with the bare name, the others with the full path: "a.txt" plus
    // kNotMoved, but home/src/a.txt plus kCopiedToUData.
    const QString line = (row.line == text::kNotMoved ? QStringLiteral("a.txt") : a) + row.line;
    EXPECT_EQ(t.port.status, (QStringList{first, line, text::kFileOperationsDone}));
    // The selection command stays on only while the file is still in the batch.
    EXPECT_EQ(context().batch.commands.selection, row.inBatchAfter);
}

// Without confirmDelete a taken name is never replaced and no question is asked; a declined or
// refused file stays selected in the batch.
INSTANTIATE_TEST_SUITE_P(FileOperations, Transfers,
    ::testing::Values(TransferCase{"CopyToAFreeName", Transfer::Copy, false, true, {}, "new", true, false,
                          false, text::kCopiedToUData},
        TransferCase{"CopyDeclined", Transfer::Copy, true, true, {Answer::No}, "old", true, true, true,
            text::kNotMoved},
        TransferCase{"CopyReplacing", Transfer::Copy, true, true, {Answer::Yes}, "new", true, false, false,
            text::kCopiedToUData},
        TransferCase{"CopyOntoATakenNameWithoutConfirmDelete", Transfer::Copy, true, false, {}, "old", true,
            true, true, text::kNotMoved},
        TransferCase{"MoveToAFreeName", Transfer::Move, false, true, {}, "new", false, false, false,
            text::kMovedToUData},
        TransferCase{"MoveDeclined", Transfer::Move, true, true, {Answer::No}, "old", true, true, true,
            text::kNotMoved},
        TransferCase{"MoveReplacing", Transfer::Move, true, true, {Answer::Yes}, "new", false, false, false,
            text::kMovedToUData},
        TransferCase{"MoveOntoATakenNameWithoutConfirmDelete", Transfer::Move, true, false, {}, "old", true,
            true, true, text::kNotMoved}),
    ::testing::PrintToStringParamName());

struct RestorableCase {
    const char* name;
    Transfer transfer;
    bool replacing; // UData holds a file of that name, which the person agrees to replace
    bool acrossDisks; // UData lies on another file system
};

class TransfersKeepAProtectedFileRestorable : public FileOperationsTest,
                                              public ::testing::WithParamInterface<RestorableCase> { };

// A protected file's date is part of its key: a copy or a move that loses it, to the
// nanosecond, or its permission bits, leaves a file that restores to garbage or that others
// may read.
TEST_P(TransfersKeepAProtectedFileRestorable, WithItsDateAndPermissions)
{
    const RestorableCase& row = GetParam();
    // Built in every case but used only across disks; its validity is checked only then.
    test::TinyDisk disk(256);
    if (row.acrossDisks) {
        if (!disk.valid())
            GTEST_SKIP() << "needs root to mount a second file system";
        // UData becomes a link to the disk's path, so the transfer crosses file systems.
        ASSERT_TRUE(QDir(t.home() + QStringLiteral("/UData")).removeRecursively());
        ASSERT_TRUE(QFile::link(disk.path(), t.home() + QStringLiteral("/UData")));
    }
    const QByteArray content = "Minutes of the meeting of 17 May 2020.";
    const EngineRun protecting
        = load(source(QStringLiteral("minutes.txt"), content, QDateTime(QDate(2020, 5, 17), QTime(13, 45))));
    ASSERT_EQ(protecting.outcome, RunOutcome::Done);
    const QString protectedPath = protecting.outputPath;
    const QString name = QFileInfo(protectedPath).fileName();
    // Keeps the seconds but sets 123456789 nanoseconds, so a transfer that keeps only whole
    // seconds or microseconds fails the check on tv_nsec.
    const timespec dated{platform::modifiedAt(protectedPath)->tv_sec, 123456789};
    ASSERT_TRUE(platform::setModifiedAt(protectedPath, dated));
    // Owner-only bits, checked on the transferred file by masking st_mode with 0777.
    ASSERT_EQ(::chmod(QFile::encodeName(protectedPath).constData(), 0600), 0);
    if (row.replacing) {
        t.writeFile(QStringLiteral("/UData/") + name, "an older file");
        context().options.confirmDelete = true; // the replace question is asked under it
        t.port.answers << Answer::Yes;
    }
    show(QStringLiteral("/Data"));
    select({name});
    t.port.status.clear();

    transferToUData(context(), row.transfer);

    const QString moved = udata(name);
    // Three lines: the header, the line for the file and the done line.
    ASSERT_EQ(t.port.status.size(), 3);
    EXPECT_EQ(t.port.status[1],
        protectedPath + (row.transfer == Transfer::Copy ? text::kCopiedToUData : text::kMovedToUData));
    // Only a copy leaves the protected file in Data.
    EXPECT_EQ(QFile::exists(protectedPath), row.transfer == Transfer::Copy);
    const auto kept = platform::modifiedAt(moved);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->tv_sec, dated.tv_sec);
    EXPECT_EQ(kept->tv_nsec, dated.tv_nsec);
    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(moved).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Restores from the transferred file: the work is reset, pointed at the UData file and loaded,
    // then written to home/back.txt. Matching content shows the date the key depends on came
    // through.
    context().options.restore = true;
    context().engine.work = {};
    context().engine.work.workFilePath = moved;
    loadWorkFile(context());
    const QString restored = t.home() + QStringLiteral("/back.txt");
    ASSERT_EQ(protect(context(), false, {restored, true}).outcome, RunOutcome::Done);
    EXPECT_EQ(test::readAll(restored), content);
}

// Eight cases: copy and move, with and without replacing, on the same disk and across disks.
INSTANTIATE_TEST_SUITE_P(FileOperations, TransfersKeepAProtectedFileRestorable,
    ::testing::Values(RestorableCase{"Copy", Transfer::Copy, false, false},
        RestorableCase{"CopyReplacing", Transfer::Copy, true, false},
        RestorableCase{"Move", Transfer::Move, false, false},
        RestorableCase{"MoveReplacing", Transfer::Move, true, false},
        RestorableCase{"CopyAcrossDisks", Transfer::Copy, false, true},
        RestorableCase{"CopyReplacingAcrossDisks", Transfer::Copy, true, true},
        RestorableCase{"MoveAcrossDisks", Transfer::Move, false, true},
        RestorableCase{"MoveReplacingAcrossDisks", Transfer::Move, true, true}),
    ::testing::PrintToStringParamName());

// Moving a file of the UData folder onto itself would end with its only copy deleted.
TEST_F(FileOperationsTest, AFileAlreadyInUDataIsLeftWhereItIs)
{
    for (const Transfer transfer : {Transfer::Copy, Transfer::Move}) {
        // Rewritten on each pass, so the move pass starts from the same file.
        const QString path = t.writeFile(QStringLiteral("/UData/kept.txt"), "kept");
        show(QStringLiteral("/UData"));
        select({QStringLiteral("kept.txt")});
        transferToUData(context(), transfer);
        EXPECT_EQ(test::readAll(path), QByteArray("kept"));
        // Told in the status log only: no question is asked.
        EXPECT_TRUE(t.port.status.contains(text::alreadyInUData(path)));
        EXPECT_TRUE(t.port.messages.isEmpty());
    }
}

// A full disk: the copy fails, says so with the file and the reason, and nothing is lost.
TEST_F(FileOperationsTest, AFailedCopyOnAFullDiskIsReportedAndTheSourceStays)
{
    test::TinyDisk disk(64);
    if (!disk.valid())
        GTEST_SKIP() << "needs root to mount a small disk";
    // Fills part of the disk, so the 200 KiB file below is the one expected to fail while the
    // five-byte small.txt still fits.
    disk.fill(8 * 1024);
    ASSERT_TRUE(QDir(t.home() + QStringLiteral("/UData")).removeRecursively());
    ASSERT_TRUE(QFile::link(disk.path(), t.home() + QStringLiteral("/UData")));
    const QByteArray content(200 * 1024, 'c');
    const QString big = source(QStringLiteral("big.bin"), content);
    const QString small = source(QStringLiteral("small.txt"), "small");
    for (const Transfer transfer : {Transfer::Copy, Transfer::Move}) {
        SCOPED_TRACE(transfer == Transfer::Copy ? "copy" : "move");
        show(QStringLiteral("/src"));
        select({QStringLiteral("big.bin"), QStringLiteral("small.txt")});
        t.port.status.clear();
        transferToUData(context(), transfer);
        EXPECT_EQ(test::readAll(big), content);
        // A file that failed stays selected, so it can be tried again.
        EXPECT_TRUE(selected(big));
        const QString prefix = transfer == Transfer::Copy ? QStringLiteral("Could not copy ") + big + u':'
                                                          : QStringLiteral("Could not move ") + big + u':';
        // Exactly one line of the form "Could not copy <path>:", with the reason after the colon.
        EXPECT_EQ(t.port.status.filter(prefix).size(), 1) << t.port.status.join(u'\n').toStdString();
        // No partial big.bin is left on the disk.
        EXPECT_FALSE(QFile::exists(disk.path() + QStringLiteral("/big.bin")));
        // The next file still went.
        EXPECT_EQ(test::readAll(disk.path() + QStringLiteral("/small.txt")), QByteArray("small"));
        EXPECT_EQ(t.port.status.last(), text::kFileOperationsDone);
        // Resets between passes: the copy of small.txt goes, and after the move the source is
        // written again.
        QFile::remove(disk.path() + QStringLiteral("/small.txt"));
        if (!QFile::exists(small))
            source(QStringLiteral("small.txt"), "small");
    }
    const QStringList left = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
    // After both passes only the file named ballast remains on the disk.
    EXPECT_EQ(left, QStringList{QStringLiteral("ballast")});
}

TEST_F(FileOperationsTest, DeletingThreeAsksForEachAndKeepsTheOneDeclined)
{
    const QStringList names = {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")};
    for (const QString& name : names)
        source(name, "x");
    show(QStringLiteral("/src"));
    select(names);
    context().options.confirmDelete = true;
    // Answers are used in list order: a.txt Yes, b.txt No, c.txt Yes.
    t.port.answers << Answer::Yes << Answer::No << Answer::Yes;
    t.port.status.clear();

    const BrowserEffects effects = deleteSelected(context());

    QStringList questions;
    // Each question uses the confirmation title, Yes and No buttons and no icon.
    for (const Message& message : t.port.messages) {
        questions << message.text;
        EXPECT_EQ(message.title, text::kConfirmationTitle);
        EXPECT_EQ(message.buttons, Buttons::YesNo);
        EXPECT_EQ(message.icon, Icon::None);
    }
    EXPECT_EQ(questions,
        (QStringList{text::deleteQuestion(src(names[0])), text::deleteQuestion(src(names[1])),
            text::deleteQuestion(src(names[2]))}));
    EXPECT_EQ(t.port.status, (QStringList{text::deleted(src(names[0])), text::deleted(src(names[2]))}));
    EXPECT_FALSE(QFile::exists(src(names[0])));
    EXPECT_TRUE(QFile::exists(src(names[1])));
    EXPECT_FALSE(QFile::exists(src(names[2])));
    // Only the declined file keeps its row, still selected, so the selection command stays on.
    EXPECT_EQ(list().paths(), QStringList{src(names[1])});
    EXPECT_TRUE(selected(src(names[1])));
    EXPECT_EQ(list().entries().size(), 1);
    EXPECT_TRUE(context().batch.commands.selection);
    // The deleted paths are handed back so any viewer showing them can be closed.
    EXPECT_EQ(effects.closeViewers, (QStringList{src(names[0]), src(names[2])}));
    EXPECT_TRUE(t.port.sounds.last().endsWith(QStringLiteral("/sounds/s3.wav")));
}

TEST_F(FileOperationsTest, AFileThatCannotBeDeletedIsReportedAndTheOthersGo)
{
    source(QStringLiteral("a.txt"), "a");
    source(QStringLiteral("b.txt"), "b");
    show(QStringLiteral("/src"));
    select({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    // Removed on disk while its row stays, so its deletion fails.
    QFile::remove(src(QStringLiteral("a.txt"))); // gone behind the program's back
    t.port.status.clear();

    deleteSelected(context());

    ASSERT_EQ(t.port.status.size(), 2);
    // The failure line starts with kNotDeleted, the path and a colon, then the reason; the other
    // file is still deleted after it.
    EXPECT_TRUE(t.port.status[0].startsWith(text::kNotDeleted + src(QStringLiteral("a.txt")) + u':'));
    EXPECT_EQ(t.port.status[1], text::deleted(src(QStringLiteral("b.txt"))));
    EXPECT_TRUE(t.port.messages.isEmpty());
    // The row whose deletion failed stays in the list.
    EXPECT_EQ(list().paths(), QStringList{src(QStringLiteral("a.txt"))});
}

// Two folders hold "same.txt": each row stands for its own file, whatever the batch holds.
TEST_F(FileOperationsTest, RowsOfTheSameNameAreToldApartByTheirFolders)
{
    const QString first = source(QStringLiteral("same.txt"), "first");
    const QString second = t.writeFile(QStringLiteral("/other/same.txt"), "second, longer");
    show(QStringLiteral("/src"));
    select({QStringLiteral("same.txt")});
    show(QStringLiteral("/other")); // the selected row is carried along, after other's own

    // rowOfPath picks other's row by full path, although both rows are named same.txt.
    showProperties(context(), list().rowOfPath(second));
    ASSERT_EQ(t.port.messages.size(), 1);
    const Message& shown = t.port.messages.first();
    EXPECT_EQ(shown.title, text::kPropertiesTitle);
    EXPECT_EQ(shown.icon, Icon::Information);
    EXPECT_EQ(shown.buttons, Buttons::Ok);
    EXPECT_TRUE(shown.text.startsWith(
        QStringLiteral("Path:         ") + second + QStringLiteral("   \r\n\r\nCreated:   ")));
    // 14 bytes is the length of "second, longer", not of "first".
    EXPECT_TRUE(shown.text.endsWith(QStringLiteral("\r\nSize:         14 bytes")));

    select({QStringLiteral("same.txt")}); // other's own row, the first of that name
    context().options.confirmDelete = true;
    // Questions follow list order: other's same.txt comes first and is declined, then the src file
    // carried along, which is deleted.
    t.port.answers << Answer::No << Answer::Yes;
    deleteSelected(context());
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_FALSE(QFile::exists(first));
}

// Once a file of the folder shown has moved away, a file opened from another folder is still
// no file of the folder: taken out of the batch, its row leaves the list with it.
TEST_F(FileOperationsTest, AFileOpenedFromElsewhereLeavesTheListAfterAFolderFileMoved)
{
    source(QStringLiteral("a.txt"), "a");
    source(QStringLiteral("b.txt"), "b");
    const QString opened = t.writeFile(QStringLiteral("/other/x.txt"), "x");
    show(QStringLiteral("/src"));
    select({QStringLiteral("a.txt")});
    // Moving a.txt away leaves b.txt as the folder's only file before x.txt is added from another
    // folder.
    transferToUData(context(), Transfer::Move);
    addOpenedFile(context(), opened, true);

    // Clicking with the first flag false takes x.txt out of the batch, and since it is no file of
    // src its row goes too.
    clickEntry(context(), list().rowOfPath(opened), false, true);
    EXPECT_FALSE(list().inBatch(opened));
    EXPECT_EQ(list().rowOfPath(opened), -1);
    ASSERT_EQ(list().entries().size(), 1);
    EXPECT_EQ(list().entries().first().name, QStringLiteral("b.txt"));
}

TEST_F(FileOperationsTest, FlushMemoryForgetsTheBatchAndTheModesButNotThePassword)
{
    source(QStringLiteral("a.txt"), "a");
    show(QStringLiteral("/src"));
    select({QStringLiteral("a.txt")});
    // Turns on a key file, read from a.txt, so the flush has a key-file mode to turn off.
    useKeyFile(src(QStringLiteral("a.txt")), 1);
    context().options.restore = true;
    context().batch.holdsProtected = true;
    context().engine.saveEnabled = true;
    t.port.status.clear();

    // True on this call, with key file and restore on; the second call, with no modes left,
    // returns false and logs only the list update and the cleared buffers.
    EXPECT_TRUE(flushMemory(context()));

    // The password survives the flush.
    EXPECT_EQ(context().engine.password, QStringLiteral("abc"));
    EXPECT_FALSE(context().options.keyFile);
    EXPECT_FALSE(context().options.restore);
    EXPECT_TRUE(context().engine.keyFilePath.isEmpty());
    EXPECT_TRUE(context().engine.work.workFilePath.isEmpty());
    EXPECT_EQ(context().engine.work.workFileLength, 0);
    EXPECT_TRUE(list().paths().isEmpty());
    EXPECT_TRUE(list().names().isEmpty());
    // a.txt keeps its row as a file of the folder shown, but unselected, while the batch's paths
    // and names are empty.
    ASSERT_EQ(list().entries().size(), 1);
    EXPECT_FALSE(list().entries().first().selected);
    EXPECT_FALSE(context().batch.holdsProtected);
    EXPECT_FALSE(context().batch.commands.selection);
    EXPECT_FALSE(context().engine.saveEnabled);
    for (const QString& line : {text::kFileListUpdated, text::kKeyFileOff, text::kRestoreOff})
        EXPECT_TRUE(t.port.status.contains(line)) << line.toStdString();
    EXPECT_EQ(t.port.status.last(), text::kBuffersCleared);

    t.port.status.clear();
    EXPECT_FALSE(flushMemory(context()));
    EXPECT_EQ(t.port.status, (QStringList{text::kFileListUpdated, text::kBuffersCleared}));
}

class OddNameOperations : public FileOperationsTest, public ::testing::WithParamInterface<test::OddName> {
protected:
    void SetUp() override
    {
        FileOperationsTest::SetUp();
        // Turns the parameter's raw bytes into the name the program uses.
        name = platform::nameFromNative(GetParam().bytes);
        // The file is written under the plain name "made" and then renamed by its bytes to the odd
        // name.
        ASSERT_TRUE(platform::renameFile(source(QStringLiteral("made"), "odd content"), src(name)));
    }
    void TearDown() override
    {
        // QTemporaryDir cannot remove a name whose bytes are not UTF-8.
        const QByteArray remove = "rm -rf -- '" + test::bytesOf(t.home()) + "'";
        // Removes the whole home folder through the shell, with the path in single quotes, and
        // expects exit status 0.
        EXPECT_EQ(std::system(remove.constData()), 0);
    }
    QString name;
};

// The browser lists such a file under its own name; Copy, Move and Delete reach it by its bytes,
// and the status log shows it escaped.
TEST_P(OddNameOperations, AreListedCopiedMovedAndDeletedByTheirBytes)
{
    show(QStringLiteral("/src"));
    // The row is found by the decoded name, and a file-info line can be built for it.
    ASSERT_GE(list().rowOfName(name), 0) << "listed";
    EXPECT_FALSE(fileInfoLine(src(name)).isEmpty()) << "measured";

    select({name});
    transferToUData(context(), Transfer::Copy);
    // Read back by raw bytes, so the check does not depend on Qt decoding the name.
    EXPECT_EQ(test::readRawFile(test::bytesOf(udata(name))), "odd content");
    // The copy is removed, so the move below lands on a free name without a question.
    ASSERT_TRUE(platform::removeFile(udata(name)));

    // Shown again, so the list reflects src before the next click.
    show(QStringLiteral("/src"));
    select({name});
    transferToUData(context(), Transfer::Move);
    EXPECT_EQ(test::readRawFile(test::bytesOf(udata(name))), "odd content");
    EXPECT_FALSE(test::rawExists(test::bytesOf(src(name))));

    show(QStringLiteral("/UData"));
    select({name});
    context().options.confirmDelete = false;
    t.port.status.clear();
    deleteSelected(context());
    // With confirmDelete off, the file goes without a question and the only status line is its
    // deletion.
    EXPECT_FALSE(test::rawExists(test::bytesOf(udata(name))));
    EXPECT_EQ(t.port.status, QStringList{text::deleted(udata(name))});
}

// Viewing restores into the view file whatever the protected file's source was called.
TEST_P(OddNameOperations, AreProtectedAndViewed)
{
    // Protects the odd-named file; the status log is printed if the run fails.
    const EngineRun made = load(src(name));
    ASSERT_EQ(made.outcome, RunOutcome::Done) << t.port.status.join(u'\n').toStdString();
    // Loading the protected output views it, which restores into temp/meo.swp whatever the source
    // was called.
    const EngineRun viewed = load(made.outputPath);
    ASSERT_EQ(viewed.outcome, RunOutcome::Done);
    EXPECT_EQ(test::readAll(t.home() + QStringLiteral("/temp/meo.swp")), "odd content");
}

// One instance per entry of oddFileNames, named by its printed form.
INSTANTIATE_TEST_SUITE_P(
    Names, OddNameOperations, ::testing::ValuesIn(test::oddFileNames()), ::testing::PrintToStringParamName());

} // namespace
} // namespace orvin
