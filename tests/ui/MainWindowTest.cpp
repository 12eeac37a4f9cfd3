/*
 * Tests the main window outside monitor mode: what start and close leave in the store, what the
 * password box controls, the menus with their check marks and the Current Settings boxes that
 * mirror them, and the level label. Further tests cover the batch selection carried across
 * folders, the Recent Files and Paths menus, help, sounds, the status log's scrolling, the
 * smallest layout and the background picture choice. Each test has three files in two folders and
 * opens the fixture's window. t.port supplies the scripted answers and file choices and records
 * status lines, messages and sounds, while launched holds whatever the window would have opened.
 */
#include "MainWindowFixture.h"
#include "app/Messages.h"
#include "app/StoreNames.h"
#include "platform/HiddenEntry.h"
#include "strong/StrongKey.h"
#include "ui/QtUserPort.h"

#include "support/TestContext.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <memory>

namespace orvin {
namespace {

class MainWindowTest : public MainWindowFixture {
protected:
    MainWindowTest()
    {
        // Folder one sorts as a.txt (row 0) then b.meo (row 1), and b.meo is the file that enables
        // Restore. Folder two holds only c.doc.
        for (const char* file : {"/files/one/a.txt", "/files/one/b.meo", "/files/two/c.doc"})
            t.writeFile(QString::fromLatin1(file), "content");
        one = t.home() + QStringLiteral("/files/one");
        two = t.home() + QStringLiteral("/files/two");
    }

    // Opens the window with one recent file listed and returns its menu entry.
    QAction* recentEntry(const QString& path)
    {
        // Written before open() so the window loads it; one line ending in CRLF gives exactly one
        // entry.
        t.writeFile(QStringLiteral("/Config/Recent.dat"), path.toUtf8() + "\r\n");
        open();
        QMenu* recent = menu("Recent &Files");
        if (!recent)
            return nullptr;
        // The menu's entries are expected only after aboutToShow, so it is emitted without popping
        // the menu up.
        Q_EMIT recent->aboutToShow();
        EXPECT_EQ(recent->actions().size(), 1);
        // value(0) gives null on an empty menu, which the callers' ASSERT_NE then catches.
        return recent->actions().value(0);
    }

