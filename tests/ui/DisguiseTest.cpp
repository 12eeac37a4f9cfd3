/*
 * Tests the disguise through the main window fixture. The toolbar action or an idle timeout hides
 * the program's windows behind a notepad-like DisguiseWindow, and typing the unlock word into it
 * brings them back. With the "Exit" method, or when the note is closed, the program ends instead.
 * The fake clock stands in for time passing: openWithIdleLimit stores the limit and method, fixes
 * the clock at noon and speeds up Timer1, and windowGoneAfter moves the clock on and waits for the
 * real timer to notice.
 */
#include "MainWindowFixture.h"
#include "app/StoreNames.h"
#include "ui/DisguiseWindow.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvin {
namespace {

// The fake clock's time of day, "12:00:00", in seconds since midnight.
constexpr double kNoon = 12 * 3600;

class DisguiseTest : public MainWindowFixture {
protected:
    void openWithIdleLimit(const char* seconds, const char* method = "Note")
    {
        // A limit of "2" counts seconds of fake-clock time. In
        // IdleTimeEngagesTheNoteAtTheLimitOnly, one second away keeps the window and two seconds
        // hide it.
        t.context.store.setAppValue(names::DisguiseTimer, QString::fromLatin1(seconds));
        t.context.store.setAppValue(names::DisguiseMethod, QString::fromLatin1(method));
        // The fake clock always reports "12:00:00" as its time of day. Setting `now` to noon as
        // well makes the idle time start at zero when the window opens.
        t.clock.now = kNoon;
        open();
        // The idle timer ticks fast here; the fake clock says how long the person was away.
        find<QTimer>("Timer1")->setInterval(5);
    }

    // The person has been away this long; true once the main window has gone.
    bool windowGoneAfter(double seconds, int waitMs = 5000)
    {
        // With seconds = 2, now becomes 45200 against a last activity of 43200, two seconds past
        // noon.
        t.clock.now = kNoon + seconds;
        // qWaitFor processes events while polling, so the 5 ms timer keeps ticking. It returns
        // false after waitMs if the window is still shown.
        return QTest::qWaitFor([this] { return !window->isVisible(); }, waitMs);
    }

    ui::DisguiseWindow* note() const
    {
        // The note is its own top-level window, so it is found by type among all top-level
        // widgets. The result is null until one exists.
        for (QWidget* topLevel : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<ui::DisguiseWindow*>(topLevel))
                return found;
        }
        return nullptr;
    }

    // The person empties the note and types a word, one key at a time.
    void typeIntoNote(const QString& word)
    {
        auto* text = note()->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        // Ctrl+A selects the note's whole text, so the typed word replaces it and the note holds
        // just that word.
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(text, word);
    }
};

TEST_F(DisguiseTest, TheToolbarButtonShowsTheNoteAndTheWordBringsTheWindowBack)
{
    open();
    action("tbDisguise")->trigger();
    ASSERT_NE(note(), nullptr);
    EXPECT_TRUE(note()->isVisible());
    EXPECT_EQ(note()->windowTitle(), QStringLiteral("hbox.txt - Notepad"));
    EXPECT_TRUE(note()
                    ->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("Shopping")));
    EXPECT_FALSE(window->isVisible());

    typeIntoNote(QStringLiteral("tarx"));
    EXPECT_FALSE(window->isVisible()) << "only the word unlocks";
    // "TaRn" unlocks although it differs in case, so the word is compared without regard to case.
    typeIntoNote(QStringLiteral("TaRn"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(note()->isVisible());
}

TEST_F(DisguiseTest, IdleTimeEngagesTheNoteAtTheLimitOnly)
{
    openWithIdleLimit("2");
    // A short 200 ms wait is enough to show nothing happens, since the timer ticks every 5 ms.
    EXPECT_FALSE(windowGoneAfter(1, 200));
    EXPECT_TRUE(windowGoneAfter(2));
    ASSERT_NE(note(), nullptr);
    EXPECT_TRUE(note()->isVisible());
    QTimer* timer = find<QTimer>("Timer1");
    // While the disguise is up, the idle timer stops itself on its next tick.
    EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 2000))
        << "the next tick finds the disguise up and stops the timer";

    typeIntoNote(QStringLiteral("tarn"));
    EXPECT_TRUE(window->isVisible());
    // Unlocking restarts the idle timer.
    EXPECT_TRUE(timer->isActive());
}

