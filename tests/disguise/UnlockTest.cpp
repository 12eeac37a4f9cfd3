/*
 * Tests the disguise's unlocking and its fake note. unlocks() compares the typed text with the
 * word ignoring case, but only as the whole text. unlockWord() reads the word from the store and
 * falls back to "tarn" when it is unset, empty, too long or not all letters. NoteSession gets each
 * intermediate text as if typed key by key, and its answers, the messages it sends through t.port
 * and the note file are checked. readNote and endAtOnce are tested on files in the test home.
 */
#include "app/Messages.h"
#include "app/StoreNames.h"
#include "disguise/EndAtOnce.h"
#include "disguise/NoteSession.h"
#include "disguise/UnlockWord.h"
#include "support/TestContext.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvin {
namespace {

// A prefix, extra text before it or a trailing space all fail; only the letter case may differ.
TEST(UnlockRule, OnlyTheWholeShortTextInAnyCase)
{
    const struct {
        const char* text;
        const char* word;
        bool unlocks;
    } cases[] = {
        {"tarn", "tarn", true},
        {"TARN", "tarn", true},
        {"TaRn", "tarn", true},
        {"tar", "tarn", false},
        {"", "tarn", false},
        {"xtarn", "tarn", false},
        {"tarn ", "tarn", false},
        {"open", "Open", true},
        {"tarn", "open", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unlocks(QString::fromLatin1(c.text), QString::fromLatin1(c.word)), c.unlocks)
            << c.text << " / " << c.word;
    }
}

TEST(UnlockWord, IsASettingThatFallsBackToTarn)
{
    const struct {
        const char* name;
        const char* stored;
        const char* word;
    } cases[] = {
        {"never set", nullptr, "tarn"},
        {"empty", "", "tarn"},
        {"a word of its own", "moss", "moss"},
        {"one letter", "q", "q"},
        {"too long ever to match", "willow", "tarn"},
        {"not all letters", "m0ss", "tarn"},
    };
    for (const auto& c : cases) {
        // A fresh context for each case, so a stored word cannot carry over; a null `stored`
        // leaves the value never set.
        test::TestContext t;
        if (c.stored)
            t.context.store.setAppValue(names::UnlockWord, QString::fromLatin1(c.stored));
        EXPECT_EQ(unlockWord(t.context.store), QString::fromLatin1(c.word)) << c.name;
    }
}

class NoteSessionTest : public ::testing::Test {
protected:
    // The person types text into the note one character at a time.
    NoteSession::TextChange type(const QString& text)
    {
        // Sends every prefix after what was already typed: with typed "x" and text "tarn" it sends
        // "xt", "xta", "xtar" and "xtarn". Only the last change is returned.
        NoteSession::TextChange last;
        for (qsizetype i = 1; i <= text.size(); ++i)
            last = session.textChanged(typed + text.left(i));
        typed += text;
        return last;
    }

