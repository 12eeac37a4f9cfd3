/*
 * Exercises the folder browser's batch commands against a TestContext. Each test changes the shown
 * folder, then clicks, selects, opens, drops or filters files, and checks the list rows, the batch
 * paths, the command flags, the lamp and the status lines recorded by the port. The port also
 * supplies the user's side: each queued fileChoices entry answers one open dialog in order, and
 * status and messageTexts collect what was shown. Selected files from another folder stay in the
 * list as starred rows placed after the folder's own rows. Size text and file type list reading
 * are checked on their own at the end.
 */
#include "batch/BrowserCommands.h"

#include "support/RowNames.h"
#include "support/TestContext.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace orvin {
namespace {

using orvin::test::PrintTo;

// A program folder with two browsable folders:
//   one/ a.txt b.meo noext    two/ a.txt c.doc
class BrowserTest : public ::testing::Test {
protected:
    // The default extension is set before any file is clicked, which the tests below rely on for
    // b.meo to count as a protected file. The storage folders are created before the test files
    // are written into the home.
    BrowserTest()
    {
        t.context.settings.defExt = QStringLiteral("meo");
        t.context.folders.createStorageFolders();
        for (const char* file : {"/one/a.txt", "/one/b.meo", "/one/noext", "/two/a.txt", "/two/c.doc"})
            t.writeFile(QString::fromLatin1(file), "content");
        one = t.home() + QStringLiteral("/one");
        two = t.home() + QStringLiteral("/two");
    }

    BatchList& list() { return t.context.batch.list; }
    CommandGroups& commands() { return t.context.batch.commands; }
    // Gives row names in list order, with a trailing * on selected rows, so one comparison checks
    // both order and selection.
    QStringList rows()
    {
        QStringList names;
        for (const ListEntry& entry : list().entries())
            names << entry.name + (entry.selected ? QStringLiteral("*") : QString());
        return names;
    }
    // Finds the row by name, so it suits only lists where the name is unique. Tests with two rows
    // of the same name call clickEntry with an explicit row instead. The password flag defaults to
    // true so the protect command can turn on.
    BrowserEffects click(const QString& name, bool selected, bool password = true)
    {
        return clickEntry(t.context, list().rowOfName(name), selected, password);
    }

