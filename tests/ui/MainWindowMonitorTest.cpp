/*
 * Tests monitor mode as started from the main window: the Monitor action needs a typed password
 * and an answer in the folder chooser, then a monitor window shows while most main-window controls
 * rest. Later tests end monitoring by the abort button, by closing, or by deleting the folder, and
 * others cover the cases where it never starts. Because the chooser waits for its answer inside
 * trigger(), answerChooser queues that answer on a zero-delay timer before the action fires.
 * monitorWindow looks for the visible window among the top-level widgets, and waitFor spins the
 * event loop for outcomes that arrive later, such as a file's deletion.
 */
#include "MainWindowFixture.h"

#include "app/Messages.h"
#include "app/StoreNames.h"
#include "monitor/FolderMonitor.h"
#include "ui/FolderChooser.h"
#include "ui/MonitorWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

namespace orvin {
namespace {

// The main window with a password typed and a folder to watch; the chooser is answered as a
// person would, once it shows.
class MainWindowMonitorTest : public MainWindowFixture {
protected:
    // Each test gets an existing folder to name in the chooser; the vanishing-folder test removes
    // it.
    MainWindowMonitorTest() { QDir().mkpath(watched()); }
    ~MainWindowMonitorTest() override
    {
        // A monitor window left open by a failed check is closed, and events are processed so its
        // close handling runs before the fixture's members go.
        if (ui::MonitorWindow* shown = monitorWindow())
            shown->close();
        QCoreApplication::processEvents();
    }

    QString watched() const { return t.home() + QStringLiteral("/watch"); }
    void typePassword(const QString& password) { find<QLineEdit>("Text1")->setText(password); }
    void answerChooser(const QString& folder, const char* button)
    {
        // Queued before trigger(): the tests read offered right after trigger(), so this fires
        // while the chooser is waiting. An ASSERT here only returns from the lambda.
        QTimer::singleShot(0, window.get(), [this, folder, button] {
            auto* chooser = window->findChild<ui::FolderChooser*>();
            ASSERT_NE(chooser, nullptr);
            ASSERT_TRUE(chooser->isVisible());
            EXPECT_EQ(chooser->windowTitle(), text::kSelectFolderCaption);
            auto* box = chooser->findChild<QLineEdit*>(QStringLiteral("Text1"));
            // Read before being overwritten, so tests can check which folder was remembered and
            // offered.
            offered = box->text();
            box->setText(folder);
            // Command1 accepts and Command2 cancels, as the tests that use each expect.
            chooser->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        });
    }
    // The order matters: the answer must be queued before the action, which does not return until
    // the chooser is answered.
    void startMonitoring()
    {
        typePassword(QStringLiteral("abc"));
        answerChooser(watched(), "Command1");
        action("mnuMonitor")->trigger();
    }
    QString offered; // what the chooser's path box held when it showed

