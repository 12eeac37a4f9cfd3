/*
 * Runs the main window's batch work end to end on real files under the test home: choosing files
 * in the browser, typing a password, triggering protect or restore, then checking the data
 * folders, status lines and action states. Several tests set the port's onYield hook, which the
 * run calls while it works, to act on the window mid-run: clicking Halt, closing the window, or
 * trying commands that must be locked. Answers queued on the port reply to the run's questions in
 * order. Messages and status lines accumulate on the port over a whole test.
 */
#include "MainWindowFixture.h"
#include "app/Messages.h"
#include "support/OddNames.h"
#include "ui/KeyFileDialog.h"
#include "ui/OptionsDialog.h"
#include "ui/SearchWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <cstdlib>

namespace orvin {
namespace {

class MainWindowBatchTest : public MainWindowFixture {
protected:
    QString folder(const char* name) const { return t.home() + QString::fromLatin1(name); }
    // Reads every file in the folder and sorts the contents, so a comparison ignores file names
    // and listing order.
    QList<QByteArray> contents(const QString& path) const
    {
        QList<QByteArray> found;
        for (const QString& name : QDir(path).entryList(QDir::Files, QDir::Name))
            found << test::readAll(path + u'/' + name);
        std::sort(found.begin(), found.end());
        return found;
    }
    // Selects every file of the folder shown, row by row as clicks do.
    void selectEverything()
    {
        // Each row is added to the selection in turn, as separate clicks would add it.
        for (int row = 0; row < fileList()->model()->rowCount(); ++row)
            selectRow(row, true);
    }
    void typePassword(const char* password)
    {
        QTest::keyClicks(find<QLineEdit>("Text1"), QLatin1String(password));
    }
    // Returns the widget the toolbar made for a named action, so a test can click it or read its
    // own enabled state.
    QWidget* toolButton(const char* actionName) const
    {
        return find<QToolBar>("Toolbar2")->widgetForAction(action(actionName));
    }
};

TEST_F(MainWindowBatchTest, ProtectsThreeFilesAndRestoresThemByteForByte)
{
    QList<QByteArray> sources;
    // Makes three files of 1000, 1517 and 2034 bytes, each filled with a pattern that depends on
    // i, so no two match and a mix-up on restore would show.
    for (int i = 0; i < 3; ++i) {
        QByteArray content(1000 + 517 * i, '\0');
        for (qsizetype j = 0; j < content.size(); ++j)
            content[j] = static_cast<char>((j * (i + 7)) % 251);
        sources << content;
        t.writeFile(QStringLiteral("/files/mine/f%1.bin").arg(i), content);
    }
    // Sorted so it can be compared with the sorted result of contents.
    std::sort(sources.begin(), sources.end());
    open();
    t.context.settings.prsrvName = true;
    action("mnuSqlvl1")->trigger(); // "Med"

    window->showFolder(folder("/files/mine"));
    selectEverything();
    // Files are selected but no password is typed yet, so protect stays off until the password
    // goes in.
    EXPECT_FALSE(action("mnuEncrypth")->isEnabled());
    typePassword("secret");
    ASSERT_TRUE(action("mnuEncrypth")->isEnabled());
    action("mnuEncrypth")->trigger();
    // One output per source lands in the data folder; afterwards the batch is empty and protect is
    // off again.
    EXPECT_EQ(QDir(t.context.folders.data()).entryList(QDir::Files).size(), 3);
    EXPECT_TRUE(selectedRows().isEmpty());
    EXPECT_FALSE(action("mnuEncrypth")->isEnabled());
    EXPECT_EQ(t.port.status.last(), text::kBatchDone);
    EXPECT_EQ(find<QComboBox>("Combo1")->count(), 3);
    EXPECT_EQ(find<QComboBox>("Combo1")->currentText(), t.context.engine.lastFilesProcessed.last())
        << "the newest file processed shows";

    // Second half: select the protected files, turn restore on and run again. The No answer
    // declines the viewing question, and the restored files must match the sources byte for byte.
    window->showFolder(t.context.folders.data());
    selectEverything();
    action("mnuRestore")->trigger();
    t.port.answers << Answer::No; // no viewing
    action("mnuEncrypth")->trigger();
    EXPECT_EQ(contents(t.context.folders.udata()), sources);
    EXPECT_TRUE(t.port.messageTexts().contains(text::kViewQuestion));
}

// Names that are not UTF-8, or that hold a control character, are listed as the escape
// function shows them and go through the engine by their bytes.
TEST_F(MainWindowBatchTest, ListsOddNamesEscapedAndProtectsThem)
{
    // The folder path is kept as raw bytes so that names can be built from bytes a QString would
    // not keep.
    const QByteArray mine = test::bytesOf(folder("/files/mine"));
    ASSERT_TRUE(QDir().mkpath(folder("/files/mine")));
    // One name that is not UTF-8 and one that holds a newline, matching the two escaped forms
    // expected below.
    test::writeRawFile(mine + "/caf\xe9.txt", "latin-1 name");
    test::writeRawFile(mine + "/e\nt.txt", "newline name");
    open();
    window->showFolder(folder("/files/mine"));
    QStringList shown;
    for (int row = 0; row < fileList()->model()->rowCount(); ++row)
        shown << fileList()->model()->index(row, 0).data().toString();
    // Sorted because the model's row order is not part of what is checked.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("caf\\xe9.txt"), QStringLiteral("e\\x0at.txt")}));

    selectEverything();
    typePassword("secret");
    action("mnuEncrypth")->trigger();
    EXPECT_EQ(QDir(t.context.folders.data()).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(t.port.status.last(), text::kBatchDone);
    // The odd names are removed by their bytes through the shell, and the command must succeed.
    const QByteArray remove = "rm -rf -- '" + mine + "'";
    EXPECT_EQ(std::system(remove.constData()), 0);
}

// A long file: the window keeps answering while it is in the engine, so the toolbar's Halt
// button gets through, and the stop question ends the batch without writing anything.
TEST_F(MainWindowBatchTest, HaltDuringAOneGibibyteFileEndsTheBatch)
{
    // Creates an empty file, then grows it to 1 << 30 bytes inside its own scope, so the QFile is
    // closed before the window reads it. The small second file gives the batch something left to
    // abort.
    const QString big = t.writeFile(QStringLiteral("/files/big/a-huge.bin"), {});
    t.writeFile(QStringLiteral("/files/big/b-small.bin"), "small");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(qint64(1) << 30));
    }
    open();
    action("mnuSqlvl0")->trigger(); // "Low"
    window->showFolder(folder("/files/big"));
    selectEverything();
    typePassword("secret");