    // Every test shares this context and port through the fixture, so state from one call carries
    // into the next within a test.
    test::TestContext t;
    QString one;
    QString two;
};

// Clicking an already selected row again must not add a second entry. The path history records the
// folder once.
TEST_F(BrowserTest, SelectingAFileAddsItToTheBatchOnce)
{
    changeFolder(t.context, one);
    EXPECT_EQ(
        rows(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.meo"), QStringLiteral("noext")}));
    click(QStringLiteral("a.txt"), true);
    click(QStringLiteral("a.txt"), true);
    EXPECT_EQ(list().paths(), QStringList{one + QStringLiteral("/a.txt")});
    EXPECT_EQ(t.context.engine.work.workFilePath, one + QStringLiteral("/a.txt"));
    // Protect is on because a password was given. Restore stays off because a.txt does not have a
    // protected extension.
    EXPECT_TRUE(commands().protect);
    EXPECT_TRUE(commands().selection);
    EXPECT_FALSE(commands().restore);
    EXPECT_EQ(t.context.batch.lamp, Lamp::Plain);
    EXPECT_EQ(t.context.pathHistory.entries(), QStringList{one});
}

// The same click with no password leaves protect off while selection still turns on.
TEST_F(BrowserTest, WithoutAPasswordTheProtectCommandsStayOff)
{
    changeFolder(t.context, one);
    click(QStringLiteral("a.txt"), true, false);
    EXPECT_FALSE(commands().protect);
    EXPECT_TRUE(commands().selection);
}

// A file without an extension comes back without one, so it may join the batch.
TEST_F(BrowserTest, AFileWithoutAnExtensionJoinsTheBatch)
{
    // The row has no extension at all, and no refusal message may appear for it.
    changeFolder(t.context, one);
    click(QStringLiteral("noext"), true);
    EXPECT_EQ(list().paths(), QStringList{one + QStringLiteral("/noext")});
    EXPECT_TRUE(t.port.messageTexts().isEmpty());
}

// Every way into the batch refuses a file whose extension a restore would always reject.
TEST_F(BrowserTest, AFileWhoseExtensionCannotComeBackIsRefusedEverywhere)
{
    // The first file is a row of folder one, while the second sits in folder two and so can reach
    // the batch only by path, by drop or through the open dialog.
    const QString clicked = t.writeFile(QStringLiteral("/one/what.a?b"), "content");
    const QString elsewhere = t.writeFile(QStringLiteral("/two/x.t:t"), "content"); // not in the list shown
    const QString refusal
        = QStringLiteral("Not protected: its extension could not be restored from the protected file: ");
    changeFolder(t.context, one);
    click(QStringLiteral("what.a?b"), true);
    // Each of the four routes into the batch below must refuse once. That gives four messages, one
    // per route, and four matching status lines.
    addByPath(t.context, elsewhere, true);
    dropFiles(t.context, {elsewhere});
    // The queued choice answers the dialog that openFile raises next.
    t.port.fileChoices << elsewhere;
    openFile(t.context, true);
    EXPECT_TRUE(list().paths().isEmpty());
    EXPECT_EQ(t.port.messageTexts(),
        QStringList({refusal + clicked, refusal + elsewhere, refusal + elsewhere, refusal + elsewhere}));
    EXPECT_EQ(t.port.status.filter(refusal).size(), 4);
}

TEST_F(BrowserTest, AProtectedFileEnablesRestoreUntilItLeavesTheBatch)
{
    changeFolder(t.context, one);
    click(QStringLiteral("b.meo"), true);
    EXPECT_TRUE(commands().restore);
    EXPECT_EQ(t.context.batch.lamp, Lamp::Protected);
    // With a.txt still in the batch, taking b.meo out turns restore off, yet holdsProtected is
    // expected to stay true.
    click(QStringLiteral("a.txt"), true);
    click(QStringLiteral("b.meo"), false);
    EXPECT_FALSE(commands().restore);
    EXPECT_TRUE(t.context.batch.holdsProtected);
    // The last file out clears the batch, so protect and selection go off, the lamp goes to Idle
    // and the work extension empties.
    click(QStringLiteral("a.txt"), false);
    EXPECT_TRUE(list().paths().isEmpty());
    EXPECT_FALSE(commands().protect);
    EXPECT_FALSE(commands().selection);
    EXPECT_EQ(t.context.batch.lamp, Lamp::Idle);
    EXPECT_TRUE(t.context.engine.work.workExt.isEmpty());
}

TEST_F(BrowserTest, SelectedFilesAreCarriedAcrossFoldersAndBack)
{
    changeFolder(t.context, one);
    click(QStringLiteral("a.txt"), true);
    // In folder two the carried one/a.txt appears after two's own rows, starred. Back in folder
    // one it is that folder's own row again, not a second row.
    changeFolder(t.context, two);
    EXPECT_EQ(
        rows(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("c.doc"), QStringLiteral("a.txt*")}));
    changeFolder(t.context, one);
    EXPECT_EQ(
        rows(), (QStringList{QStringLiteral("a.txt*"), QStringLiteral("b.meo"), QStringLiteral("noext")}));
    EXPECT_EQ(list().paths(), QStringList{one + QStringLiteral("/a.txt")});
}

TEST_F(BrowserTest, DeselectingACarriedFileTakesOnlyThatFileOut)
{
    changeFolder(t.context, one);
    click(QStringLiteral("a.txt"), true);
    changeFolder(t.context, two);
    // Rows in two are a.txt, c.doc and the carried a.txt*, so row 0 selects two's own a.txt and
    // row 2 is the carried one.
    clickEntry(t.context, 0, true, true); // two/a.txt, same name as the carried one
    ASSERT_EQ(list().paths().size(), 2);

    // Deselecting a carried row removes it from the list entirely, whereas a folder's own row
    // would only lose its star.
    const BrowserEffects effects = clickEntry(t.context, 2, false, true);
    EXPECT_EQ(list().paths(), QStringList{two + QStringLiteral("/a.txt")});
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("a.txt*"), QStringLiteral("c.doc")}));
    // The viewer of that file goes too, not one of the other a.txt.
    EXPECT_EQ(effects.closeViewers, QStringList{one + QStringLiteral("/a.txt")});
}

