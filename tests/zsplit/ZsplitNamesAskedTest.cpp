/*
 * Tests splitFile and rebuildFile when no output name is passed in, so every name comes from the
 * save dialog. The test port replays the queued fileChoices and answers in order and records
 * requests, messages and status lines, so each test can fix the exact sequence of questions. A
 * taken name leads to a replace question when confirmDelete is on, or to a plain message when it
 * is off, and an empty choice leads to the abort question. The checks centre on nothing being
 * replaced or left staged until both pieces may be placed.
 */
#include "ZsplitFixture.h"

#include "engine/StreamTransform.h"
#include "zsplit/Rebuild.h"
#include "zsplit/Split.h"

namespace orvin::test {
namespace {

using zsplit::ZsplitOutcome;

// The window's road: names come from the save dialog, taken names lead to the replace
// question (Confirm Delete) or a message, and no name leads to the abort question.
class ZsplitNamesAsked : public ZsplitFixture {
protected:
    // Writes the content as data.bin and splits it with no name, so the save dialog is used; the
    // result is kept in outcome.
    QString splitAsked(const QByteArray& content = "0123456789")
    {
        const QString file = write(QStringLiteral("data.bin"), content);
        outcome = zsplit::splitFile(t.context, state, file, {});
        return file;
    }
    // Stays Failed until splitAsked stores the real result.
    ZsplitOutcome outcome = ZsplitOutcome::Failed;
};

TEST_F(ZsplitNamesAsked, NoNameAsksWhetherToAbortAndYesWritesNothing)
{
    // Two empty choices: a No to the first abort question asks for the name again, and a Yes to
    // the second ends the run as Canceled.
    t.port.fileChoices << QString() << QString();
    t.port.answers << Answer::No << Answer::Yes;
    splitAsked();
    EXPECT_EQ(outcome, ZsplitOutcome::Canceled);
    ASSERT_EQ(t.port.fileRequests.size(), 2) << "No asks for the name again";
    EXPECT_EQ(t.port.fileRequests[0].title, text::kSrcFileNameTitle);
    EXPECT_EQ(t.port.fileRequests[0].folder, work());
    EXPECT_EQ(t.port.messageTexts(), QStringList({text::kAbortOperation, text::kAbortOperation}));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("data.bin")});
    EXPECT_EQ(t.port.status, QStringList{text::kDataFileLoaded});
    // After the canceled run the lamp is back to idle.
    EXPECT_EQ(t.context.batch.lamp, Lamp::Idle);
}

TEST_F(ZsplitNamesAsked, TheLampIsBusyWhileTheSplitWorks)
{
    QList<Lamp> shown;
    // lampChanged records the lamp each time it changes, which shows busy and then idle around the
    // work.
    state.lampChanged = [&] { shown << t.context.batch.lamp; };
    t.port.fileChoices << at(QStringLiteral("p.doc"));
    splitAsked();
    EXPECT_EQ(outcome, ZsplitOutcome::Done);
    EXPECT_EQ(shown, QList<Lamp>({Lamp::Busy, Lamp::Idle}));
    EXPECT_EQ(state.stateText, text::kZsplitDone);
}