    // These flags are filled inside the yield hook and checked only after trigger returns, because
    // the run blocks the test until it ends.
    QList<int> shownProgress;
    bool haltUsable = false;
    bool protectLocked = false;
    bool percentShown = false;
    QObject::connect(
        &qtPort, &ui::QtUserPort::progress, [&](ProgressBar, int percent) { shownProgress << percent; });
    int engineYields = 0;
    // Each yield passes the main progress to the window and then turns the event loop, as the
    // desktop port does.
    t.port.onYield = [&] {
        // The window hears the progress and the event loop turns, as the desktop port does.
        qtPort.progressChanged(ProgressBar::Main, t.context.status.progress(ProgressBar::Main));
        // On the eighth yield with a file in the engine, records the toolbar states once. The Halt
        // click is queued with a zero timer, so it runs from the processEvents call below rather
        // than nested inside this check.
        if (t.context.batch.fileInEngine && ++engineYields == 8) {
            haltUsable = toolButton("mnuStop")->isEnabled();
            protectLocked = !toolButton("mnuEncrypth")->isEnabled();
            // What a run changes shows at the window's pace, within a fraction of a second.
            percentShown = QTest::qWaitFor([this] { return find<QLabel>("Label3")->isVisible(); }, 1000);
            QTimer::singleShot(0, toolButton("mnuStop"),
                [this] { QTest::mouseClick(toolButton("mnuStop"), Qt::LeftButton); });
        }
        QCoreApplication::processEvents();
    };
    // Replying No to the stop question is expected to end the batch without writing anything.
    t.port.answers << Answer::No; // "Finish this file and Abort the rest?"
    action("mnuEncrypth")->trigger();