TEST_F(BrowserTest, ARootFolderGivesPathsWithOneSeparator)
{
    // With the root as the folder, the separator is not doubled, so the result is /x.txt rather
    // than //x.txt.
    EXPECT_EQ(BatchList::pathIn(QStringLiteral("/"), QStringLiteral("x.txt")), QStringLiteral("/x.txt"));
    EXPECT_EQ(
        BatchList::pathIn(QStringLiteral("/srv"), QStringLiteral("x.txt")), QStringLiteral("/srv/x.txt"));
}

TEST_F(BrowserTest, SelectAllAndSelectNone)
{
    changeFolder(t.context, one);
    selectAll(t.context, true);
    EXPECT_EQ(list().paths().size(), 3);
    EXPECT_EQ(
        rows(), (QStringList{QStringLiteral("a.txt*"), QStringLiteral("b.meo*"), QStringLiteral("noext*")}));
    EXPECT_TRUE(commands().selection);
    EXPECT_TRUE(commands().protect);
    // Restore turns on because b.meo is among the three selected files.
    EXPECT_TRUE(commands().restore); // b.meo

    // onYield runs whenever selectNone yields to the port. It records whether autoShow was ever on
    // at those moments, so the test can show autoShow is off during the deselect and back on after
    // it.
    t.context.options.autoShow = true;
    bool autoShowDuringDeselect = true;
    t.port.onYield = [&] { autoShowDuringDeselect = autoShowDuringDeselect && t.context.options.autoShow; };
    selectNone(t.context);
    EXPECT_TRUE(list().paths().isEmpty());
    EXPECT_FALSE(commands().selection);
    EXPECT_FALSE(autoShowDuringDeselect);
    EXPECT_TRUE(t.context.options.autoShow);
    EXPECT_EQ(t.port.status,
        (QStringList{QStringLiteral("Selected All Files"), QStringLiteral("Cleared Selections")}));
}

TEST_F(BrowserTest, OpenAddsAFileOnceAndSaysWhenItIsAlreadyThere)
{
    changeFolder(t.context, one);
    const QString doc = two + QStringLiteral("/c.doc");
    // The same file is queued twice, so the second openFile finds it already in the batch and only
    // reports that.
    t.port.fileChoices << doc << doc;
    openFile(t.context, true);
    openFile(t.context, true);
    EXPECT_EQ(list().paths(), QStringList{doc});
    // The file from folder two joins as a carried row at the end, starred.
    EXPECT_EQ(rows().last(), QStringLiteral("c.doc*"));
    EXPECT_EQ(t.port.fileRequests[0].title, QStringLiteral("Open File"));
    EXPECT_EQ(t.port.status,
        (QStringList{QStringLiteral("Open file selected"), QStringLiteral("c.doc Added to Batch"),
            QStringLiteral("Restore Dissabled"), QStringLiteral("Open file selected"),
            QStringLiteral("This file already was on the batch")}));
}

