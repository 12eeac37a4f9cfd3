/*
 * Exercises the command layer, run and select, on a ZsplitState. run decides from the selected
 * path whether to split, rebuild or refuse, and it sets stateText to ready or done. A refusal
 * makes one sound and shows one message under the Zsplit caption, without writing status lines or
 * files.
 */
#include "ZsplitFixture.h"

#include "zsplit/ZsplitCommands.h"

namespace orvin::test {
namespace {

TEST_F(ZsplitFixture, DoWithoutAFileOrAnExtensionSaysWhyAndDoesNothing)
{
    // A folder with a dot in its name shows that the extension is read from the file name only.
    QDir().mkpath(work() + QStringLiteral("/my.docs"));
    const struct {
        QString path;
        QString why;
    } cases[] = {
        {QString(), text::kZsplitNoFile},
        {write(QStringLiteral("my.docs/notes"), "notes"),
            text::zsplitNeedsExtension(QStringLiteral("notes"))},
        {write(QStringLiteral(".src"), "hidden"), text::zsplitNeedsExtension(QStringLiteral(".src"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        t.port.sounds.clear();
        t.port.messages.clear();
        // Each case's refusal message takes an answer, so one Ok is queued per case.
        t.port.answers << Answer::Ok;
        state.filePath = c.path;
        zsplit::run(t.context, state);
        EXPECT_EQ(t.port.sounds.size(), 1);
        ASSERT_EQ(t.port.messages.size(), 1);
        EXPECT_EQ(t.port.messages[0].text, c.why);
        EXPECT_EQ(t.port.messages[0].title, text::kZsplitCaption);
    }
    EXPECT_TRUE(t.port.status.isEmpty());
    EXPECT_TRUE(t.port.fileRequests.isEmpty());
    // stateText stays at ready after every refusal.
    EXPECT_EQ(state.stateText, text::kZsplitReady);
}

// An aborted split ends with "Done", as one that wrote its pieces does; a rebuild says
// "Done" only once it has written the file.
TEST_F(ZsplitFixture, AnAbortedSplitShowsDone)
{
    state.filePath = write(QStringLiteral("letter.doc"), "0123456789");
    // An empty choice stands for the save dialog being dismissed; the queued Yes then answers the
    // abort question.
    t.port.fileChoices << QString();
    t.port.answers << Answer::Yes; // abort
    zsplit::run(t.context, state);
    EXPECT_EQ(state.stateText, text::kZsplitDone);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("letter.doc")});

    // select sets a new path and returns the state to ready; the rebuild that follows fails, so
    // the state stays ready.
    zsplit::select(state, write(QStringLiteral("p.src"), "4567")); // its chain piece is missing
    t.port.answers << Answer::Ok;
    zsplit::run(t.context, state);
    EXPECT_EQ(state.stateText, text::kZsplitReady);
}

TEST_F(ZsplitFixture, DoRebuildsFromASourcePieceAndSplitsAnythingElse)
{
    const QString file = write(QStringLiteral("letter.doc"), "0123456789");
    state.filePath = file;
    // Choosing p.doc gives the pieces p.chl and p.src, so the later select finds p.src.
    t.port.fileChoices << at(QStringLiteral("p.doc"));
    zsplit::run(t.context, state);
    EXPECT_EQ(t.port.status.first(), text::kDataFileLoaded);
    EXPECT_EQ(state.stateText, text::kZsplitDone);

    zsplit::select(state, at(QStringLiteral("p.src")));
    // The size text is the byte count of the selected file: splitting 10 bytes leaves 10 - 2 * 3 =
    // 4 in the source piece.
    EXPECT_EQ(state.sizeText, QStringLiteral("4"));
    EXPECT_EQ(state.stateText, text::kZsplitReady);
    t.port.fileChoices << at(QStringLiteral("back.doc"));
    zsplit::run(t.context, state);
    EXPECT_TRUE(t.port.status.contains(text::kSourceFileLoaded));
    EXPECT_EQ(readAll(at(QStringLiteral("back.doc"))), QByteArray("0123456789"));
    EXPECT_EQ(state.stateText, text::kZsplitDone);
}

} // namespace
} // namespace orvin::test
