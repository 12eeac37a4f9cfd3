/*
 * Sends files of many lengths through splitFile and then rebuildFile and checks the exact layout
 * of the pieces. The chain piece holds the first and last thirds around the marker, the source
 * piece holds the middle, and the rebuilt file must match the original byte for byte. The lengths
 * cover tiny files, remainders of one and two, and sizes just below, at and above three times
 * kBlockSize. The status lines of the whole sequence are fixed, and the folder is checked for
 * leftover staged files.
 */
#include "ZsplitFixture.h"

#include "engine/StreamTransform.h"
#include "support/RowNames.h"
#include "zsplit/Rebuild.h"
#include "zsplit/Split.h"

namespace orvin::test {
namespace {

using orvin::test::PrintTo;

using zsplit::ZsplitOutcome;

// One row of the round trip: fixed content for the cases checked by hand, otherwise a generated
// pattern of the given length.
struct LengthCase {
    const char* name;
    qint64 length;
    const char* content; // fixed bytes, or null for a pattern of `length` bytes
    const char* chainHead; // expected, when given
    const char* source;
};

class SplitRoundTrip : public ZsplitFixture, public ::testing::WithParamInterface<LengthCase> { };

TEST_P(SplitRoundTrip, PiecesHoldTheThirdsAndRebuildByteForByte)
{
    const LengthCase& row = GetParam();
    const QByteArray content = row.content ? QByteArray(row.content) : pattern(row.length);
    ASSERT_EQ(content.size(), row.length);
    const QString file = write(QStringLiteral("data.bin"), content);

    ASSERT_EQ(zsplit::splitFile(t.context, state, file, {at(QStringLiteral("piece.x")), true}),
        ZsplitOutcome::Done);
    // k is a third rounded down: for 10 bytes k = 3, so the chain is ABC, the marker and HIJ, and
    // the source gets the 4 bytes DEFG left in the middle.
    const qint64 k = row.length / 3;
    const QByteArray chain = readAll(at(QStringLiteral("piece.chl")));
    const QByteArray source = readAll(at(QStringLiteral("piece.src")));
    EXPECT_EQ(chain, content.left(k) + zsplit::marker().toByteArray() + content.right(k));
    EXPECT_EQ(source, content.mid(k, row.length - 2 * k));
    if (row.chainHead) {
        EXPECT_EQ(chain.left(k), QByteArray(row.chainHead));
        EXPECT_EQ(source, QByteArray(row.source));
    }

    ASSERT_EQ(zsplit::rebuildFile(
                  t.context, state, at(QStringLiteral("piece.src")), {at(QStringLiteral("back")), true}),
        ZsplitOutcome::Done);
    EXPECT_TRUE(readAll(at(QStringLiteral("back"))) == content) << "a name given is used as it is";
    // All five reports must appear in this order for a split followed by a rebuild; an extra or
    // missing status line breaks the match.
    EXPECT_EQ(t.port.status,
        QStringList({text::kDataFileLoaded,
            text::piecesSavedAs(at(QStringLiteral("piece.src")), at(QStringLiteral("piece.chl"))),
            text::kDoneProcessingZsplit, text::kSourceFileLoaded, text::kFinishedRebuilding}));
    EXPECT_TRUE(t.port.messages.isEmpty());
    EXPECT_EQ(entries(),
        QStringList({QStringLiteral("back"), QStringLiteral("data.bin"), QStringLiteral("piece.chl"),
            QStringLiteral("piece.src")}))
        << "nothing staged is left behind";
}

// Lengths 1 and 2 give k = 0, so the chain piece is just the marker and the source piece holds the
// whole file.
INSTANTIATE_TEST_SUITE_P(Lengths, SplitRoundTrip,
    ::testing::Values(LengthCase{"one", 1, nullptr, nullptr, nullptr},
        LengthCase{"two", 2, nullptr, nullptr, nullptr}, LengthCase{"three", 3, nullptr, nullptr, nullptr},
        LengthCase{"four", 4, nullptr, nullptr, nullptr}, LengthCase{"five", 5, nullptr, nullptr, nullptr},
        LengthCase{"nine", 9, "ABCDEFGHI", "ABC", "DEF"}, LengthCase{"ten", 10, "ABCDEFGHIJ", "ABC", "DEFG"},
        LengthCase{"eleven", 11, nullptr, nullptr, nullptr},
        LengthCase{"blockLessOne", 3 * kBlockSize - 1, nullptr, nullptr, nullptr},
        LengthCase{"blockThirds", 3 * kBlockSize, nullptr, nullptr, nullptr},
        LengthCase{"moreThanBlocks", 3 * kBlockSize + 3 * 1000 + 2, nullptr, nullptr, nullptr}),
    ::testing::PrintToStringParamName());

TEST_F(ZsplitFixture, NineBytesGiveATwentySixByteChainPieceWithTheMarkerInTheMiddle)
{
    const QString file = write(QStringLiteral("abc.txt"), "ABCDEFGHI");
    ASSERT_EQ(zsplit::splitFile(t.context, state, file, {file, true}), ZsplitOutcome::Done);
    const QByteArray chain = readAll(at(QStringLiteral("abc.chl")));
    // 9 bytes give k = 3, so the chain piece is 3 + 20 + 3 = 26 bytes.
    EXPECT_EQ(chain, QByteArray("ABC\x01\x02\x03\x02\x01orv02lumox\x01\x02\x03\x02\x01GHI", 26));
    EXPECT_EQ(readAll(at(QStringLiteral("abc.src"))), QByteArray("DEF"));
}

TEST_F(ZsplitFixture, AnEmptyOrMissingFileIsRefusedAsInvalidWithNothingWritten)
{
    // An empty file, a missing file and the work folder itself are all refused in the same way;
    // afterwards only the empty file, written by the test, exists.
    for (const QString& file :
        {write(QStringLiteral("empty.txt"), {}), at(QStringLiteral("gone.txt")), work()}) {
        t.port.status.clear();
        EXPECT_EQ(zsplit::splitFile(t.context, state, file, {}), ZsplitOutcome::Failed) << file.toStdString();
        EXPECT_EQ(t.port.status, QStringList{text::kInvalidFileAborted}) << file.toStdString();
    }
    // No save dialog is opened, so the refusal happens before any name is asked for.
    EXPECT_TRUE(t.port.fileRequests.isEmpty());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("empty.txt")});
}

} // namespace
} // namespace orvin::test