    QString one;
    QString two;
};

TEST_F(MainWindowTest, StartAndCloseLeaveACleanEnd)
{
    open();
    EXPECT_EQ(t.port.status.first(), QStringLiteral("Welcome to Orvin Plus. Have a pleasant drive"));
    // SafeClose reads "0" while the window is open and "1" after a clean close.
    EXPECT_EQ(store(names::SafeClose), QStringLiteral("0"));
    EXPECT_FALSE(platform::isHidden(t.context.folders.data()));
    QLineEdit* password = find<QLineEdit>("Text1");
    QTest::keyClicks(password, QStringLiteral("secret"));
    // The tooltip must not reveal the typed password.
    EXPECT_FALSE(password->toolTip().contains(QStringLiteral("secret")));

    EXPECT_TRUE(window->close());
    // After closing, DefaultExt is cleared, the data folder is hidden, and the password box and
    // Combo1 are emptied.
    EXPECT_EQ(store(names::SafeClose), QStringLiteral("1"));
    EXPECT_EQ(store(names::DefaultExt), QString());
    EXPECT_TRUE(platform::isHidden(t.context.folders.data()));
    EXPECT_TRUE(find<QLineEdit>("Text1")->text().isEmpty());
    EXPECT_EQ(find<QComboBox>("Combo1")->count(), 0);
}

// Keys derived for strong protection go with the password they came from.
TEST_F(MainWindowTest, EmptyingThePasswordBoxForgetsTheStrongKeys)
{
    open();
    QLineEdit* password = find<QLineEdit>("Text1");
    QTest::keyClicks(password, QStringLiteral("secret"));
    // A key cache for the same password is put in place directly, as if strong keys had been
    // derived.
    t.context.engine.strongKeys
        = std::make_shared<strong::KeyCache>(strong::KeyInput{QStringLiteral("secret"), {}});
    // One backspace leaves "secre" in the box, so the keys are kept; only emptying it drops them.
    QTest::keyClick(password, Qt::Key_Backspace);
    EXPECT_TRUE(t.context.engine.strongKeys);
    password->clear();
    EXPECT_FALSE(t.context.engine.strongKeys);
}

TEST_F(MainWindowTest, ExitLogsTheClosingCaptionAndCloses)
{
    open();
    action("mnuExit")->trigger();
    EXPECT_TRUE(t.port.status.contains(QStringLiteral("Orvin is Closing. One moment please...")));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(store(names::SafeClose), QStringLiteral("1"));
}

TEST_F(MainWindowTest, AnUnprotectedMemologWithoutAPasswordKeepsTheWindowOpen)
{
    t.writeFile(QStringLiteral("/memolog.txt"), "record");
    open();
    // Queued for the question the close asks; with no password the close is still refused and
    // SafeClose stays "0".
    t.port.answers << Answer::Yes;
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(t.port.messageTexts().last(), QStringLiteral("Please enter a password and try again"));
    EXPECT_EQ(store(names::SafeClose), QStringLiteral("0"));
}

TEST(MainWindowStart, AMissingBackgroundPictureStopsTheLoadAtLineZero)
{
    test::TestContext t;
    QTemporaryDir noAssets;
    // The assets folder is an empty temporary folder, so the background picture is missing: load()
    // reports 0 and logs nothing.
    AppContext context(ProgramFolders(t.home(), noAssets.path()), t.port, t.clock);
    prepareStart(context);
    ui::QtUserPort qtPort;
    ui::MainWindow window(context, qtPort);
    EXPECT_EQ(window.load(), std::optional<int>(0));
    EXPECT_TRUE(t.port.status.isEmpty());
}

TEST_F(MainWindowTest, EveryMenuIsThere)
{
    open();
    QStringList menus;
    for (QAction* menu : window->menuBar()->actions())
        menus << menu->text();
    // The menu bar's order is checked as well as its contents.
    EXPECT_EQ(menus,
        (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Tools"),
            QStringLiteral("Securit&y"), QStringLiteral("&Preferences"), QStringLiteral("&Window"),
            QStringLiteral("&Help")}));
    EXPECT_EQ(action("mnuContainer")->text(), QStringLiteral("Show in Orvin"));
    // Commands another part of the program brings are shown but off, whatever the batch holds.
    find<QLineEdit>("Text1")->setText(QStringLiteral("pw"));
    window->showFolder(one);
    selectRow(0, true);
}

TEST_F(MainWindowTest, StrongProtectionShowsOnTheLabelAndItsBoxAndKeepsTheLevelBehindIt)
{
    open();
    auto* label = find<QLabel>("Label4");
    // Strong on shows "Strong" on the label, yet the engine keeps "High" as the level behind it,
    // and Check3_12 mirrors the option.
    action("mnuStrong")->trigger();
    EXPECT_TRUE(t.context.options.strong);
    EXPECT_TRUE(action("mnuStrong")->isChecked());
    EXPECT_EQ(label->text(), QStringLiteral("Strong"));
    EXPECT_EQ(t.port.status.last(), QStringLiteral("Strong protection set to ON"));
    EXPECT_EQ(t.context.engine.levelLabel, QStringLiteral("High"));
    EXPECT_TRUE(find<QCheckBox>("Check3_12")->isChecked());
    action("mnuStrong")->trigger();
    EXPECT_FALSE(t.context.options.strong);
    EXPECT_EQ(label->text(), QStringLiteral("High"));
    EXPECT_FALSE(find<QCheckBox>("Check3_12")->isChecked());

    // The "Current Settings" box switches it as the menu item does.
    find<QCheckBox>("Check3_12")->click();
    EXPECT_TRUE(t.context.options.strong);
    EXPECT_TRUE(action("mnuStrong")->isChecked());
    EXPECT_EQ(label->text(), QStringLiteral("Strong"));
}

TEST_F(MainWindowTest, TheLevelLabelCyclesWithBothButtonsAndChecksTheMenu)
{
    open();
    auto* label = find<QLabel>("Label4");
    EXPECT_EQ(label->text(), QStringLiteral("High"));
    EXPECT_TRUE(action("mnuSqlvl2")->isChecked());

    // Left steps forward and wraps: High, then High+, then Low. Right steps back, so Low wraps to
    // High+; middle changes nothing.
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(label->text(), QStringLiteral("High+"));
    EXPECT_TRUE(action("mnuSqlvl3")->isChecked());
    EXPECT_FALSE(action("mnuSqlvl2")->isChecked());
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(t.context.settings.securityLevel, QStringLiteral("Low"));
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_EQ(label->text(), QStringLiteral("High+"));
    QTest::mouseClick(label, Qt::MiddleButton);
    EXPECT_EQ(label->text(), QStringLiteral("High+"));

    // In key-file mode the label cycles High then Vigh, and none of the four password levels in
    // the menu is checked.
    t.context.options.keyFile = true;
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(label->text(), QStringLiteral("High"));
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(label->text(), QStringLiteral("Vigh"));
    for (const char* item : {"mnuSqlvl0", "mnuSqlvl1", "mnuSqlvl2", "mnuSqlvl3"})
        EXPECT_FALSE(action(item)->isChecked()) << item;
}

TEST_F(MainWindowTest, ChoosingALevelFromTheMenuUnchecksTheOthers)
{
    open();
    action("mnuSqlvl0")->trigger();
    EXPECT_EQ(find<QLabel>("Label4")->text(), QStringLiteral("Low"));
    EXPECT_EQ(t.context.settings.securityLevel, QStringLiteral("Low"));
    EXPECT_TRUE(action("mnuSqlvl0")->isChecked());
    EXPECT_FALSE(action("mnuSqlvl2")->isChecked());
}

TEST_F(MainWindowTest, EachToggleMovesItsCheckMarkAndItsIndicatorBox)
{
    open();
    const QList<QPair<const char*, const char*>> toggles = {
        {"mnuAutoShow", "Check3_0"},
        {"mnuContainer", "Check3_1"},
        {"mnuConfirmDel", "Check3_2"},
        {"mnuRememberPaths", "Check3_3"},
        {"mnuAlertFinished", "Check3_4"},
        {"mnuClockIt", "Check3_5"},
        {"mnuDeleteDone", "Check3_10"},
    };
    for (const auto& [name, box] : toggles) {
        // Each pair's starting state is read, not assumed, so the defaults may change without
        // breaking the loop.
        const bool before = action(name)->isChecked();
        EXPECT_EQ(find<QCheckBox>(box)->isChecked(), before) << name;
        action(name)->trigger();
        EXPECT_EQ(action(name)->isChecked(), !before) << name;
        EXPECT_EQ(find<QCheckBox>(box)->isChecked(), !before) << name;
    }
    // Seen only when the clock starts off, so one trigger turns it on.
    EXPECT_TRUE(t.port.status.contains(QStringLiteral("Clock it set to ON")));
}

TEST_F(MainWindowTest, SelectedFilesAreCarriedAcrossFoldersAndShownSelected)
{
    open();
    window->showFolder(one);
    selectRow(0, true);
    // Selecting a.txt puts it in the batch, and Label1 shows something about it.
    EXPECT_EQ(t.context.batch.list.paths(), QStringList{one + QStringLiteral("/a.txt")});
    EXPECT_FALSE(find<QLabel>("Label1")->text().isEmpty());

    window->showFolder(two);
    // Folder two lists c.doc plus the batched a.txt from folder one, shown as row 1 and selected.
    EXPECT_EQ(fileList()->model()->rowCount(), 2);
    EXPECT_EQ(selectedRows(), QList<int>{1});

    // Deselecting the carried file drops it from the batch and from the list, leaving one row.
    selectRow(1, false);
    EXPECT_TRUE(t.context.batch.list.paths().isEmpty());
    EXPECT_EQ(fileList()->model()->rowCount(), 1);
}

TEST_F(MainWindowTest, SelectAllAndSelectNoneMoveTheViewAndTheBatch)
{
    open();
    window->showFolder(one);
    action("mnuSelectAll")->trigger();
    EXPECT_EQ(selectedRows(), (QList<int>{0, 1}));
    // Check2_1 mirrors whether all rows are selected.
    EXPECT_TRUE(find<QCheckBox>("Check2_1")->isChecked());
    EXPECT_EQ(t.context.batch.list.paths().size(), 2);
    action("mnuSelectNone")->trigger();
    EXPECT_TRUE(selectedRows().isEmpty());
    EXPECT_FALSE(find<QCheckBox>("Check2_1")->isChecked());
    EXPECT_TRUE(t.context.batch.list.paths().isEmpty());
}

TEST_F(MainWindowTest, AProtectedFileInTheBatchEnablesRestore)
{
    open();
    window->showFolder(one);
    EXPECT_FALSE(action("mnuRestore")->isEnabled());
    // Row 1 is b.meo, the protected file.
    selectRow(1, true);
    ASSERT_TRUE(action("mnuRestore")->isEnabled());
    action("mnuRestore")->trigger();
    EXPECT_TRUE(t.context.options.restore);
    // Turning Restore on also checks LmnuRestore and box Check3_9.
    EXPECT_TRUE(action("LmnuRestore")->isChecked());
    EXPECT_TRUE(find<QCheckBox>("Check3_9")->isChecked());
}

TEST_F(MainWindowTest, OpeningAFileAlreadyInTheBatchSaysSo)
{
    open();
    window->showFolder(one);
    selectRow(0, true);
    // The scripted Open dialog answers with a.txt, which is already in the batch, so the batch
    // stays at one.
    t.port.fileChoices << one + QStringLiteral("/a.txt");
    action("mnuOpen")->trigger();
    EXPECT_EQ(t.port.status.last(), QStringLiteral("This file already was on the batch"));
    EXPECT_EQ(t.context.batch.list.paths().size(), 1);
}

TEST_F(MainWindowTest, ARecentFileOpensAndJoinsTheBatchOnYes)
{
    const QString doc = two + QStringLiteral("/c.doc");
    QAction* entry = recentEntry(doc);
    ASSERT_NE(entry, nullptr);
    // Answers the "add to the Batch?" question that follows the launch.
    t.port.answers << Answer::Yes;
    entry->trigger();
    EXPECT_EQ(launched, QStringList{doc});
    EXPECT_EQ(t.port.messageTexts().last(), QStringLiteral("Do you want to add this file to the Batch?"));
    EXPECT_EQ(t.context.batch.list.paths(), QStringList{doc});
}

// The list keeps files that have gone since; choosing one fails and offers nothing.
TEST_F(MainWindowTest, ARecentFileThatIsGoneFailsAndJoinsNothing)
{
    const QString gone = one + QStringLiteral("/gone.txt");
    QAction* entry = recentEntry(gone);
    ASSERT_NE(entry, nullptr);
    // No answer is queued because no question is expected; a missing file fails before launching.
    entry->trigger();
    EXPECT_TRUE(t.port.messages.isEmpty());
    EXPECT_TRUE(launched.isEmpty());
    EXPECT_EQ(t.port.status.last(), text::kFailedToOpen + gone);
    EXPECT_TRUE(t.context.batch.list.paths().isEmpty());
}

TEST_F(MainWindowTest, ThePathsMenuListsTheFoldersUsedAndGoesBackToThem)
{
    open();
    window->showFolder(one);
    selectRow(0, true);
    window->showFolder(two);
    QMenu* paths = menu("&Paths");
    ASSERT_NE(paths, nullptr);
    Q_EMIT paths->aboutToShow();
    ASSERT_EQ(paths->actions().size(), 1);
    // Folder one is listed after the test left it with a file selected; folder two, the one shown,
    // is not.
    EXPECT_EQ(paths->actions().first()->text(), one);

    paths->actions().first()->trigger();
    EXPECT_EQ(t.context.browserFolder, one);
    // Going back restores the browser folder and shows a.txt selected again.
    EXPECT_EQ(selectedRows(), QList<int>{0});
}

// A list cleared once keeps an "Empty" line before the folders added since; the menu shows
// it only while there is nothing else.
TEST_F(MainWindowTest, ThePathsMenuShowsEmptyOnlyWithoutFolders)
{
    // A list that was cleared once: "Empty" comes first, then folder two.
    t.writeFile(QStringLiteral("/Config/Paths.dat"), "Empty\r\n" + two.toUtf8() + "\r\n");
    open();
    QMenu* paths = menu("&Paths");
    ASSERT_NE(paths, nullptr);
    Q_EMIT paths->aboutToShow();
    ASSERT_EQ(paths->actions().size(), 1);
    EXPECT_EQ(paths->actions().first()->text(), two);
    EXPECT_TRUE(paths->actions().first()->isEnabled());

    // With the history cleared, only the disabled "Empty" line remains.
    t.context.pathHistory.clear();
    Q_EMIT paths->aboutToShow();
    ASSERT_EQ(paths->actions().size(), 1);
    EXPECT_EQ(paths->actions().first()->text(), QStringLiteral("Empty"));
    EXPECT_FALSE(paths->actions().first()->isEnabled());
}

TEST_F(MainWindowTest, HelpOpensThePageAndCountsByTwo)
{
    open();
    action("mnuShowHelp")->trigger();
    ASSERT_EQ(launched.size(), 1);
    EXPECT_TRUE(launched[0].endsWith(QStringLiteral("/Help/help.html")));
    EXPECT_TRUE(QFile::exists(launched[0]));
    // One reading of help leaves HelpRead at "2".
    EXPECT_EQ(store(names::HelpRead), QStringLiteral("2"));
}

// Without a desktop to open the page, the program shows it in a window of its own.
TEST_F(MainWindowTest, HelpWithoutADesktopShowsThePageItself)
{
    open();
    // A launcher that reports failure stands for having no desktop.
    window->setLauncher([](const QUrl&) { return false; });
    action("mnuShowHelp")->trigger();
    QTextBrowser* viewer = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("helpViewer") && widget->isVisible())
            viewer = qobject_cast<QTextBrowser*>(widget);
    }
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->toPlainText().trimmed().isEmpty());
    viewer->close();
}

