/*
 * Exercises the find-files window from the main window's find box: scanning, stopping, showing
 * results, and closing back into the batch, plus the order in which the folder walk visits
 * siblings. openSearch opens the main window, types the keyword into its find box and presses its
 * button, then adds the fixture tree's root as a drive entry and selects it, so scans cover only
 * that tree. Command1 starts a scan, and Command2 is enabled only while one runs. Results are read
 * as the display texts of the List1 model rows, in row order.
 */
#include "ui/SearchWindow.h"
#include "MainWindowFixture.h"
#include "app/Messages.h"
#include "batch/BrowserCommands.h"
#include "support/SearchTree.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace orvin {
namespace {

class SearchWindowTest : public MainWindowFixture {
protected:
    // Opens the search window from the main window with a keyword typed in the find box.
    void openSearch(const QString& keyword)
    {
        open();
        window->findChild<QComboBox*>(QStringLiteral("Combo2"))->setEditText(keyword);
        window->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        search = window->findChild<ui::SearchWindow*>();
        ASSERT_NE(search, nullptr);
        // The fixture tree stands in for a drive: walking a real volume takes too long here.
        auto* drives = child<QComboBox>("Drive1");
        // The root path serves both as the item's text and as its data.
        drives->addItem(tree.root(), tree.root());
        // Selecting the entry just added makes the next scan use it.
        drives->setCurrentIndex(drives->count() - 1);
    }
    // Looks up a widget by object name inside the search window. A missing widget fails the test
    // with its name but still returns null.
    template <typename T> T* child(const char* name) const
    {
        T* found = search->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QString status() const { return child<QLabel>("Label1")->text(); }
    QListView* results() const { return child<QListView>("List1"); }
    QStringList listed() const
    {
        QStringList paths;
        for (int row = 0; row < results()->model()->rowCount(); ++row)
            paths << results()->model()->index(row, 0).data().toString();
        return paths;
    }
    // Returns true only if Command2 turned off within ten seconds. WaitForMoreEvents with a 20 ms
    // limit sleeps until an event arrives, so the loop does not spin.
    bool scanUntilDone()
    {
        button("Command1")->click();
        QDeadlineTimer deadline(10000);
        while (button("Command2")->isEnabled() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        return !button("Command2")->isEnabled();
    }
    // Adds the row to the selection without clearing earlier ones, so successive calls build a
    // multi-selection.
    void selectResult(int row)
    {
        results()->selectionModel()->select(results()->model()->index(row, 0), QItemSelectionModel::Select);
    }

    // The files on disk that the scans walk. tree.paths and tree.relative convert between names
    // relative to its root and full paths.
    test::SearchTree tree;
    ui::SearchWindow* search = nullptr;
};

TEST_F(SearchWindowTest, FindOpensTheWindowWithTheKeywordAndScanListsTheMatches)
{
    openSearch(QStringLiteral("report.doc"));
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(search->windowTitle(), QStringLiteral("Find Files - Orvin"));
    EXPECT_EQ(child<QComboBox>("Combo1")->currentText(), QStringLiteral("report.doc"));
    EXPECT_EQ(status(), QStringLiteral("Ready"));
    // With Check1 set, "report.doc" finds only the two names equal to it apart from case,
    // Report.DOC and REPORT.doc, and not report1.doc.
    child<QCheckBox>("Check1")->setChecked(true);

    ASSERT_TRUE(scanUntilDone());
    EXPECT_EQ(listed(), tree.paths({QStringLiteral("Report.DOC"), QStringLiteral("docs/deeper/REPORT.doc")}));
    EXPECT_EQ(status(), QStringLiteral("Done. Found: 2 matches."));
    EXPECT_TRUE(button("Command1")->isEnabled());
    EXPECT_FALSE(child<QProgressBar>("Image3")->isVisible());

    // Enter in the keyword box scans again; the same drive brings the clear-list question.
    child<QCheckBox>("Check1")->setChecked(false);
    child<QComboBox>("Combo1")->setEditText(QStringLiteral("readme"));
    // No to the clear-list question keeps the two earlier rows. The new scan adds README and
    // readme.md, giving 4.
    t.port.answers << Answer::No;
    QTest::keyClick(child<QComboBox>("Combo1")->lineEdit(), Qt::Key_Return);
    QDeadlineTimer deadline(10000);
    // Waits on the status text, because this scan was started with Enter rather than through
    // scanUntilDone.
    while (!status().startsWith(QStringLiteral("Done")) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    EXPECT_EQ(t.port.messageTexts(), QStringList{text::kClearListQuestion});
    EXPECT_EQ(listed().size(), 4);
    EXPECT_EQ(status(), QStringLiteral("Done. Found: 4 matches."));

    button("Command3")->click(); // "&Clear"
    EXPECT_TRUE(listed().isEmpty());
    // Clear empties the keyword box as well as the list.
    EXPECT_TRUE(child<QComboBox>("Combo1")->currentText().isEmpty());
}

// An empty keyword is in every name: the scan lists every file, except the hidden ones that
// the window's file lists leave out too.
TEST_F(SearchWindowTest, AnEmptyKeywordListsEveryFileButTheHiddenOnes)
{
    test::writeFiles(tree.root(), {QStringLiteral(".hidden.doc"), QStringLiteral("docs/.cache/kept.doc")});
    openSearch(QString());
    ASSERT_TRUE(button("Command1")->isEnabled());
    ASSERT_TRUE(scanUntilDone());
    QStringList found = tree.relative(listed());
    // Sorted, because this test compares the set of files, not the walk order.
    found.sort();
    // .hidden.doc is left out while docs/.cache/kept.doc is listed: only a file whose own name
    // starts with a dot is dropped, not a file inside a dot folder.
    EXPECT_EQ(found,
        (QStringList{QStringLiteral("Dockerfile"), QStringLiteral("README"), QStringLiteral("Report.DOC"),
            QStringLiteral("archive.tar.gz"), QStringLiteral("docs/.cache/kept.doc"),
            QStringLiteral("docs/Doctor.txt"), QStringLiteral("docs/deeper/REPORT.doc"),
            QStringLiteral("docs/manual.doc"), QStringLiteral("readme.md"), QStringLiteral("report1.doc")}));
    EXPECT_TRUE(child<QComboBox>("Combo1")->currentText().isEmpty());
}

TEST_F(SearchWindowTest, StopEndsTheScanAtOnceAndKeepsTheFolderShown)
{
    QStringList names;
    // 300 folders make the walk long enough to still be running when Stop is clicked.
    for (int folder = 0; folder < 300; ++folder)
        names << QStringLiteral("many/d%1/f.log").arg(folder);
    test::writeFiles(tree.root(), names);
    openSearch(QStringLiteral("log"));
    // Timer1 belongs to the main window. It is off while a scan runs and on again once the scan
    // stops or ends.
    QTimer* idle = find<QTimer>("Timer1");
    button("Command1")->click();
    EXPECT_FALSE(idle->isActive()) << "no disguise in the middle of a scan";
    EXPECT_TRUE(child<QProgressBar>("Image3")->isVisible());
    EXPECT_FALSE(button("Command1")->isEnabled());
    EXPECT_FALSE(child<QComboBox>("Combo1")->isEnabled());
    // The status as it was when Stop is clicked. It must stay unchanged afterwards.
    const QString shown = status();
    button("Command2")->click();
    EXPECT_TRUE(idle->isActive());
    EXPECT_TRUE(button("Command1")->isEnabled());
    EXPECT_TRUE(child<QComboBox>("Combo1")->isEnabled());
    EXPECT_FALSE(button("Command2")->isEnabled());
    EXPECT_FALSE(child<QProgressBar>("Image3")->isVisible());
    // Waits long enough for any result of the stopped walk to have arrived.
    QTest::qWait(300);
    EXPECT_TRUE(listed().isEmpty()); // nothing of the stopped walk arrives later
    EXPECT_EQ(status(), shown);

    // A fresh scan after Stop walks the whole tree and finds all 300 files.
    ASSERT_TRUE(scanUntilDone());
    EXPECT_EQ(status(), QStringLiteral("Done. Found: 300 matches."));
    EXPECT_TRUE(idle->isActive());
}

TEST_F(SearchWindowTest, ClosingPutsTheSelectedResultsIntoTheBatchOnce)
{
    openSearch(QStringLiteral("doc"));
    ASSERT_TRUE(scanUntilDone());
    const QStringList found = listed();
    // "doc" matches six names regardless of case: Report.DOC, report1.doc, docs/manual.doc,
    // docs/deeper/REPORT.doc, Dockerfile and docs/Doctor.txt.
    ASSERT_EQ(found.size(), 6);
    selectResult(0);
    selectResult(2);
    selectResult(4);
    addByPath(t.context, found[2], false); // already in the batch
    button("Command4")->click(); // "E&xit"
    EXPECT_FALSE(search->isVisible());
    // found[2] keeps its earlier place, and only rows 0 and 4 are appended, with no duplicate.
    EXPECT_EQ(t.context.batch.list.paths(), (QStringList{found[2], found[0], found[4]}));
    // The last selected result becomes the work file.
    EXPECT_EQ(t.context.engine.work.workFilePath, found[4]);
    EXPECT_EQ(selectedRows().size(), 3); // shown selected in the main window's file list

    // Opened and closed again: nothing more is taken.
    window->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    search->close();
    EXPECT_EQ(t.context.batch.list.paths().size(), 3);
}

TEST_F(SearchWindowTest, ShowOpensTheChosenResult)
{
    openSearch(QStringLiteral("readme"));
    child<QCheckBox>("Check1")->setChecked(true);
    ASSERT_TRUE(scanUntilDone());
    ASSERT_EQ(listed(), tree.paths({QStringLiteral("README")}));
    results()->setCurrentIndex(results()->model()->index(0, 0));
    child<QAction>("mnushow")->trigger();
    // launched records what was handed out to open; README went there.
    EXPECT_EQ(launched, tree.paths({QStringLiteral("README")}));

    // A "jpg" goes to the picture window, even in container mode's absence and whatever it
    // holds; its desktop application is not asked.
    test::writeFiles(tree.root(), {QStringLiteral("photo.jpg")});
    child<QComboBox>("Combo1")->setEditText(QStringLiteral("photo.jpg"));
    t.port.answers << Answer::Yes; // clear the list
    ASSERT_TRUE(scanUntilDone());
    ASSERT_EQ(listed(), tree.paths({QStringLiteral("photo.jpg")}));
    results()->setCurrentIndex(results()->model()->index(0, 0));
    child<QAction>("mnushow")->trigger();
    // Still one entry: the jpg went to the picture window, not to the launcher.
    EXPECT_EQ(launched.size(), 1);
    QWidget* shown = nullptr;
    // The picture window is found among the top-level widgets by its title.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == QLatin1String("photo.jpg - Orvin"))
            shown = widget;
    }
    ASSERT_NE(shown, nullptr);
    shown->close();
    child<QAction>("mnuClose")->trigger();
    EXPECT_FALSE(search->isVisible());
}

// The walk takes sibling folders in the order the main window's folder tree shows them.
TEST(SearchOrder, SiblingsComeInTheFolderTreeOrder)
{
    // The default locale is saved and set to US English, because the sorting of names such as
    // "Ärger" and "_x" can depend on it. It is restored at the end.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTemporaryDir dir;
    const QStringList folders
        = {QStringLiteral("b10"), QStringLiteral("Zulu"), QStringLiteral("b2"), QStringLiteral("alpha"),
            QStringLiteral("Beta"), QStringLiteral("_x"), QStringLiteral("Ärger"), QStringLiteral("1st")};
    QStringList files;
    for (const QString& folder : folders)
        files << folder + QStringLiteral("/mark.txt");
    test::writeFiles(dir.path(), files);

    QFileSystemModel tree;
    // Folders only, so the rows are exactly the eight sibling folders.
    tree.setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    const QModelIndex root = tree.setRootPath(dir.path());
    QDeadlineTimer deadline(10000);
    while (tree.rowCount(root) < folders.size() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The tree's order is read only after this pause, so it is the sorted order.
    QTest::qWait(300); // the model sorts a moment after the rows arrive
    QStringList treeOrder;
    for (int row = 0; row < tree.rowCount(root); ++row)
        treeOrder << tree.fileName(tree.index(row, 0, root));

    QStringList walkOrder;
    // An exact match on mark.txt, which each folder holds once, so each result's folder name gives
    // the order in which the walk visited it.
    for (const FoundFile& file :
        FolderWalk(KeywordMatcher(QStringLiteral("mark.txt"), MatchMode::Exact), {dir.path()}).runToEnd())
        walkOrder << QFileInfo(file.path).dir().dirName();
    EXPECT_EQ(walkOrder, treeOrder);
    QLocale::setDefault(previous);
}

} // namespace
} // namespace orvin