TEST_F(BrowserTest, OpenOfAListedFileSelectsItsRowAndAProtectedOneEnablesRestore)
{
    changeFolder(t.context, one);
    t.port.fileChoices << one + QStringLiteral("/b.meo");
    // When the opened file is a row of the shown folder, that row is starred in place instead of a
    // row being appended. The opened b.meo turns restore on.
    openFile(t.context, false);
    EXPECT_EQ(
        rows(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.meo*"), QStringLiteral("noext")}));
    EXPECT_TRUE(commands().restore);
    EXPECT_EQ(t.port.status.last(), QStringLiteral("Restore Enabled"));
}

TEST_F(BrowserTest, SelectAllLeavesTheCommandsAsTheBatchAndThePasswordSay)
{
    // The empty folder gives select all nothing to select, so every command stays off even with a
    // password.
    const QString empty = t.home() + QStringLiteral("/empty");
    QDir().mkpath(empty);
    const struct {
        const char* name;
        QString folder;
        bool password;
        bool protect;
        bool selection;
        bool restore;
    } cases[] = {
        {"password", two, true, true, true, false},
        {"no password", two, false, false, true, false},
        {"a protected file", one, false, false, true, true},
        {"an empty folder", empty, true, false, false, false},
    };
    // The batch is reset to its default at the start of each case so selections do not leak
    // between cases. SCOPED_TRACE names the case in any failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t.context.batch = {};
        changeFolder(t.context, c.folder);
        selectAll(t.context, c.password);
        EXPECT_EQ(commands().protect, c.protect);
        EXPECT_EQ(commands().selection, c.selection);
        EXPECT_EQ(commands().restore, c.restore);
    }
}

TEST_F(BrowserTest, AFileGivenByPathIsOpenedAsOpenWouldOrSaidToBeMissing)
{
    changeFolder(t.context, one);
    const QString doc = two + QStringLiteral("/c.doc");
    // A folder path and a path to no file each give "Failed to open file" with the path appended
    // directly, with no separator. Only the real file is added.
    addOpenedFile(t.context, doc, true);
    addOpenedFile(t.context, two, true);
    addOpenedFile(t.context, two + QStringLiteral("/gone.txt"), true);
    EXPECT_EQ(list().paths(), QStringList{doc});
    EXPECT_EQ(rows().last(), QStringLiteral("c.doc*"));
    EXPECT_TRUE(commands().protect);
    EXPECT_EQ(t.port.status,
        (QStringList{QStringLiteral("c.doc Added to Batch"), QStringLiteral("Restore Dissabled"),
            QStringLiteral("Failed to open file") + two,
            QStringLiteral("Failed to open file") + two + QStringLiteral("/gone.txt")}));
}

TEST_F(BrowserTest, CancellingOpenChangesNothing)
{
    // An empty choice stands for a cancelled dialog, which leaves only the opening status line.
    t.port.fileChoices << QString();
    openFile(t.context, true);
    EXPECT_TRUE(list().paths().isEmpty());
    EXPECT_EQ(t.port.status, QStringList{QStringLiteral("Open file selected")});
}

TEST_F(BrowserTest, AutoShowViewsPlainFilesOnly)
{
    t.context.options.autoShow = true;
    changeFolder(t.context, one);
    // With autoShow on, a plain file comes back as the path to view, while the protected b.meo
    // gives an empty view path.
    EXPECT_EQ(click(QStringLiteral("a.txt"), true).view, one + QStringLiteral("/a.txt"));
    EXPECT_TRUE(click(QStringLiteral("b.meo"), true).view.isEmpty());
}

TEST_F(BrowserTest, TheFilterShowsOneTypeAndKeepsTheBatch)
{
    changeFolder(t.context, one);
    click(QStringLiteral("b.meo"), true);
    // The choice txt becomes the pattern *.txt. The selected b.meo stays listed although it does
    // not match, while noext is hidden until *.* brings every file back.
    chooseFileType(t.context, QStringLiteral("txt"));
    EXPECT_EQ(t.context.batch.pattern, QStringLiteral("*.txt"));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.meo*")}));
    chooseFileType(t.context, QStringLiteral("*.*"));
    EXPECT_EQ(
        rows(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.meo*"), QStringLiteral("noext")}));
}

TEST_F(BrowserTest, AddByPathAndDroppedFilesJoinTheBatchSelected)
{
    changeFolder(t.context, one);
    // Adding by path a file that is a row of the shown folder stars that row.
    addByPath(t.context, one + QStringLiteral("/a.txt"), true);
    EXPECT_EQ(rows().first(), QStringLiteral("a.txt*"));
    EXPECT_TRUE(commands().protect);

    // In the drop, the folder entry and the repeated c.doc add nothing, so c.doc joins once.
    // names() is expected to hold only c.doc even though paths holds both files.
    dropFiles(t.context, {two + QStringLiteral("/c.doc"), two, two + QStringLiteral("/c.doc")});
    EXPECT_EQ(rows().last(), QStringLiteral("c.doc*"));
    EXPECT_EQ(list().paths(), (QStringList{one + QStringLiteral("/a.txt"), two + QStringLiteral("/c.doc")}));
    EXPECT_EQ(list().names(), QStringList{QStringLiteral("c.doc")});
}

// A dropped file that is a row of the folder shown is that row: selected and in the batch.
TEST_F(BrowserTest, ADroppedFileOfTheFolderShownSelectsItsRow)
{
    changeFolder(t.context, one);
    // Dropping the same listed file twice must leave exactly one b.meo row, starred, and one path.
    dropFiles(t.context, {one + QStringLiteral("/b.meo"), one + QStringLiteral("/b.meo")});
    EXPECT_EQ(list().paths(), QStringList{one + QStringLiteral("/b.meo")});
    EXPECT_TRUE(rows().contains(QStringLiteral("b.meo*")));
    EXPECT_EQ(rows().count(QStringLiteral("b.meo*")) + rows().count(QStringLiteral("b.meo")), 1);
}

// Files dropped together join in the order dropped, each once, however often it came and
// whether the batch held it before.
TEST_F(BrowserTest, ADropOfRepeatedFilesAddsEachOnceInTheOrderDropped)
{
    QStringList dropped;
    for (const char* name : {"z.bin", "m.bin", "a.bin"})
        dropped << t.writeFile(QStringLiteral("/three/") + QString::fromLatin1(name), "x");
    changeFolder(t.context, one);
    // m.bin is in the batch before the drop, so it keeps first place among the three files. z.bin
    // and a.bin follow in the order first dropped.
    addByPath(t.context, dropped[1], true);

    dropFiles(t.context, {dropped[0], dropped[1], dropped[0], dropped[2], dropped[2], dropped[1]});
    EXPECT_EQ(list().paths(), (QStringList{dropped[1], dropped[0], dropped[2]}));
    EXPECT_EQ(rows(),
        (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.meo"), QStringLiteral("noext"),
            QStringLiteral("m.bin*"), QStringLiteral("z.bin*"), QStringLiteral("a.bin*")}));
    // Only z.bin and a.bin, the dropped files the batch did not already hold, are expected in
    // names().
    EXPECT_EQ(list().names(), (QStringList{QStringLiteral("z.bin"), QStringLiteral("a.bin")}));
}

// Rows deselected together leave the lists, the viewers and the commands as the same rows
// deselected one click at a time do.
TEST_F(BrowserTest, RowsDeselectedTogetherEndAsOneByOne)
{
    // Resets the batch and builds the same state each time. In folder two the rows become a.txt,
    // c.doc*, a.txt*, b.meo*.
    const auto prepare = [this] {
        t.context.batch = {};
        changeFolder(t.context, one);
        click(QStringLiteral("a.txt"), true);
        click(QStringLiteral("b.meo"), true);
        changeFolder(t.context, two); // two's a.txt c.doc, then the carried a.txt* b.meo*
        click(QStringLiteral("c.doc"), true);
    };
    prepare();
    // Row 1 is two's own c.doc and row 2 is the carried one/a.txt.
    const QList<int> rowsOut = {1, 2}; // c.doc and the carried a.txt
    const BrowserEffects together = deselectEntries(t.context, rowsOut);
    const QStringList rowsTogether = rows();
    const QStringList pathsTogether = list().paths();
    const QStringList namesTogether = list().names();
    const bool restoreTogether = commands().restore;

    prepare();
    QStringList closedOneByOne;
    // Rows are clicked from the highest index down, so a carried row leaving the list cannot shift
    // the index of a row still to be clicked.
    for (auto row = rowsOut.crbegin(); row != rowsOut.crend(); ++row)
        closedOneByOne << clickEntry(t.context, *row, false, true).closeViewers;

    EXPECT_EQ(rowsTogether, rows());
    EXPECT_EQ(rowsTogether,
        (QStringList{QStringLiteral("a.txt"), QStringLiteral("c.doc"), QStringLiteral("b.meo*")}));
    EXPECT_EQ(pathsTogether, list().paths());
    EXPECT_EQ(namesTogether, list().names());
    EXPECT_EQ(restoreTogether, commands().restore);
    EXPECT_TRUE(restoreTogether) << "b.meo is still in the batch";
    // Both viewer lists are sorted before comparing, so only which viewers close is checked, not
    // their order.
    std::sort(closedOneByOne.begin(), closedOneByOne.end());
    QStringList closedTogether = together.closeViewers;
    std::sort(closedTogether.begin(), closedTogether.end());
    EXPECT_EQ(closedTogether, closedOneByOne);
}

TEST_F(BrowserTest, AVanishedFolderOrFileLeavesAnEmptyListAndNoInformation)
{
    changeFolder(t.context, one);
    click(QStringLiteral("a.txt"), true);
    // The folder is deleted after a.txt was selected, so on refresh only the carried selection
    // remains and its information line is empty.
    QDir(one).removeRecursively();
    refreshFileList(t.context);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("a.txt*")});
    EXPECT_EQ(fileInfoLine(one + QStringLiteral("/a.txt")), QString());
    // Changing to a folder that does not exist keeps the same rows and still reports the list as
    // updated.
    changeFolder(t.context, t.home() + QStringLiteral("/missing"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("a.txt*")});
    EXPECT_EQ(t.port.status.last(), QStringLiteral("File List Updated"));
}