    test::TestContext t;
    // The word is given to the session directly, not read from the store.
    NoteSession session{t.port, t.home(), QStringLiteral("tarn")};
    QString typed;
};

TEST_F(NoteSessionTest, TypingTheWordIntoAnEmptiedNoteUnlocks)
{
    EXPECT_FALSE(type(QStringLiteral("tar")).unlocked);
    // The text is now "tarN", the word in another case, so it unlocks and asks for the caret at
    // the end.
    const NoteSession::TextChange change = type(QStringLiteral("N"));
    EXPECT_TRUE(change.unlocked);
    EXPECT_TRUE(change.caretToEnd);
    EXPECT_FALSE(session.changed()) << "unlocking forgets the typing";
}

TEST_F(NoteSessionTest, TheWordAfterOtherTextNeverMatchesOnceTheTextReachesFiveCharacters)
{
    typed = QStringLiteral("x");
    // The last text sent is "xtarn", five characters, and it does not unlock.
    EXPECT_FALSE(type(QStringLiteral("tarn")).unlocked);
    EXPECT_FALSE(session.textChanged(QStringLiteral("Shopping\ntarn")).unlocked);
    EXPECT_FALSE(session.textChanged(QStringLiteral("Shopping\ntarn")).caretToEnd);
}

TEST_F(NoteSessionTest, EditCommandsFollowWhetherThereIsText)
{
    // Edit commands follow whether the text is non-empty.
    EXPECT_TRUE(session.textChanged(QStringLiteral("a long note")).editCommandsEnabled);
    EXPECT_FALSE(session.textChanged(QString()).editCommandsEnabled);
    EXPECT_FALSE(session.changed()) << "typing into a long note or emptying it is not a change";
}

TEST_F(NoteSessionTest, SavingAChangedNoteIsRefusedAndTheFileKeepsItsContent)
{
    // The note file the session names in its messages, written with CRLF lines.
    const QString note = t.writeFile(QStringLiteral("/hbox.txt"), "Shopping\r\n- bread\r\n");
    session.saveRequested();
    EXPECT_TRUE(t.port.messages.isEmpty()) << "an unchanged note asks nothing";

    type(QStringLiteral("hi"));
    // Queued before the request: the answer the port gives to the save question.
    t.port.answers << Answer::Yes;
    session.saveRequested();
    ASSERT_EQ(t.port.messages.size(), 2);
    EXPECT_EQ(t.port.messages[0].text,
        QStringLiteral("The text in ") + t.home()
            + QStringLiteral("/hbox.txt file has changed\r\n\r\nDo you want to save the changes?"));
    EXPECT_EQ(t.port.messages[0].title, QStringLiteral("Notepad"));
    EXPECT_EQ(t.port.messages[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(
        t.port.messages[1].text, t.home() + QStringLiteral("/hbox.txt is locked and can not be changed"));
    EXPECT_EQ(t.port.messages[1].icon, Icon::Information);
    // After Yes the change is dropped, yet the file keeps its bytes.
    EXPECT_FALSE(session.changed());
    EXPECT_EQ(test::readAll(note), QByteArray("Shopping\r\n- bread\r\n"));

    for (const Answer answer : {Answer::No, Answer::Cancel}) {
        type(QStringLiteral("!"));
        t.port.messages.clear();
        t.port.answers << answer;
        session.saveRequested();
        EXPECT_EQ(t.port.messages.size(), 1) << "No and Cancel do nothing";
        EXPECT_TRUE(session.changed());
        // Starting from empty again makes the next "!" a fresh change for the session.
        typed.clear();
    }
}

TEST_F(NoteSessionTest, PrinterAndFontsAreNeverThere)
{
    session.printRequested();
    session.fontRequested();
    EXPECT_EQ(t.port.messageTexts(),
        QStringList({QStringLiteral("Printer can not be located"),
            QStringLiteral("There are no fonts in the system")}));
    // Only the first message's title is checked.
    EXPECT_EQ(t.port.messages[0].title, QStringLiteral("Notepad"));
}

TEST(NoteFile, IsReadLineByLine)
{
    test::TestContext t;
    const QString note = t.writeFile(QStringLiteral("/hbox.txt"), "one\r\ntwo");
    // CRLF lines come back as "\n"-ended lines, the last one included; a missing file gives an
    // empty text.
    EXPECT_EQ(NoteSession::readNote(note), QStringLiteral("one\ntwo\n"));
    EXPECT_EQ(NoteSession::readNote(t.home() + QStringLiteral("/missing.txt")), QString());
}

TEST(EndAtOnce, AsksNothingButLeavesNoPlainCopyNorPassword)
{
    test::TestContext t;
    t.context.store.setAppValue(names::SafeClose, QStringLiteral("0"));
    t.context.store.setAppValue(names::DefaultExt, QStringLiteral("meo"));
    // A plain copy in temp and SafeClose "0", so the test can see that both are dealt with.
    t.writeFile(QStringLiteral("/temp/meo.swp"), "plain text");
    t.context.engine.password = QStringLiteral("secret");
    t.context.engine.keyFilePath = t.home() + QStringLiteral("/key.bin");

    endAtOnce(t.context);

    EXPECT_TRUE(t.port.messages.isEmpty());
    // The view file path does not exist afterwards; the password and key file path are cleared,
    // SafeClose becomes "1" and the default extension is emptied.
    EXPECT_FALSE(QFile::exists(t.context.viewFilePath()));
    EXPECT_TRUE(t.context.engine.password.isEmpty());
    EXPECT_TRUE(t.context.engine.keyFilePath.isEmpty());
    EXPECT_EQ(t.context.store.getAppValue(names::SafeClose), QStringLiteral("1"));
    EXPECT_EQ(t.context.store.getAppValue(names::DefaultExt), QString());
}

} // namespace
} // namespace orvin