TEST_F(DisguiseTest, TheProgramsOtherWindowsGoAndComeBackWithTheMainWindow)
{
    open();
    action("mnuInfoBoxWindow")->trigger();
    auto* infoBox = find<QWidget>("frmInfoBox");
    ASSERT_TRUE(infoBox->isVisible());
    action("tbDisguise")->trigger();
    // The info box goes with the main window and comes back with it.
    EXPECT_FALSE(infoBox->isVisible());
    typeIntoNote(QStringLiteral("tarn"));
    EXPECT_TRUE(infoBox->isVisible());
}

TEST_F(DisguiseTest, CommandsAndInputCountAsActivity)
{
    open();
    const QString earlier = QStringLiteral("01:00:00");
    t.context.settings.lastActivity = earlier;
    action("mnuClearStat")->trigger();
    EXPECT_EQ(t.context.settings.lastActivity, QStringLiteral("12:00:00")) << "a command";

    t.context.settings.lastActivity = earlier;
    // A key sent to the main window's own Text1 widget.
    QTest::keyClick(find<QWidget>("Text1"), Qt::Key_X);
    EXPECT_EQ(t.context.settings.lastActivity, QStringLiteral("12:00:00")) << "a key in the window";

    action("tbDisguise")->trigger();
    t.context.settings.lastActivity = earlier;
    QTest::keyClick(note()->findChild<QPlainTextEdit*>(QStringLiteral("Text1")), Qt::Key_X);
    // The note has a widget with the same name, Text1, but typing there leaves the last-activity
    // time untouched.
    EXPECT_EQ(t.context.settings.lastActivity, earlier) << "typing into the note is not";
}

TEST_F(DisguiseTest, ACustomUnlockWordReplacesTarn)
{
    // A stored unlock word takes over; afterwards "tarn" no longer unlocks.
    t.context.store.setAppValue(names::UnlockWord, QStringLiteral("moss"));
    open();
    action("tbDisguise")->trigger();
    typeIntoNote(QStringLiteral("tarn"));
    EXPECT_FALSE(window->isVisible());
    typeIntoNote(QStringLiteral("moss"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(DisguiseTest, MethodExitEndsAtOnceWithoutQuestions)
{
    t.writeFile(QStringLiteral("/memolog.txt"), "an unprotected record");
    t.writeFile(QStringLiteral("/temp/meo.swp"), "plain view copy");
    openWithIdleLimit("2", "Exit");
    EXPECT_TRUE(windowGoneAfter(3));
    // Not one message was shown, so no question was asked before exiting.
    EXPECT_TRUE(t.port.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(t.context.viewFilePath()));
    // SafeClose set to "1" is the same mark a normal close leaves, as the next test also checks.
    EXPECT_EQ(store(names::SafeClose), QStringLiteral("1"));
}

TEST_F(DisguiseTest, ClosingTheNoteEndsTheProgramAndTheWindowStaysAway)
{
    t.writeFile(QStringLiteral("/temp/meo.swp"), "plain view copy");
    open();
    action("tbDisguise")->trigger();
    note()->close();
    // A short wait lets the events queued by the close run before the checks.
    QTest::qWait(20);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(QFile::exists(t.context.viewFilePath()));
    EXPECT_EQ(store(names::SafeClose), QStringLiteral("1"));
}

TEST_F(DisguiseTest, ANoteThatWasTypedIntoIsNeverSaved)
{
    const QString own = t.writeFile(QStringLiteral("/hbox.txt"), "my note\r\n");
    open();
    action("tbDisguise")->trigger();
    typeIntoNote(QStringLiteral("ab"));
    // Queued for the question that saving asks. The last message then says the note is locked.
    t.port.answers << Answer::Yes;
    note()->command(QStringLiteral("mnuSave"))->trigger();
    EXPECT_EQ(t.port.messageTexts().last(),
        t.home() + QStringLiteral("/hbox.txt is locked and can not be changed"));
    // The person's own hbox.txt keeps its earlier bytes, CRLF line end included.
    EXPECT_EQ(test::readAll(own), QByteArray("my note\r\n"));
}

} // namespace
} // namespace orvin
