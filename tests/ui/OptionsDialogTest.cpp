/*
 * Drives the preferences dialog and the info box through the main window's menu actions, and
 * checks what they show, what they store and what they leave alone. Each fixture first opens the
 * main window with open(), then triggers a menu action and finds the new dialog as a child of the
 * window by its type. Widgets inside the dialog are looked up by object name, and a missing widget
 * is reported by its name. Results are read back from the store file, the settings file, the
 * context's settings, and the sounds and messages the port records.
 */
#include "ui/OptionsDialog.h"
#include "MainWindowFixture.h"
#include "app/StoreNames.h"
#include "ui/InfoBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace orvin {
namespace {

class OptionsDialogTest : public MainWindowFixture {
protected:
    OptionsDialogTest()
    {
        // Update registers the file type; it goes into the test's own data folder.
        savedDataHome = qgetenv("XDG_DATA_HOME");
        // The variable is set for the whole life of the fixture, so every test in this class
        // writes under the test home.
        qputenv("XDG_DATA_HOME", QFile::encodeName(t.home() + QStringLiteral("/share")));
    }
    // Put back in the destructor, so later tests in the same process see the environment as it was
    // before this fixture.
    ~OptionsDialogTest() override { qputenv("XDG_DATA_HOME", savedDataHome); }