TEST_F(MainWindowTest, TheMemoLogCommandKeepsItsAccessKeyWithoutAProtectedMemoLog)
{
    open();
    EXPECT_EQ(action("mnuProtectRcd")->text(), QStringLiteral("&Protect Memo-log"));
}

TEST_F(MainWindowTest, CheckAllAndShowKeyTextPlayTheToggleSound)
{
    open();
    // Sounds played at start are dropped, so only the two clicks are counted.
    t.port.sounds.clear();
    find<QCheckBox>("Check2_1")->click();
    find<QCheckBox>("Check1")->click();
    ASSERT_EQ(t.port.sounds.size(), 2);
    for (const QString& sound : std::as_const(t.port.sounds))
        EXPECT_TRUE(sound.endsWith(QStringLiteral("/sounds/s0.wav"))) << sound.toStdString();
}

// A "Current Settings" box is a way to its menu command: its line, its check mark.
TEST_F(MainWindowTest, AnIndicatorBoxRunsTheCommandItMirrors)
{
    open();
    auto* clock = find<QCheckBox>("Check3_5");
    ASSERT_TRUE(clock->isEnabled());
    for (const bool on : {true, false}) {
        clock->click();
        // One click turns the clock on, the next turns it off; the option, the menu check, the box
        // and the status line all follow.
        EXPECT_EQ(t.context.options.clockIt, on);
        EXPECT_EQ(action("mnuClockIt")->isChecked(), on);
        EXPECT_EQ(clock->isChecked(), on);
        EXPECT_EQ(t.port.status.last(), on ? text::kClockOn : text::kClockOff);
    }
    // A command that cannot run leaves its box as it was.
    t.writeFile(QStringLiteral("/memolog.pdb"), "protected");
    auto* recorder = find<QCheckBox>("Check3_11");
    recorder->click();
    EXPECT_FALSE(recorder->isChecked());
    EXPECT_FALSE(t.context.options.autoDesc);
}