TEST_F(BrowserTest, TheInformationLineStartsWithTheSize)
{
    const QString path = t.writeFile(QStringLiteral("/size.bin"), QByteArray(1500, 'x'));
    // 1500 bytes is expected to read as 1.5 KB, with a leading space and a comma before the rest
    // of the line.
    EXPECT_TRUE(fileInfoLine(path).startsWith(QStringLiteral(" 1.5 KB, ")))
        << fileInfoLine(path).toStdString();
}

// One size to format, with name labelling the case and text the expected output.
struct SizeCase {
    const char* name;
    qint64 size;
    const char* text;
};

class SizeText : public ::testing::TestWithParam<SizeCase> { };

TEST_P(SizeText, UsesTheUnitOfItsRange)
{
    EXPECT_EQ(sizeText(GetParam().size), QString::fromLatin1(GetParam().text));
}

// Units step by 1000, and a value equal to 1000 of a unit stays in that unit, so 1000 gives " 1000
// Bytes" while 1001 gives " 1.001 KB", and 1000000000 gives " 1000 MB". Fractions keep every digit
// needed, as in " 1.000000001 GB".
INSTANTIATE_TEST_SUITE_P(Sizes, SizeText,
    ::testing::Values(SizeCase{"Zero", 0, " 0 Bytes"}, SizeCase{"Thousand", 1000, " 1000 Bytes"},
        SizeCase{"JustAboveThousand", 1001, " 1.001 KB"}, SizeCase{"Kilo", 1500, " 1.5 KB"},
        SizeCase{"Million", 1000000, " 1000 KB"}, SizeCase{"Mega", 2500000, " 2.5 MB"},
        SizeCase{"Billion", 1000000000, " 1000 MB"}, SizeCase{"AboveBillion", 1000000001, " 1.000000001 GB"},
        SizeCase{"Giga", 4700000000, " 4.7 GB"}),
    ::testing::PrintToStringParamName());

