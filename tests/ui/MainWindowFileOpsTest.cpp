/*
 * Tests the main window's file commands on three small files in a browsed folder: copy, move,
 * delete, the share format, the pane toggles, flush and properties. SetUp writes a.txt, b.txt and
 * c.txt, opens the window and shows the folder, and the tests take rows 0, 1 and 2 to be those
 * files in that order. Selecting rows fills the batch, and the checks follow how commands turn on
 * and off as it changes. click goes through an action's toolbar widget, so it also covers the
 * toolbar's wiring.
 */
#include "MainWindowFixture.h"
#include "app/Messages.h"
#include "ui/DocumentViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

namespace orvin {
namespace {

// Three files in "/files/mine", shown in the browser.
class MainWindowFileOpsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // Each file holds its own name, so a later read shows which copy ended up where.
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            t.writeFile(QStringLiteral("/files/mine/") + QString::fromLatin1(name), name);
        open();
        window->showFolder(mine());
    }
    QString mine() const { return t.home() + QStringLiteral("/files/mine"); }
    QString path(const char* name) const { return mine() + u'/' + QString::fromLatin1(name); }
    QWidget* toolButton(const char* actionName) const
    {
        return find<QToolBar>("Toolbar2")->widgetForAction(action(actionName));
    }
    // Presses the action's toolbar widget with the mouse instead of calling trigger, so the
    // toolbar path, including its sound, is exercised.
    void click(const char* actionName) { QTest::mouseClick(toolButton(actionName), Qt::LeftButton); }
};