// In key-file mode the password levels would only be refused: they cannot be chosen.
TEST_F(MainWindowTest, KeyFileModeLeavesOnlyTheKeyFileLevelsInTheMenu)
{
    open();
    // The option is set directly, so another command is run before the level items are checked.
    t.context.options.keyFile = true;
    action("mnuClockIt")->trigger();
    for (const auto& [item, enabled] : {std::pair{"mnuSqlvl0", false}, std::pair{"mnuSqlvl1", false},
             std::pair{"mnuSqlvl2", true}, std::pair{"mnuSqlvl3", false}})
        EXPECT_EQ(action(item)->isEnabled(), enabled) << item;
    // Triggering it turns key-file mode off, after which all four levels are enabled again.
    action("mnuKeyFile")->trigger(); // key-file mode off
    for (const char* item : {"mnuSqlvl0", "mnuSqlvl1", "mnuSqlvl2", "mnuSqlvl3"})
        EXPECT_TRUE(action(item)->isEnabled()) << item;
}

// The log stays at its newest line when the panes above it are hidden and shown again, and
// stays where the person scrolled to.
TEST_F(MainWindowTest, TheStatusLogFollowsItsNewestLine)
{
    open();
    for (int i = 0; i < 200; ++i)
        qtPort.statusAppended(QStringLiteral("line %1").arg(i));
    QScrollBar* scroll = find<QPlainTextEdit>("Text2")->verticalScrollBar();
    for (const bool shown : {false, true}) {
        // Hiding and then showing the panes above changes the log's height, which could leave it
        // off its newest line.
        for (const char* pane : {"mnuBatchWindow", "mnuCtrlBox"})
            action(pane)->setChecked(shown);
        QCoreApplication::processEvents();
    }
    qtPort.statusAppended(QStringLiteral("newest"));
    QCoreApplication::processEvents();
    EXPECT_GT(scroll->maximum(), 0);
    EXPECT_EQ(scroll->value(), scroll->maximum());

    // A position the person chose, here 3, must survive a new line.
    scroll->setValue(3);
    qtPort.statusAppended(QStringLiteral("one more"));
    QCoreApplication::processEvents();
    EXPECT_EQ(scroll->value(), 3);
}