    static ui::MonitorWindow* monitorWindow()
    {
        // The monitor window is top-level, not a child of the main window; only a visible one
        // counts, so a closed window reads as null.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<ui::MonitorWindow*>(widget); found && found->isVisible())
                return found;
        }
        return nullptr;
    }
    static QPushButton* monitorButton(const char* name)
    {
        // Dereferences without a check, so callers assert a monitor window is shown first.
        return monitorWindow()->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // What rests while monitoring runs, and what stays.
    QList<QObject*> restingControls() const
    {
        QList<QObject*> controls
            = {find<QComboBox>("Drive1"), find<QTreeView>("Dir1"), fileList(), find<QToolBar>("Toolbar2"),
                action("mnuOpen"), action("mnuExit"), action("mnuClearStat"), action("mnuShowHelp")};
        // Top-level menus count through their menu actions, found by title with & markers.
        for (const char* title : {"&Edit", "&File", "&Window", "&Tools", "&Preferences", "&Help"})
            controls << menu(title)->menuAction();
        return controls;
    }
    // With resting true every listed control must be disabled, and with false enabled. The
    // Security menu and password box stay enabled either way, while the Monitor check mark and box
    // Check3_8 follow the state.
    void expectResting(bool resting) const
    {
        for (QObject* control : restingControls())
            EXPECT_EQ(control->property("enabled").toBool(), !resting) << control->objectName().toStdString();
        EXPECT_TRUE(menu("Securit&y")->menuAction()->isEnabled());
        EXPECT_TRUE(find<QLineEdit>("Text1")->isEnabled());
        EXPECT_EQ(action("mnuMonitor")->isChecked(), resting);
        EXPECT_EQ(find<QCheckBox>("Check3_8")->isChecked(), resting);
    }
    // Gives up after 20 s by default, processing events for up to 50 ms per turn; done() is asked
    // once more at the end, so a condition met at the deadline still counts.
    static bool waitFor(const std::function<bool()>& done, int milliseconds = 20000)
    {
        const QDeadlineTimer deadline(milliseconds);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return done();
    }
};

TEST_F(MainWindowMonitorTest, StartMonitorAndAbortGivesTheControlsBack)
{
    open();
    const QString arriving = t.writeFile(QStringLiteral("/watch/arriving.bin"), "protect me");
    startMonitoring();

    ui::MonitorWindow* shown = monitorWindow();
    ASSERT_NE(shown, nullptr);
    // The engine's percent text, which reaches the window's port, is written into label 1 while
    // the file is in hand (the logic here talks to the scripted port, so it is sent for it);
    // label 1 as it stands once the monitor has said the file is gone.
    QString firstLabelAtDeleted;
    // Connected after the window shows, so only changes made by this run are seen.
    QObject::connect(&shown->monitor(), &FolderMonitor::changed, shown, [&] {
        const QString second = shown->monitor().secondLabel();
        if (second == text::kMonitorProtecting + arriving)
            qtPort.percentTextChanged(QStringLiteral("100 %"));
        if (second == text::monitorDeleted(arriving))
            firstLabelAtDeleted = shown->findChild<QLabel*>(QStringLiteral("Label1"))->text();
    });
    EXPECT_EQ(shown->windowTitle(), text::kMonitorCaption);
    EXPECT_EQ(shown->findChild<QLabel*>(QStringLiteral("Label1"))->text(), text::kMonitoring + watched());
    // Starting stores the chosen folder so the chooser can offer it next time.
    EXPECT_EQ(store(names::MonitorWatch), watched());
    EXPECT_EQ(t.context.settings.monitorActive, 1);
    expectResting(true);

    // The arriving file is protected, then removed from the watched folder; the wait covers both
    // steps.
    EXPECT_TRUE(waitFor([&] { return !QFile::exists(arriving); })) << "protected and deleted";
    EXPECT_EQ(firstLabelAtDeleted, QStringLiteral("100 %")) << "the engine's percent text stays";
    // The folder is empty again: no count of files to go is left standing.
    EXPECT_EQ(shown->findChild<QLabel*>(QStringLiteral("Label1"))->text(), text::kMonitoring + watched());
    EXPECT_EQ(shown->findChild<QLabel*>(QStringLiteral("Label2"))->text(), text::kMonitorReady);
    // The protected result is the only file left in the data folder.
    EXPECT_EQ(QDir(t.context.folders.data()).entryList(QDir::Files).size(), 1);
    // "Last File Processed" shows it at once, not after some later batch run.
    EXPECT_EQ(find<QComboBox>("Combo1")->currentText(), arriving);

    // Command1 on the monitor window aborts; the window then closes on its own, hence the wait.
    monitorButton("Command1")->click();
    EXPECT_TRUE(waitFor([] { return monitorWindow() == nullptr; }));
    expectResting(false);
    EXPECT_EQ(t.context.settings.monitorActive, 0);
    EXPECT_EQ(t.port.status.last(), text::kMonitoringAborted);
}

TEST_F(MainWindowMonitorTest, ClosingTheMonitorWindowGivesTheControlsBack)
{
    open();
    startMonitoring();
    ASSERT_NE(monitorWindow(), nullptr);
    monitorWindow()->close();
    // Waits until mnuDeleteRcd is enabled again before checking the controls, since they come back
    // after the close has been handled.
    EXPECT_TRUE(waitFor([this] { return action("mnuDeleteRcd")->isEnabled(); }));
    expectResting(false);
    EXPECT_EQ(monitorWindow(), nullptr);
}

TEST_F(MainWindowMonitorTest, WithoutAPasswordOrWithTheChooserCancelledNothingStarts)
{
    open();
    // A folder remembered beforehand shows whether a cancelled chooser leaves the store untouched.
    t.context.store.setAppValue(names::MonitorWatch, QStringLiteral("/before"));
    action("mnuMonitor")->trigger();
    // Without a password only this message is shown and the chooser is not reached.
    EXPECT_EQ(t.port.messageTexts(), QStringList{text::kMonitorEnterPassword});

    typePassword(QStringLiteral("abc"));
    answerChooser(watched(), "Command2");
    action("mnuMonitor")->trigger();
    EXPECT_EQ(monitorWindow(), nullptr);
    EXPECT_EQ(store(names::MonitorWatch), QStringLiteral("/before"));
    expectResting(false);
}

// Nothing remembered: no folder is offered, and OK on the empty box starts nothing.
TEST_F(MainWindowMonitorTest, WithNoFolderRememberedTheChooserOffersNone)
{
    open();
    typePassword(QStringLiteral("abc"));
    // OK on an empty box must start nothing.
    answerChooser(QString(), "Command1");
    action("mnuMonitor")->trigger();
    EXPECT_TRUE(offered.isEmpty()) << offered.toStdString();
    EXPECT_EQ(monitorWindow(), nullptr);
    expectResting(false);

    answerChooser(watched(), "Command1");
    action("mnuMonitor")->trigger();
    ASSERT_NE(monitorWindow(), nullptr);
    // The first attempt started nothing, so still nothing was remembered to offer.
    EXPECT_EQ(offered, QString());
    monitorWindow()->close();
    QCoreApplication::processEvents();
    // After one successful start the watched folder is remembered; cancelling here only reads what
    // is offered.
    answerChooser(watched(), "Command2");
    action("mnuMonitor")->trigger();
    EXPECT_EQ(offered, watched()) << "the folder watched last is offered";
}

// Protected with itself, the key file could never be used again.
TEST_F(MainWindowMonitorTest, AKeyFileInTheChosenFolderIsRefused)
{
    open();
    // A 64-byte key file inside the watched folder, matching the keyLength set below.
    const QString key = t.writeFile(QStringLiteral("/watch/key.bin"), QByteArray(64, 'k'));
    t.context.options.keyFile = true;
    t.context.engine.keyFilePath = key;
    t.context.engine.keyLength = 64;
    answerChooser(watched(), "Command1");
    action("mnuMonitor")->trigger();
    EXPECT_EQ(t.port.messageTexts(), QStringList{text::keyFileInWatchedFolder(key)});
    EXPECT_EQ(monitorWindow(), nullptr);
    expectResting(false);
    // The key file keeps its 64 bytes: it was not protected.
    EXPECT_EQ(QFileInfo(key).size(), 64);
}

// The folder's doing, not the operator's: the status log says which, and the main window's
// controls come back.
TEST_F(MainWindowMonitorTest, AFolderThatVanishesEndsMonitoringWithItsOwnMessage)
{
    open();
    startMonitoring();
    ASSERT_NE(monitorWindow(), nullptr);
    // Removed while it is being watched, which must end monitoring by itself.
    ASSERT_TRUE(QDir(watched()).removeRecursively());
    EXPECT_TRUE(waitFor([] { return monitorWindow() == nullptr; }));
    expectResting(false);
    EXPECT_EQ(t.context.settings.monitorActive, 0);
    // One lost-folder line, no abort line and no message box: the end is reported as the folder's,
    // not the operator's.
    EXPECT_EQ(t.port.status.filter(text::watchedFolderLost(watched())).size(), 1);
    EXPECT_TRUE(t.port.status.filter(text::kMonitoringAborted).isEmpty());
    EXPECT_TRUE(t.port.messages.isEmpty());
}

TEST_F(MainWindowMonitorTest, HideAShowsAndHidesTheMainWindowTwice)
{
    open();
    startMonitoring();
    ASSERT_NE(monitorWindow(), nullptr);
    QPushButton* hide = monitorButton("Command2");
    // Shortened to 5 ms so its active or resting state shows quickly in the waits below.
    QTimer* idle = find<QTimer>("Timer1");
    idle->setInterval(5);
    // Two rounds show the hide and show toggle repeats and the button text flips each time.
    for (int round = 0; round < 2; ++round) {
        hide->click();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(hide->text(), QStringLiteral("S&how A"));
        EXPECT_TRUE(waitFor([idle] { return !idle->isActive(); })) << "the idle check rests while it is away";
        hide->click();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(hide->text(), QStringLiteral("&Hide A"));
        EXPECT_TRUE(idle->isActive()) << "and goes on when it is back";
    }
    // Left hidden on purpose, so closing the monitor window must bring the main window back.
    hide->click();
    monitorWindow()->close();
    EXPECT_TRUE(window->isVisible()) << "a hidden main window comes back when monitoring ends";
}

} // namespace
} // namespace orvin