    EXPECT_TRUE(haltUsable);
    EXPECT_TRUE(protectLocked);
    EXPECT_TRUE(percentShown);
    EXPECT_FALSE(find<QLabel>("Label3")->isVisible());
    // Only the stop question is asked, and a single processing line shows that the small file
    // never started. The data folder is empty even of hidden files, and the large source survives.
    EXPECT_EQ(t.port.messageTexts(), QStringList{text::kFinishThisFile});
    EXPECT_TRUE(t.port.status.contains(text::kAbortedByUser));
    EXPECT_EQ(t.port.status.filter(text::kProcessing).size(), 1);
    EXPECT_TRUE(QDir(t.context.folders.data()).isEmpty());
    EXPECT_TRUE(QDir(t.context.folders.data()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_GT(*std::max_element(shownProgress.begin(), shownProgress.end()), 0);
    // Fewer than 100 yields shows that the halt took hold soon after the click, not after the
    // whole file.
    EXPECT_LT(engineYields, 100);
    EXPECT_FALSE(action("mnuStop")->isChecked());
    EXPECT_TRUE(QFile::exists(big));
}

TEST_F(MainWindowBatchTest, HaltOutsideARunChangesNothing)
{
    open();
    // Halt is off outside a run; triggering it anyway must neither set the stop option nor leave
    // the action checked.
    EXPECT_FALSE(action("mnuStop")->isEnabled()) << "nothing to halt";
    action("mnuStop")->trigger();
    EXPECT_FALSE(t.context.options.stop);
    EXPECT_FALSE(action("mnuStop")->isChecked());
}

TEST_F(MainWindowBatchTest, ViewModeWaitsForSaveAs)
{
    t.writeFile(QStringLiteral("/files/v/note.bin"), "view me");
    open();
    // With autoShow on, restoring is expected to show the content instead of writing to user data,
    // and Save becomes available.
    t.context.options.autoShow = true;
    window->showFolder(folder("/files/v"));
    selectEverything();
    typePassword("secret");
    action("mnuEncrypth")->trigger();
    window->showFolder(t.context.folders.data());
    selectEverything();
    EXPECT_FALSE(action("mnuSave")->isEnabled());
    action("mnuEncrypth")->trigger();
    ASSERT_TRUE(action("mnuSave")->isEnabled());
    EXPECT_TRUE(QDir(t.context.folders.udata()).isEmpty());
    EXPECT_EQ(t.port.shownContents, QList<QByteArray>{"view me"});

    // The chosen name has no extension; the saved file is expected to get ".bin".
    t.port.fileChoices << t.context.folders.udata() + QStringLiteral("/kept");
    action("mnuSave")->trigger();
    EXPECT_EQ(test::readAll(t.context.folders.udata() + QStringLiteral("/kept.bin")), QByteArray("view me"));
}

TEST_F(MainWindowBatchTest, KeyFileUnchecksOrOpensItsDialog)
{
    open();
    // With key-file mode off, the action opens the dialog and stays unchecked; with the mode on,
    // it switches the mode off and clears Check3_6.
    action("mnuKeyFile")->trigger();
    EXPECT_FALSE(action("mnuKeyFile")->isChecked());
    QWidget* dialog = window->findChild<QDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    dialog->hide();

    t.context.options.keyFile = true;
    action("mnuKeyFile")->trigger();
    EXPECT_FALSE(t.context.options.keyFile);
    EXPECT_FALSE(find<QCheckBox>("Check3_6")->isChecked());
}

TEST_F(MainWindowBatchTest, TheMemoLogCommandsAreBound)
{
    open();
    // Auto description sets the option and its checkbox and stores "Auto"; mnuDescriptor later
    // stores "Manual" and opens a dialog.
    action("mnuAutoDesc")->trigger();
    EXPECT_TRUE(t.context.options.autoDesc);
    EXPECT_TRUE(find<QCheckBox>("Check3_11")->isChecked());
    EXPECT_EQ(store(QStringLiteral("memolog")), QStringLiteral("Auto"));

    // The memo-log is written before each command so that delete, view and protect have a file to
    // act on. Protecting with a password yields memolog.pdb and relabels the action as its undo.
    t.writeFile(QStringLiteral("/memolog.txt"), "-- Orvin Plus --\r\n");
    action("mnuDeleteRcd")->trigger();
    EXPECT_FALSE(QFile::exists(t.home() + QStringLiteral("/memolog.txt")));

    t.writeFile(QStringLiteral("/memolog.txt"), "-- Orvin Plus --\r\n");
    action("mnuViewRcd")->trigger();
    EXPECT_EQ(t.port.shownPaths, QStringList{t.home() + QStringLiteral("/memolog.txt")});
    typePassword("secret");
    action("mnuProtectRcd")->trigger();
    EXPECT_TRUE(QFile::exists(t.home() + QStringLiteral("/memolog.pdb")));
    EXPECT_EQ(action("mnuProtectRcd")->text(), QStringLiteral("Unprotect Memo-log"));
    action("mnuDeleteRcd")->trigger();

    action("mnuDescriptor")->trigger();
    EXPECT_EQ(store(QStringLiteral("memolog")), QStringLiteral("Manual"));
    EXPECT_TRUE(window->findChild<QDialog*>() && window->findChild<QDialog*>()->isVisible());
}

// While a run goes, nothing it reads may change: the level its records name, the batch, the
// folder it refills at its end.
TEST_F(MainWindowBatchTest, TheRunLocksTheLevelTheHistoryMenusAndDrops)
{
    // Two 400-byte files to protect. A file and a folder outside the batch go into the recent-file
    // and path histories, so those menus have entries to trigger.
    for (const char* name : {"/files/lock/a.bin", "/files/lock/b.bin"})
        t.writeFile(QString::fromLatin1(name), QByteArray(400, 'x'));
    const QString outside = t.writeFile(QStringLiteral("/files/outside/z.bin"), "z");
    t.context.recentFiles.add(outside, t.context.recentFilesPath(), true);
    t.context.pathHistory.add(folder("/files/outside"), t.context.pathHistoryPath());
    open();
    action("mnuSqlvl0")->trigger(); // "Low"
    window->showFolder(folder("/files/lock"));
    selectEverything();
    typePassword("secret");

    bool tried = false;
    // Acts once, on the first yield with a file in the engine. Clicking the level label,
    // triggering every history entry and dropping an outside file must all leave the run's inputs
    // unchanged.
    t.port.onYield = [&] {
        if (!t.context.batch.fileInEngine || tried)
            return;
        tried = true;
        QTest::mouseClick(find<QLabel>("Label4"), Qt::LeftButton);
        for (const char* title : {"Recent &Files", "&Paths"}) {
            QMenu* history = menu(title);
            EXPECT_FALSE(history->menuAction()->isEnabled()) << title;
            // aboutToShow is emitted by hand so the disabled menu still fills in its entries, and
            // each entry is then triggered directly.
            Q_EMIT history->aboutToShow();
            for (QAction* item : history->actions())
                item->trigger();
        }
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(outside)});
        // Qt hands a drop only to the widget that took the drag's entry.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        EXPECT_FALSE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
        EXPECT_FALSE(t.context.batch.list.inBatch(outside));
    };
    action("mnuEncrypth")->trigger();