TEST(FileTypeChoices, ReadsEachValueAndEndsWithAllFiles)
{
    test::TestContext t;
    // The file mixes CRLF lines, a comma list, a quoted value and a blank line. The parsed values
    // keep their order and *.* is appended last, while a missing file yields *.* alone.
    const QString path = t.writeFile(QStringLiteral("/filetypes.dat"), "txt\r\ndoc, \"pdf\"\r\n\r\n");
    EXPECT_EQ(fileTypeChoices(path),
        (QStringList{
            QStringLiteral("txt"), QStringLiteral("doc"), QStringLiteral("pdf"), QStringLiteral("*.*")}));
    EXPECT_EQ(fileTypeChoices(t.home() + QStringLiteral("/none.dat")), QStringList{QStringLiteral("*.*")});
}

TEST(FileTypeChoices, TheShippedListIsReadable)
{
    // Reads the file type list kept among the test assets.
    const QStringList choices = fileTypeChoices(test::assetRoot() + QStringLiteral("/filetypes.dat"));
    EXPECT_GT(choices.size(), 10);
    EXPECT_TRUE(choices.contains(QStringLiteral("txt")));
    EXPECT_EQ(choices.last(), QStringLiteral("*.*"));
}

TEST_F(BrowserTest, RestoreStaysOnOnlyWhileAProtectedFileIsInTheBatch)
{
    // Protected by extension only: a folder named like a protected file holds plain files.
    const QString tricky = t.home() + QStringLiteral("/old.meo.d");
    // The folder name contains .meo, but only the file's own extension should count as protected.
    // shared.AES turns restore on while plain.txt does not.
    t.writeFile(QStringLiteral("/old.meo.d/plain.txt"), "plain");
    t.writeFile(QStringLiteral("/old.meo.d/shared.AES"), "shared");
    changeFolder(t.context, tricky);
    click(QStringLiteral("plain.txt"), true);
    click(QStringLiteral("shared.AES"), true);
    EXPECT_TRUE(commands().restore);
    click(QStringLiteral("shared.AES"), false);
    EXPECT_FALSE(commands().restore) << "plain.txt is no protected file";
}

} // namespace
} // namespace orvin
