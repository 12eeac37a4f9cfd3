/*
 * Runs splitFile and rebuildFile through the shared fixture with inputs that must fail. Each run
 * has to end Failed with one clear status line or message and leave the work folder's listing
 * unchanged. A missing or empty piece gives an information message naming the piece type, and a
 * malformed piece gives a status line naming the file. The write side covers a taken name, a
 * missing folder and a full disk, where not even a staged file may stay behind.
 */
#include "ZsplitFixture.h"

#include "support/TinyDisk.h"
#include "zsplit/Rebuild.h"
#include "zsplit/Split.h"

namespace orvin::test {
namespace {

using zsplit::ZsplitOutcome;

// Gives the marker as raw bytes so that table rows can splice it into chain pieces.
QByteArray markerBytes()
{
    return zsplit::marker().toByteArray();
}

// Pieces that cannot be rebuilt end with one clear reason and nothing written.
TEST_F(ZsplitFixture, PiecesThatDoNotBelongTogetherAreRefused)
{
    // A chain of 3 bytes, the marker and 3 bytes puts k = 3 = L / 3 on each side, so the original
    // length L is 9 to 11 and the source must hold 3 to 5 bytes. DEFGHI and DE fall outside that
    // range, and a 4-byte head against a 3-byte tail fits no length.
    const struct {
        const char* name;
        QByteArray chain; // null: no chain piece
        QByteArray source;
        QString status; // the last status line
        QString message;
    } rows[] = {
        {"noChain", {}, "DEF", text::kSourceFileLoaded, text::pieceMissing(QStringLiteral("CHL"))},
        {"emptyChain", QByteArray(""), "DEF", text::kSourceFileLoaded,
            text::pieceMissing(QStringLiteral("CHL"))},
        {"emptySource", "ABC" + markerBytes() + "GHI", "", text::kSourceFileLoaded,
            text::pieceMissing(QStringLiteral("SRC"))},
        {"chainTooShort", "ABCDEFGHIJ", "DEF", text::kChainPieceTooShort + at(QStringLiteral("p.chl")), {}},
        {"noMarker", QByteArray(40, 'x'), "DEF", text::kMarkerNotFound + at(QStringLiteral("p.chl")), {}},
        {"markerBeforeTheMiddle", markerBytes() + QByteArray(40, 'x'), "x",
            text::kMarkerNotFound + at(QStringLiteral("p.chl")), {}},
        {"sourceTooLong", "ABC" + markerBytes() + "GHI", "DEFGHI",
            text::kPiecesDoNotFit + at(QStringLiteral("p.src")), {}},
        {"sourceTooShort", "ABC" + markerBytes() + "GHI", "DE",
            text::kPiecesDoNotFit + at(QStringLiteral("p.src")), {}},
        {"uneven", "ABCD" + markerBytes() + "GHI", "EF", text::kPiecesDoNotFit + at(QStringLiteral("p.src")),
            {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from an empty folder and empty recordings, so pieces or messages from an
        // earlier row cannot satisfy this one.
        startOver();
        // A null chain means no chain file at all, while QByteArray("") writes an empty one; both
        // must give the same missing-CHL message.
        if (!row.chain.isNull())
            write(QStringLiteral("p.chl"), row.chain);
        const QString source = write(QStringLiteral("p.src"), row.source);
        const QStringList before = entries();
        // Every row passes a name together with true, so no row should open a file request; the
        // check after the loop depends on this.
        EXPECT_EQ(zsplit::rebuildFile(t.context, state, source, {at(QStringLiteral("out.bin")), true}),
            ZsplitOutcome::Failed);
        EXPECT_EQ(t.port.status.last(), row.status);
        // Faults found while reading the pieces are reported only in the status line, while a
        // missing piece also shows a message, and that message must be the only one.
        EXPECT_EQ(t.port.messageTexts(), row.message.isEmpty() ? QStringList() : QStringList{row.message});
        if (!row.message.isEmpty()) {
            EXPECT_EQ(t.port.messages.first().icon, Icon::Information);
        }
        // The listing includes hidden files, so any staged or partial output left by a refusal
        // would make it differ.
        EXPECT_EQ(entries(), before);
    }
    EXPECT_TRUE(t.port.fileRequests.isEmpty());
}

TEST_F(ZsplitFixture, BothPiecesMissingNamesTheChainPieceFirst)
{
    EXPECT_EQ(zsplit::rebuildFile(t.context, state, at(QStringLiteral("p.src")), {}), ZsplitOutcome::Failed);
    // When neither piece exists, the chain piece is checked first, so its message is the one
    // shown; the literal text also fixes the wording.
    EXPECT_EQ(t.port.messageTexts(), QStringList{QStringLiteral("'CHL' file is missing. Process Aborted")});
}

TEST_F(ZsplitFixture, ATakenNameIsNeverReplacedWhenGiven)
{
    const QString file = write(QStringLiteral("data.bin"), "0123456789");
    write(QStringLiteral("data.src"), "mine");
    // With the name given there is no replace question: the existing data.src ends the split with
    // a message, and neither piece is written.
    EXPECT_EQ(zsplit::splitFile(t.context, state, file, {file, true}), ZsplitOutcome::Failed);
    EXPECT_EQ(t.port.messageTexts(), QStringList{text::fileExists(at(QStringLiteral("data.src")))});
    EXPECT_EQ(readAll(at(QStringLiteral("data.src"))), QByteArray("mine"));
    EXPECT_EQ(entries(), QStringList({QStringLiteral("data.bin"), QStringLiteral("data.src")}));
}

TEST_F(ZsplitFixture, AWriteIntoAMissingFolderIsReportedAndNothingIsLogAsSaved)
{
    const QString file = write(QStringLiteral("data.bin"), "0123456789");
    // The missing folder is not created by the split, so the first write into it fails.
    const QString target = work() + QStringLiteral("/missing/p.doc");
    EXPECT_EQ(zsplit::splitFile(t.context, state, file, {target, true}), ZsplitOutcome::Failed);
    ASSERT_EQ(t.port.messages.size(), 1);
    EXPECT_TRUE(t.port.messages.first().text.startsWith(text::kWriteFailed));
    // The failure text also becomes the last status line, and the state text never reaches done.
    EXPECT_EQ(t.port.status.last(), t.port.messages.first().text);
    EXPECT_NE(state.stateText, text::kZsplitDone);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("data.bin")});
}

TEST_F(ZsplitFixture, AFullDiskLeavesNoPieceAndNoStagedFile)
{
    // The 600 KiB file written below must not fit on this disk, so each run is expected to fail
    // while writing.
    TinyDisk disk(256);
    if (!disk.valid())
        GTEST_SKIP() << "needs root to mount a small disk";
    const QString file = write(QStringLiteral("data.bin"), pattern(600 * 1024));
    for (const bool split : {true, false}) {
        SCOPED_TRACE(split ? "split" : "rebuild");
        t.port.status.clear();
        t.port.messages.clear();
        ZsplitOutcome outcome;
        if (split) {
            outcome
                = zsplit::splitFile(t.context, state, file, {disk.path() + QStringLiteral("/p.bin"), true});
        } else {
            // For the rebuild pass, the pieces are first split next to the original in the normal
            // folder; only the rebuilt output is aimed at the small disk.
            ASSERT_EQ(zsplit::splitFile(t.context, state, file, {file, true}), ZsplitOutcome::Done);
            outcome = zsplit::rebuildFile(t.context, state, at(QStringLiteral("data.src")),
                {disk.path() + QStringLiteral("/back.bin"), true});
        }
        EXPECT_EQ(outcome, ZsplitOutcome::Failed);
        ASSERT_EQ(t.port.messages.size(), 1);
        EXPECT_TRUE(t.port.messages.first().text.startsWith(text::kWriteFailed));
        EXPECT_FALSE(t.port.status.last().startsWith(QStringLiteral("File saved as")));
        // Hidden entries are listed too, so a staged file left after the failure would show up
        // here.
        EXPECT_TRUE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

} // namespace
} // namespace orvin::test