TEST_F(MainWindowFileOpsTest, TheSelectionCommandsFollowTheBatch)
{
    // With nothing selected, all five selection commands are off. A single selection turns them
    // on, with no password typed.
    for (const char* name : {"mnuCopy", "mnuMove", "mnuDelete", "mnuISF", "LmnuISF"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    EXPECT_FALSE(toolButton("mnuDelete")->isEnabled());
    selectRow(1, true);
    // The share format needs no password.
    for (const char* name : {"mnuCopy", "mnuMove", "mnuDelete", "mnuISF", "LmnuISF"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    EXPECT_TRUE(toolButton("mnuDelete")->isEnabled());
    // Another drive: the selected file is carried along and can still be copied or deleted.
    auto* drives = find<QComboBox>("Drive1");
    ASSERT_GT(drives->count(), 0);
    // Activating the first drive changes the browsed place, yet the batch must still hold b.txt,
    // with copy and delete still enabled.
    Q_EMIT drives->activated(0);
    ASSERT_EQ(t.context.batch.list.paths(), QStringList{path("b.txt")});
    for (const char* name : {"mnuCopy", "mnuDelete"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    window->showFolder(mine());
    // Back in the folder, deselecting row 1 empties the batch, so delete goes off.
    selectRow(1, false);
    EXPECT_FALSE(action("mnuDelete")->isEnabled());
}

TEST_F(MainWindowFileOpsTest, ACopyToATakenNameAnsweredNoKeepsTheFileSelected)
{
    // A b.txt already in user data: answering No keeps the old content, keeps row 1 selected and
    // logs that it was not moved.
    t.writeFile(QStringLiteral("/UData/b.txt"), "old");
    selectRow(1, true);
    t.port.answers << Answer::No;
    action("mnuCopy")->trigger();
    EXPECT_EQ(test::readAll(t.context.folders.udata() + QStringLiteral("/b.txt")), QByteArray("old"));
    EXPECT_EQ(selectedRows(), QList<int>{1});
    EXPECT_TRUE(t.port.status.contains(QStringLiteral("b.txt") + text::kNotMoved));
    EXPECT_TRUE(action("mnuCopy")->isEnabled());

    // Answering Yes lets the move overwrite it: the source is gone, the list drops to two rows and
    // the batch empties.
    t.port.answers << Answer::Yes;
    action("mnuMove")->trigger();
    EXPECT_EQ(test::readAll(t.context.folders.udata() + QStringLiteral("/b.txt")), QByteArray("b.txt"));
    EXPECT_FALSE(QFile::exists(path("b.txt")));
    EXPECT_EQ(fileList()->model()->rowCount(), 2);
    EXPECT_TRUE(selectedRows().isEmpty());
    EXPECT_FALSE(action("mnuMove")->isEnabled());
}

// What shows selected is the batch: copied files are deselected and out of it. A deleted file
// takes its viewer with it.
TEST_F(MainWindowFileOpsTest, ACopiedFileLeavesTheBatchAndADeletedOneItsViewer)
{
    selectRow(0, true);
    selectRow(1, true);
    action("mnuCopy")->trigger();
    EXPECT_TRUE(selectedRows().isEmpty());
    EXPECT_TRUE(t.context.batch.list.paths().isEmpty());
    EXPECT_FALSE(action("mnuCopy")->isEnabled());

    // Counts the visible document viewers among top-level widgets.
    const auto viewers = [] {
        int shown = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            shown += qobject_cast<ui::DocumentViewer*>(widget) && widget->isVisible() ? 1 : 0;
        return shown;
    };
    // With container and autoShow on, selecting c.txt opens one viewer; deleting it without
    // confirmation must close that viewer too.
    t.context.options.container = true;
    t.context.options.autoShow = true;
    selectRow(2, true);
    ASSERT_EQ(viewers(), 1);
    t.context.options.confirmDelete = false;
    action("mnuDelete")->trigger();
    EXPECT_FALSE(QFile::exists(path("c.txt")));
    EXPECT_EQ(viewers(), 0);
}

// The toolbar's click sound comes before its command, whose effect is already on screen after.
TEST_F(MainWindowFileOpsTest, TheToolbarDeletesWithTheSoundFirst)
{
    selectRow(0, true);
    selectRow(2, true);
    t.context.options.confirmDelete = true;
    // One answer per file: Yes deletes a.txt and No keeps c.txt. With a.txt gone the list has two
    // rows, so c.txt stays selected as row 1.
    t.port.answers << Answer::Yes << Answer::No;
    t.port.sounds.clear();
    click("mnuDelete");
    // The click first, then the deletion's own sound.
    ASSERT_EQ(t.port.sounds.size(), 2);
    // s0 from the toolbar click must come before s3 from the deletion.
    EXPECT_TRUE(t.port.sounds[0].endsWith(QStringLiteral("/sounds/s0.wav")));
    EXPECT_TRUE(t.port.sounds[1].endsWith(QStringLiteral("/sounds/s3.wav")));
    EXPECT_FALSE(QFile::exists(path("a.txt")));
    EXPECT_TRUE(QFile::exists(path("c.txt")));
    EXPECT_EQ(selectedRows(), QList<int>{1});
    EXPECT_TRUE(t.port.status.contains(text::deleted(path("a.txt"))));
}

// Each pane command, from the menu or the toolbar, keeps the pane, its check mark and its
// button together.
TEST_F(MainWindowFileOpsTest, PaneCommandsKeepPaneMenuAndButtonInStep)
{
    // Each case gives an action, its pane's object name and whether the action has a toolbar
    // button. Cases without a button are triggered from the menu.
    struct Case {
        const char* action;
        const char* pane;
        bool onToolbar;
    };
    for (const Case& row : {Case{"mnuMyComputer", "browserPane", true},
             Case{"mnuBatchWindow", "batchPane", false}, Case{"mnuCtrlBox", "settingsPane", true}}) {
        SCOPED_TRACE(row.action);
        QWidget* pane = find<QWidget>(row.pane);
        const auto button = [&] { return qobject_cast<QAbstractButton*>(toolButton(row.action)); };
        // The first pass expects the pane hidden and the second expects it shown again, with the
        // check mark and button following each time.
        for (const bool shown : {false, true}) {
            if (row.onToolbar)
                click(row.action);
            else
                action(row.action)->trigger();
            EXPECT_EQ(pane->isVisible(), shown);
            EXPECT_EQ(action(row.action)->isChecked(), shown);
            if (row.onToolbar) {
                EXPECT_EQ(button()->isChecked(), shown);
            }
        }
    }
}

TEST_F(MainWindowFileOpsTest, ShareFormatNeedsNoPasswordAndPutsTheLevelAndKeyFileBack)
{
    // Key-file mode and a level of "Uigh" are set before the share run. Afterwards the label still
    // reads "Uigh" while key-file mode is off.
    t.context.options.keyFile = true;
    t.context.engine.keyFilePath = path("a.txt");
    t.context.engine.keyLength = 5;
    t.context.settings.securityLevel = QStringLiteral("Uigh");
    selectRow(0, true);
    selectRow(2, true);
    ASSERT_TRUE(action("LmnuISF")->isEnabled());
    bool haltOffWhileRunning = true; // the share format cannot be halted
    // Records whether Halt stayed off on every yield; a yield count above zero shows that the hook
    // actually ran.
    t.port.onYield
        = [&] { haltOffWhileRunning = haltOffWhileRunning && !toolButton("mnuStop")->isEnabled(); };
    action("LmnuISF")->trigger();
    EXPECT_TRUE(haltOffWhileRunning);
    EXPECT_GT(t.port.yields, 0);
    EXPECT_FALSE(action("mnuStop")->isEnabled()) << "nothing to halt once it has ended";
    // Two selected files give two .aes outputs in the data folder.
    EXPECT_EQ(QDir(t.context.folders.data()).entryList({QStringLiteral("*.aes")}, QDir::Files).size(), 2);
    EXPECT_EQ(find<QLabel>("Label4")->text(), QStringLiteral("Uigh"));
    EXPECT_FALSE(action("mnuKeyFile")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("Check3_6")->isChecked());
    EXPECT_TRUE(selectedRows().isEmpty());
    EXPECT_FALSE(action("mnuISF")->isEnabled());
    EXPECT_TRUE(toolButton("mnuMyComputer")->isEnabled());
    EXPECT_EQ(t.port.status.last(), text::kBatchDone);
}

TEST_F(MainWindowFileOpsTest, FlushMemoryKeepsThePasswordAndSwitchesTheModesOff)
{
    // Sets the password, turns restore and key-file mode on, and shows a dialog that deletes
    // itself on close, so the flush has something to undo.
    find<QLineEdit>("Text1")->setText(QStringLiteral("secret"));
    selectRow(0, true);
    action("mnuRestore")->trigger();
    t.context.options.keyFile = true;
    auto* viewer = new QDialog;
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();
    // The QPointer turns null once the dialog is deleted; processEvents lets that deferred
    // deletion happen before the check.
    QPointer<QDialog> watched(viewer);

    action("mnuFlush")->trigger();

    EXPECT_EQ(find<QLineEdit>("Text1")->text(), QStringLiteral("secret"));
    EXPECT_FALSE(action("mnuRestore")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("Check3_9")->isChecked());
    EXPECT_FALSE(action("mnuKeyFile")->isChecked());
    EXPECT_TRUE(selectedRows().isEmpty());
    EXPECT_FALSE(action("mnuDelete")->isEnabled());
    EXPECT_FALSE(action("mnuSave")->isEnabled());
    QCoreApplication::processEvents();
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(t.port.status.last(), text::kBuffersCleared);
}

TEST_F(MainWindowFileOpsTest, PropertiesShowTheRowUnderThePointer)
{
    // Row 2 is made current without being selected, and the one properties message must start with
    // c.txt's path.
    fileList()->setCurrentIndex(fileList()->model()->index(2, 0));
    action("LmnuProperties")->trigger();
    ASSERT_EQ(t.port.messages.size(), 1);
    EXPECT_EQ(t.port.messages.first().title, text::kPropertiesTitle);
    EXPECT_TRUE(t.port.messages.first().text.startsWith(QStringLiteral("Path:         ") + path("c.txt")));
}

TEST_F(MainWindowFileOpsTest, DescribeOpensTheContentDescriptionWindow)
{
    click("tbDescribe");
    QWidget* dialog = nullptr;
    // Finds the descriptor window by class name among visible top-level widgets; opening it must
    // raise no message.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("orvin::ui::DescriptorDialog") && top->isVisible())
            dialog = top;
    }
    EXPECT_NE(dialog, nullptr);
    EXPECT_TRUE(t.port.messages.isEmpty());
}

} // namespace
} // namespace orvin