TEST_F(ZsplitNamesAsked, ATakenPieceNameIsReplacedOnlyWithLeave)
{
    struct Row {
        const char* name;
        bool confirmDelete;
        Answer answer; // to the replace question
        bool replaced;
        QStringList messages;
    };
    const QString taken = at(QStringLiteral("p.src"));
    const Row rows[] = {
        {"declined", true, Answer::No, false, {text::replaceQuestion(taken)}},
        {"confirmed", true, Answer::Yes, true, {text::replaceQuestion(taken)}},
        {"noConfirmDelete", false, Answer::Ok, false, {text::fileExists(taken)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOver();
        write(QStringLiteral("p.src"), "old");
        // With confirmDelete off there is no question, only a message, and a second name must be
        // chosen.
        t.context.options.confirmDelete = row.confirmDelete;
        if (row.confirmDelete)
            t.port.answers << row.answer;
        t.port.fileChoices << at(QStringLiteral("p.doc"));
        // When the old piece is kept, q.doc from a second dialog answer places the pieces instead.
        if (!row.replaced)
            t.port.fileChoices << at(QStringLiteral("q.doc"));
        splitAsked();
        EXPECT_EQ(outcome, ZsplitOutcome::Done);
        EXPECT_EQ(t.port.messageTexts(), row.messages);
        // 3456 is the middle of 0123456789: k = 3, so the source piece holds the 4 bytes starting
        // at offset 3.
        EXPECT_EQ(readAll(taken), row.replaced ? QByteArray("3456") : QByteArray("old"));
        const QString placed = row.replaced ? QStringLiteral("p") : QStringLiteral("q");
        EXPECT_EQ(readAll(at(placed + QStringLiteral(".src"))), QByteArray("3456"));
        EXPECT_EQ(readAll(at(placed + QStringLiteral(".chl"))).size(), 26);
        // Three files when p replaced the old piece (data.bin, p.chl, p.src); four when q's pieces
        // sit beside the kept p.src.
        EXPECT_EQ(entries().size(), row.replaced ? 3 : 4) << entries().join(u' ').toStdString();
    }
}

// Nothing is replaced before every answer is in: a Yes for one piece followed by a No for
// the other, or an abort, leaves both old pieces as they were.
TEST_F(ZsplitNamesAsked, OldPiecesAreReplacedOnlyWhenBothMayBe)
{
    const QString chain = at(QStringLiteral("target.chl"));
    const QString source = at(QStringLiteral("target.src"));
    const QString other = at(QStringLiteral("other.src"));
    const struct {
        const char* name;
        QList<Answer> answers; // the replace questions, then the abort question
        QStringList names; // given to the save dialog; empty: none
        ZsplitOutcome outcome;
        bool replaced;
        QStringList messages;
    } rows[] = {
        {"yesNoThenAbort", {Answer::Yes, Answer::No, Answer::Yes}, {at(QStringLiteral("target")), QString()},
            ZsplitOutcome::Canceled, false,
            {text::replaceQuestion(chain), text::replaceQuestion(source), text::kAbortOperation}},
        {"noThenAbort", {Answer::No, Answer::Yes}, {at(QStringLiteral("target")), QString()},
            ZsplitOutcome::Canceled, false, {text::replaceQuestion(chain), text::kAbortOperation}},
        {"yesNoThenAnotherName", {Answer::Yes, Answer::No},
            {at(QStringLiteral("target")), at(QStringLiteral("other"))}, ZsplitOutcome::Done, false,
            {text::replaceQuestion(chain), text::replaceQuestion(source)}},
        {"yesYes", {Answer::Yes, Answer::Yes}, {at(QStringLiteral("target"))}, ZsplitOutcome::Done, true,
            {text::replaceQuestion(chain), text::replaceQuestion(source)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        startOver();
        write(QStringLiteral("target.chl"), "old chain");
        write(QStringLiteral("target.src"), "old source");
        t.context.options.confirmDelete = true;
        // The chain piece is asked about first, and a No to either question also drops the Yes
        // given before it.
        t.port.answers << row.answers;
        t.port.fileChoices << row.names;
        splitAsked();
        EXPECT_EQ(outcome, row.outcome);
        // Every queued answer is used up, so no question was skipped and none was asked in
        // addition.
        EXPECT_TRUE(t.port.answers.isEmpty());
        EXPECT_EQ(t.port.messageTexts(), row.messages);
        EXPECT_EQ(readAll(chain),
            row.replaced ? "012" + zsplit::marker().toByteArray() + "789" : QByteArray("old chain"));
        EXPECT_EQ(readAll(source), row.replaced ? QByteArray("3456") : QByteArray("old source"));
        // other.src exists only when a second name was given and the split went through.
        EXPECT_EQ(
            readAll(other), row.outcome == ZsplitOutcome::Done && !row.replaced ? "3456" : QByteArray());
        QStringList expected{
            QStringLiteral("data.bin"), QStringLiteral("target.chl"), QStringLiteral("target.src")};
        // The other pieces are added to the expected listing only when they were made; no staged
        // file may appear beside them.
        if (QFile::exists(other))
            expected << QStringLiteral("other.chl") << QStringLiteral("other.src");
        expected.sort();
        EXPECT_EQ(entries(), expected) << "no staged piece is left";
    }
}

// A piece that cannot take its name after the other replaced an old piece: the old piece
// comes back, and the run leaves nothing of its own.
TEST_F(ZsplitNamesAsked, AnOutputThatCannotBePlacedPutsBackWhatTheOtherReplaced)
{
    write(QStringLiteral("target.chl"), "old chain");
    QDir().mkpath(at(QStringLiteral("target.src"))); // no file can be renamed over a folder
    t.context.options.confirmDelete = true;
    // Both replace questions get Yes, so the chain piece replaces the old one before the source
    // piece fails to land on the folder.
    t.port.answers << Answer::Yes << Answer::Yes;
    t.port.fileChoices << at(QStringLiteral("target"));
    splitAsked();
    EXPECT_EQ(outcome, ZsplitOutcome::Failed);
    // Three messages: the two replace questions and the write failure.
    ASSERT_EQ(t.port.messages.size(), 3);
    EXPECT_TRUE(
        t.port.messages.last().text.startsWith(text::kWriteFailed + at(QStringLiteral("target.src"))));
    // After the failure the old chain content is back under its name.
    EXPECT_EQ(readAll(at(QStringLiteral("target.chl"))), QByteArray("old chain"));
    EXPECT_EQ(entries(), QStringList({QStringLiteral("data.bin"), QStringLiteral("target.chl")}));
}

TEST_F(ZsplitNamesAsked, TheRebuiltNameIsAskedForWithDatAddedAndTakenNamesAskAgain)
{
    const QString file = write(QStringLiteral("data.bin"), "rebuild me!");
    ASSERT_EQ(zsplit::splitFile(t.context, state, file, {file, true}), ZsplitOutcome::Done);
    write(QStringLiteral("out.dat"), "keep");
    // Choosing out gives out.dat, which is taken, so a message appears; the empty choice then
    // brings the abort question, the No asks again, and fresh becomes fresh.dat.
    t.port.fileChoices << at(QStringLiteral("out")) << QString() << at(QStringLiteral("fresh"));
    t.port.answers << Answer::No;
    EXPECT_EQ(zsplit::rebuildFile(t.context, state, at(QStringLiteral("data.src")), {}), ZsplitOutcome::Done);
    EXPECT_EQ(t.port.fileRequests.first().title, text::kFinishedFileNameTitle);
    EXPECT_EQ(t.port.messageTexts(),
        QStringList({text::fileExists(at(QStringLiteral("out.dat"))), text::kAbortOperation}));
    EXPECT_EQ(readAll(at(QStringLiteral("out.dat"))), QByteArray("keep"));
    EXPECT_EQ(readAll(at(QStringLiteral("fresh.dat"))), QByteArray("rebuild me!"));
}

TEST_F(ZsplitNamesAsked, SplittingAChainPieceSplitsItAgainAndRebuildsBackToIt)
{
    const QString file = write(QStringLiteral("data.bin"), "0123456789");
    ASSERT_EQ(zsplit::splitFile(t.context, state, file, {file, true}), ZsplitOutcome::Done);
    const QByteArray chain = readAll(at(QStringLiteral("data.chl")));
    t.port.fileChoices << at(QStringLiteral("again.x"));
    ASSERT_EQ(zsplit::splitFile(t.context, state, at(QStringLiteral("data.chl")), {}), ZsplitOutcome::Done);
    // Splitting the 26-byte chain again gives k = 26 / 3 = 8 bytes on each side of the 20-byte
    // marker, so 36 bytes.
    EXPECT_EQ(readAll(at(QStringLiteral("again.chl"))).size(), 2 * (26 / 3) + 20);
    ASSERT_EQ(zsplit::rebuildFile(
                  t.context, state, at(QStringLiteral("again.src")), {at(QStringLiteral("c.chl")), true}),
        ZsplitOutcome::Done);
    // Rebuilding into c.chl, a name given, gives back the first chain piece unchanged.
    EXPECT_TRUE(readAll(at(QStringLiteral("c.chl"))) == chain);
}

TEST_F(ZsplitNamesAsked, AStopBetweenBlocksEndsTheRunWithNothingWritten)
{
    for (const bool split : {true, false}) {
        SCOPED_TRACE(split ? "split" : "rebuild");
        startOver();
        // Three blocks and five bytes make the run go through several blocks, which gives the
        // yield hook points between them.
        const QString file = write(QStringLiteral("data.bin"), pattern(3 * kBlockSize + 5));
        if (!split) {
            ASSERT_EQ(zsplit::splitFile(t.context, state, file, {file, true}), ZsplitOutcome::Done);
        }
        const QStringList before = entries();
        // Each yield sets stopRequested, so the run stops at its first yield.
        t.port.onYield = [this] { state.stopRequested = true; };
        t.port.fileChoices << at(QStringLiteral("out.bin"));
        const auto stopped = split
            ? zsplit::splitFile(t.context, state, file, {})
            : zsplit::rebuildFile(t.context, state, at(QStringLiteral("data.src")), {});
        // The hook and the flag are cleared before the checks, so the next pass is not stopped.
        t.port.onYield = {};
        state.stopRequested = false;
        EXPECT_NE(stopped, ZsplitOutcome::Done);
        EXPECT_EQ(t.port.status.last(), text::kAbortedByUser);
        // The listing matches the one taken before the run, so no piece, output or staged file
        // remains.
        EXPECT_EQ(entries(), before);
        EXPECT_EQ(t.context.batch.lamp, Lamp::Idle);
    }
}

} // namespace
} // namespace orvin::test