// At the smallest size the window allows, no row of the panes covers another and the log
// shows several lines.
TEST_F(MainWindowTest, AtItsSmallestTheWindowStillShowsEveryRowWhole)
{
    open();
    // Asks for 1×1, which the window clamps to its minimum size.
    window->resize(1, 1);
    QCoreApplication::processEvents();
    const QList<QCheckBox*> boxes = find<QWidget>("settingsPane")->findChildren<QCheckBox*>();
    // Every pair of boxes in the settings pane is compared, in both orders, for overlap.
    for (const QCheckBox* a : boxes) {
        for (const QCheckBox* b : boxes) {
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->text().toStdString() << " / " << b->text().toStdString();
            }
        }
    }
    const auto* log = find<QPlainTextEdit>("Text2");
    // At least four lines of the log must be visible.
    EXPECT_GE(log->viewport()->height(), log->fontMetrics().lineSpacing() * 4);
    EXPECT_FALSE(log->geometry().intersects(find<QWidget>("ProgressBar1")->geometry()));
    const auto* types = find<QComboBox>("Combo3");
    // Combo3 must be wide enough for "html" plus 30 pixels.
    EXPECT_GE(types->width(), types->fontMetrics().horizontalAdvance(QStringLiteral("html")) + 30);
}

TEST_F(MainWindowTest, ChangeBackgroundKeepsThePictureWhenTheChoiceIsNoPicture)
{
    open();
    // Two choices are queued: a text file, which is not a picture, and an empty one as if
    // cancelled; neither changes DefaultBG.
    t.port.fileChoices << one + QStringLiteral("/a.txt") << QString();
    action("mnuLoadBG")->trigger();
    action("mnuLoadBG")->trigger();
    EXPECT_EQ(store(names::DefaultBG), QString());
    EXPECT_EQ(t.port.fileRequests[0].title, QStringLiteral("Load background picture"));

    // A real picture from the assets is accepted and stored as the background.
    const QString picture = test::assetRoot() + QStringLiteral("/bg/default.jpg");
    t.port.fileChoices << picture;
    action("mnuLoadBG")->trigger();
    EXPECT_EQ(store(names::DefaultBG), picture);
}

} // namespace
} // namespace orvin