    // Records a failure but returns null rather than aborting, because ASSERT cannot be used in a
    // function that returns a value. A test body that must not go on adds its own ASSERT_NE.
    ui::OptionsDialog* openOptions()
    {
        action("mnuSettings")->trigger();
        auto* dialog = window->findChild<ui::OptionsDialog*>();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // The same non-aborting lookup, for a named widget inside the dialog. The name is streamed
    // into the failure message, so a renamed widget shows which one went missing.
    template <typename T> T* in(QWidget* dialog, const char* name)
    {
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The value of XDG_DATA_HOME from before the constructor changed it.
    QByteArray savedDataHome;
};

TEST_F(OptionsDialogTest, OpensOnTheFiveTabsWithTheFirstStartValues)
{
    open();
    ui::OptionsDialog* dialog = openOptions();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Orvin - Preferences"));
    auto* tabs = dialog->findChild<QTabWidget*>();
    QStringList captions;
    // Captions are gathered in tab order, so the comparison also checks the order of the five
    // tabs.
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions,
        QStringList({QStringLiteral("Start in Folder"), QStringLiteral("Program Security"),
            QStringLiteral("Data Security"), QStringLiteral("File Security"), QStringLiteral("Shell")}));
    // The values a first start shows: "meo" in Combo1, "High" in Combo2, 0 in Text2, and the first
    // option of group 1 checked.
    EXPECT_EQ(in<QComboBox>(dialog, "Combo1")->currentText(), QStringLiteral("meo"));
    EXPECT_EQ(in<QComboBox>(dialog, "Combo2")->currentText(), QStringLiteral("High"));
    EXPECT_EQ(in<QLineEdit>(dialog, "Text2")->text(), QStringLiteral("0"));
    EXPECT_TRUE(in<QRadioButton>(dialog, "Option1_0")->isChecked());
}

TEST_F(OptionsDialogTest, FieldRulesApplyAtOnce)
{
    open();
    ui::OptionsDialog* dialog = openOptions();
    auto* fileName = in<QLineEdit>(dialog, "Text4");
    // Clicking Check2 twice turns Text4 off and on again, which shows the rule runs on each change
    // and not only when the dialog opens.
    in<QCheckBox>(dialog, "Check2")->click();
    EXPECT_FALSE(fileName->isEnabled()) << "Preserve Filename greys out the File Name box";
    in<QCheckBox>(dialog, "Check2")->click();
    EXPECT_TRUE(fileName->isEnabled());

    auto* idle = in<QLineEdit>(dialog, "Text2");
    idle->clear();
    // Typed key by key, so the box handles the input as a user would give it. Typing "-5" into the
    // cleared box leaves "0".
    QTest::keyClicks(idle, QStringLiteral("-5"));
    EXPECT_EQ(idle->text(), QStringLiteral("0"));

    // Emptied first, so only the two clicks below are counted.
    t.port.sounds.clear();
    in<QCheckBox>(dialog, "Check1_0")->click();
    in<QRadioButton>(dialog, "Option1_1")->click();
    EXPECT_EQ(t.port.sounds.size(), 2) << "check boxes and options play the toggle sound";
    // The first recorded sound path ends in s0.wav.
    EXPECT_TRUE(t.port.sounds.first().endsWith(QStringLiteral("/sounds/s0.wav")));
}

TEST_F(OptionsDialogTest, UpdateStoresClosesAndTheMainWindowShowsTheLevel)
{
    open();
    // The dialog deletes itself once closed.
    QPointer<ui::OptionsDialog> dialog = openOptions();
    in<QComboBox>(dialog, "Combo2")->setCurrentText(QStringLiteral("Med"));
    in<QRadioButton>(dialog, "Option1_1")->click();
    in<QLineEdit>(dialog, "Text2")->setText(QStringLiteral("7"));
    in<QCheckBox>(dialog, "Check4_0")->setChecked(false);
    in<QPushButton>(dialog, "Command1")->click();
    // Lets the event loop run any deferred close or deletion before the checks.
    QTest::qWait(10);

    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    // Label4 on the main window now shows the level picked in Combo2.
    EXPECT_EQ(find<QLabel>("Label4")->text(), QStringLiteral("Med"));
    EXPECT_EQ(t.context.settings.disguiseTimer, 7);
    // Option1_1 is stored as the method "Exit". The idle value 7 lands both in the context's
    // settings and as an "Exit=7" line with CRLF endings in the settings file.
    EXPECT_EQ(store(names::DisguiseMethod), QStringLiteral("Exit"));
    EXPECT_EQ(store(names::RegIcon), QStringLiteral("False"));
    EXPECT_TRUE(test::readAll(t.context.settingsFilePath()).contains("\r\nExit=7\r\n"));
}

TEST_F(OptionsDialogTest, ARefusedExtensionKeepsTheDialogOpenAndStoresNothing)
{
    open();
    ui::OptionsDialog* dialog = openOptions();
    // A byte snapshot of the store file, compared after the refused Update to show that nothing
    // was written.
    const QByteArray before = test::readAll(t.context.store.filePath());
    in<QComboBox>(dialog, "Combo1")->setCurrentText(QStringLiteral("../x"));
    in<QPushButton>(dialog, "Command1")->click();
    EXPECT_TRUE(dialog->isVisible());
    // Exactly one message is shown for the refused value "../x".
    EXPECT_EQ(t.port.messages.size(), 1);
    EXPECT_EQ(test::readAll(t.context.store.filePath()), before);
}

TEST_F(OptionsDialogTest, CancelWritesNothing)
{
    open();
    ui::OptionsDialog* dialog = openOptions();
    const QByteArray before = test::readAll(t.context.store.filePath());
    in<QLineEdit>(dialog, "Text2")->setText(QStringLiteral("9"));
    in<QPushButton>(dialog, "Command2")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(test::readAll(t.context.store.filePath()), before);
    // The typed 9 is dropped, and the setting keeps its first-start value of 0.
    EXPECT_EQ(t.context.settings.disguiseTimer, 0);
}

TEST_F(OptionsDialogTest, BrowsePutsTheChosenFolderIntoTheStartInBox)
{
    open();
    ui::OptionsDialog* dialog = openOptions();
    QString offered;
    // Replaces the folder dialog with a lambda that records the folder it was offered and answers
    // with the test home, so Browse runs without user input.
    dialog->setFolderChooser([&offered, this](QWidget*, const QString& start) {
        offered = start;
        return t.home();
    });
    in<QLineEdit>(dialog, "Text1")->setText(QStringLiteral("/tmp"));
    in<QPushButton>(dialog, "Command3")->click();
    // Browse offers the box's current text, "/tmp", as the folder to start in.
    EXPECT_EQ(offered, QStringLiteral("/tmp"));
    EXPECT_EQ(in<QLineEdit>(dialog, "Text1")->text(), t.home());
}

class InfoBoxTest : public MainWindowFixture {
protected:
    // Also opens the main window, so each InfoBox test needs only this call.
    ui::InfoBox* openInfoBox()
    {
        open();
        action("mnuInfoBoxWindow")->trigger();
        auto* box = window->findChild<ui::InfoBox*>();
        EXPECT_NE(box, nullptr);
        return box;
    }
};

TEST_F(InfoBoxTest, SavingTheLogAndAnsweringYesEmptiesIt)
{
    ui::InfoBox* box = openInfoBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Orvin - Info Box"));
    auto* text = box->findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
    EXPECT_TRUE(text->toPlainText().startsWith(QStringLiteral("Welcome to Orvin Plus")));
    QAction* save = box->findChild<QAction*>(QStringLiteral("save"));
    ASSERT_TRUE(save->isEnabled());

    // Queued on the port in the order save asks for them: the file to write to, then Yes to the
    // question that follows.
    t.port.fileChoices << t.home() + QStringLiteral("/log.txt");
    t.port.answers << Answer::Yes;
    save->trigger();
    // After Yes, the view is emptied and save is disabled, while the written file keeps the old
    // log text.
    EXPECT_TRUE(text->toPlainText().isEmpty());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(test::readAll(t.home() + QStringLiteral("/log.txt")).startsWith("Welcome to Orvin Plus"));
}

// The status page shows each line of the log once: also a line the page read from the log
// before the window was told of it, as happens when the page refreshes during a run.
TEST_F(InfoBoxTest, TheStatusPageShowsEachLineOfTheLogOnce)
{
    ui::InfoBox* box = openInfoBox();
    auto* text = box->findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
    // Appends a line to the status log. The window hears of it only when told is true, which
    // models a line written before the window's notification arrives.
    const auto logged = [this](const QString& line, bool told = true) {
        t.context.status.appendStatus(line);
        if (told)
            qtPort.statusAppended(line);
    };
    // Compares the shown text with the log after turning CRLF into LF and chopping the newline the
    // log ends with.
    const auto logShown = [&] {
        QString log = t.context.status.text();
        log.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        log.chop(1);
        return text->toPlainText() == log;
    };
    logged(QStringLiteral("one"));
    logged(QStringLiteral("two"));
    EXPECT_TRUE(logShown());
    logged(QStringLiteral("read early"), false);
    // refreshText reads the log with "read early" already in it. The late notification for that
    // same line must not add it a second time, as the count of 1 below checks.
    box->refreshText();
    qtPort.statusAppended(QStringLiteral("read early"));
    logged(QStringLiteral("three"));
    EXPECT_TRUE(logShown());
    EXPECT_EQ(text->toPlainText().count(QStringLiteral("read early")), 1);

    // Clearing the log and telling the window drops every earlier line, so the view holds only the
    // line added afterwards.
    t.context.status.clear();
    qtPort.statusCleared();
    logged(QStringLiteral("after clearing"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("after clearing"));
}

TEST_F(InfoBoxTest, TheSettingsPageIsOnlyForReading)
{
    ui::InfoBox* box = openInfoBox();
    auto* mirror = box->findChild<QCheckBox*>(QStringLiteral("Check1_1"));
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->text(), QStringLiteral("Confirm Delete"));
    EXPECT_EQ(mirror->isChecked(), t.context.options.confirmDelete);
    const bool before = mirror->isChecked();
    // Switches to the second tab, so the mouse click lands on a visible check box.
    box->findChild<QTabBar*>()->setCurrentIndex(1);
    QTest::mouseClick(mirror, Qt::LeftButton);
    // The click is refused: the box keeps its state and the port shows the one informative
    // message.
    EXPECT_EQ(mirror->isChecked(), before);
    EXPECT_EQ(t.port.messageTexts(),
        QStringList({QStringLiteral("This is an informative screen. Settings can not be changed here")}));
}

TEST_F(InfoBoxTest, CloseHidesItAndUnchecksItsCommand)
{
    ui::InfoBox* box = openInfoBox();
    // The close action hides the box and unchecks the menu command that opened it.
    box->findChild<QAction*>(QStringLiteral("close"))->trigger();
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(action("mnuInfoBoxWindow")->isChecked());
}

} // namespace
} // namespace orvin