    EXPECT_TRUE(tried);
    EXPECT_EQ(t.context.settings.securityLevel, QStringLiteral("Low"));
    EXPECT_EQ(find<QLabel>("Label4")->text(), QStringLiteral("Low"));
    EXPECT_EQ(t.context.batch.list.folder(), folder("/files/lock"));
    // launched is expected to stay empty, so no history entry opened anything during the run.
    EXPECT_TRUE(launched.isEmpty());
    EXPECT_EQ(QDir(t.context.folders.data()).entryList(QDir::Files).size(), 2);
    // Once the run ends, the history menu and the level label are enabled again.
    EXPECT_TRUE(menu("Recent &Files")->menuAction()->isEnabled());
    EXPECT_TRUE(find<QLabel>("Label4")->isEnabled());
}

// The other ways to change what a run reads rest with the commands: the information box's
// Options, an open key-file dialog, Find; results handed back by a search window closed
// meanwhile join the batch once the run has ended. A viewer the run opened leaves "Close All
// Screens" on, though the run began without one.
TEST_F(MainWindowBatchTest, TheRunLocksOptionsTheKeyFileAndTheSearchAndKeepsWhatItOpened)
{
    for (const char* name : {"/files/lock/a.bin", "/files/lock/b.bin"})
        t.writeFile(QString::fromLatin1(name), QByteArray(400, 'x'));
    const QString outside = t.writeFile(QStringLiteral("/files/outside/z.txt"), "z");
    open();
    action("mnuSqlvl0")->trigger(); // "Low"
    window->showFolder(folder("/files/lock"));
    selectEverything();
    typePassword("secret");
    // The key-file dialog and the search window are opened before the run so they can be seen
    // disabled during it. Close All is off because no viewer is open yet.
    action("mnuKeyFile")->trigger();
    auto* keyFile = window->findChild<ui::KeyFileDialog*>();
    ASSERT_NE(keyFile, nullptr);
    auto* findButton = find<QWidget>("batchPane")->findChild<QPushButton*>(QStringLiteral("Command2"));
    findButton->click();
    auto* search = window->findChild<ui::SearchWindow*>();
    ASSERT_NE(search, nullptr);
    EXPECT_FALSE(action("mnuCloseAll")->isEnabled());

    bool tried = false;
    t.port.onYield = [&] {
        if (!t.context.batch.fileInEngine || tried)
            return;
        tried = true;
        EXPECT_FALSE(action("settingsscrn")->isEnabled());
        action("settingsscrn")->trigger();
        EXPECT_EQ(window->findChild<ui::OptionsDialog*>(), nullptr);
        EXPECT_FALSE(keyFile->isEnabled());
        EXPECT_FALSE(findButton->isEnabled());
        EXPECT_FALSE(search->isEnabled());
        // Results handed back mid-run stay out of the batch; after the run they are expected to be
        // its only entry.
        Q_EMIT search->takeSelected({outside});
        EXPECT_FALSE(t.context.batch.list.inBatch(outside));
        // A viewer opened during the run is expected to switch Close All on once the run ends; the
        // last line uses it to close that viewer.
        qtPort.showContent(outside, outside); // as a restore shows its content
    };
    action("mnuEncrypth")->trigger();

    ASSERT_TRUE(tried);
    EXPECT_EQ(QDir(t.context.folders.data()).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(action("settingsscrn")->isEnabled());
    EXPECT_TRUE(keyFile->isEnabled());
    EXPECT_TRUE(findButton->isEnabled());
    EXPECT_TRUE(search->isEnabled());
    EXPECT_EQ(t.context.batch.list.paths(), QStringList{outside});
    EXPECT_TRUE(action("mnuCloseAll")->isEnabled());
    action("mnuCloseAll")->trigger();
}

// Closing the window (or a termination signal, which closes it) during a run: the file in
// work is finished, the rest of the batch left, and the window closes when the run has ended.
TEST_F(MainWindowBatchTest, ACloseDuringARunClosesAfterTheFileInWork)
{
    for (const char* name : {"/files/close/a.bin", "/files/close/b.bin"})
        t.writeFile(QString::fromLatin1(name), QByteArray(400, 'x'));
    open();
    window->showFolder(folder("/files/close"));
    selectEverything();
    typePassword("secret");
    int refusedCloses = 0;
    // Each yield with a file in the engine tries to close the window, and every refusal is
    // counted.
    t.port.onYield = [&] {
        if (t.context.batch.fileInEngine)
            refusedCloses += window->close() ? 0 : 1;
    };
    action("mnuEncrypth")->trigger();

    // The test expects at least one refused close, one "closes after file" line, one processing
    // line, one protected file and a stored SafeClose of "1".
    EXPECT_GT(refusedCloses, 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(t.port.status.count(text::closesAfterFile(QStringLiteral("Orvin Plus"))), 1);
    EXPECT_EQ(t.port.status.filter(text::kProcessing).size(), 1);
    EXPECT_EQ(QDir(t.context.folders.data()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(store(QStringLiteral("SafeClose")), QStringLiteral("1"));
}

} // namespace
} // namespace orvin
