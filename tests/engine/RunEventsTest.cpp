/*
 * Checks the events a run sends out. Progress from the block-wise streamTransform has to match
 * what a byte-by-byte loop would show, an ETA line appears only in one percentage case, and a halt
 * during a file either asks the user or ends quietly. The port's onYield hook drives time and
 * stopping: it advances the fake clock or raises options.stop after a given number of yields. The
 * halt cases also check that the file count in the store and the temp folder agree with whether
 * the file was written.
 */
#include "EngineFixture.h"

#include "app/StoreNames.h"
#include "engine/StreamTransform.h"
#include "run/RunControl.h"
#include "support/RowNames.h"

namespace orvin::test {
namespace {

using orvin::test::PrintTo;

// The percentages a byte-by-byte loop shows, keeping only changes.
QList<int> byteLoopPercents(const QString& level, qint64 length)
{
    // The first pass covers half the file at "Low", a third at "Med" and all of it at any other
    // level.
    const qint64 divisor = level == QLatin1String("Low") ? 2 : level == QLatin1String("Med") ? 3 : 1;
    const qint64 chunk = length / divisor;
    const bool med = level == QLatin1String("Med");
    QList<int> shown;
    auto show = [&shown](int percent) {
        if (shown.isEmpty() || shown.last() != percent)
            shown << percent;
    };
    // At "Med" the first pass fills 0 to 50%, and at other levels it fills 0 to 100%. Example:
    // "Med" with length 7 gives a chunk of 2, so the values are 25 and 50.
    for (qint64 i = 1; i <= chunk; ++i)
        show(static_cast<int>(i * (med ? 50 : 100) / chunk));
    if (med) {
        // The 50 is appended with no change check, so "Med" always lists it twice. Continuing the
        // example, the second pass from byte 5 to 7 adds 71, 85 and 100, which gives 25, 50, 50,
        // 71, 85, 100.
        shown << 50;
        for (qint64 i = length - chunk; i <= length; ++i)
            show(static_cast<int>(i * 100 / length));
    }
    return shown;
}

class BlockEvents : public EngineFixture,
                    public ::testing::WithParamInterface<std::tuple<const char*, qint64>> { };

TEST_P(BlockEvents, ProgressChangesAtTheBytesOfAByteLoop)
{
    const QString levelText = QString::fromLatin1(std::get<0>(GetParam()));
    const qint64 length = std::get<1>(GetParam());
    QByteArray input(length, 'x');
    qint64 read = 0;
    // The reader copies the next piece of input, at most the bytes that remain, and returns how
    // many it copied. The writer discards the output. Only the progress events matter here.
    TransformStream stream{length, length, length,
        [&](char* data, qint64 size) {
            const qint64 n = std::min(size, length - read);
            std::memcpy(data, input.constData() + read, n);
            read += n;
            return n;
        },
        [](const char*, qint64) { return true; }, {}};
    const LevelPlan plan = LevelPlan::of(levelText, length);
    // The key's content does not affect progress. It only has to cover a block.
    const KeyPattern key("k3y", kBlockSize);
    StopCheck stop(context(), false);
    ASSERT_EQ(streamTransform(context(), plan, key, stop, stream), StreamOutcome::Done);
    QList<int> shown;
    // Each progress entry pairs a bar with a percentage. Only the percentages are compared.
    for (const auto& [bar, percent] : t.port.progress)
        shown << percent;
    EXPECT_EQ(shown, byteLoopPercents(levelText, length));
}

// 3 * kBlockSize + 12345 makes percentage changes fall inside blocks and across block ends.
INSTANTIATE_TEST_SUITE_P(Levels, BlockEvents,
    ::testing::Combine(
        ::testing::Values("Low", "Med", "High"), ::testing::Values(7, 151, 3 * kBlockSize + 12345)),
    [](const auto& row) { return caseName(std::get<0>(row.param), std::get<1>(row.param)); });

struct EtaCase {
    const char* name;
    qint64 sourceSize;
    bool logged;
};

class Eta : public EngineFixture, public ::testing::WithParamInterface<EtaCase> { };

TEST_P(Eta, IsLoggedOnlyWhenThePercentagePassesThroughOne)
{
    // Each yield moves the fake clock forward half a second, so the elapsed time grows with the
    // amount of work.
    t.port.onYield = [this] { t.clock.now += 0.5; };
    ASSERT_EQ(load(source(QStringLiteral("f.bin"), QByteArray(GetParam().sourceSize, 'a'))).outcome,
        RunOutcome::Done);
    EXPECT_EQ(t.port.status.filter(QStringLiteral("ETA: ")).size(), GetParam().logged ? 1 : 0);
}

// Each name gives the chunk, three more than the source size. Whole percent over 150 goes 0 then
// 1, so the ETA is logged. Over 40 the first byte is already at 2, so 1 is skipped. Over 60 the
// first byte is at 1, so there is no change into 1.
INSTANTIATE_TEST_SUITE_P(Chunks, Eta,
    ::testing::Values(EtaCase{"Chunk150", 147, true}, EtaCase{"Chunk40", 37, false},
        EtaCase{"Chunk60StartsAtOne", 57, false}),
    ::testing::PrintToStringParamName());

struct StopCase {
    const char* name;
    qsizetype batchEntries;
    QList<Answer> answers;
    int questions;
    bool written;
};

class StopQuestion : public EngineFixture, public ::testing::WithParamInterface<StopCase> { };

TEST_P(StopQuestion, HaltDuringAFileAsksOrEndsTheRun)
{
    const StopCase& row = GetParam();
    context().engine.batchEntries = row.batchEntries;
    for (Answer answer : row.answers)
        t.port.answers.enqueue(answer);
    int yields = 0;
    // Halt is clicked while the third block is being worked on.
    t.port.onYield = [&] {
        if (++yields == 30)
            context().options.stop = true;
    };
    // Five blocks, so the halt comes while the file is still being worked on.
    const EngineRun run = load(source(QStringLiteral("big.bin"), QByteArray(5 * kBlockSize, 'z')));
    EXPECT_EQ(t.port.messages.size(), row.questions);
    if (row.questions > 0) {
        EXPECT_EQ(t.port.messages.first().text, QStringLiteral("Finish this file and Abort the rest?"));
    }
    EXPECT_EQ(run.outcome, row.written ? RunOutcome::Done : RunOutcome::Stopped);
    EXPECT_EQ(dataFolder().size(), row.written ? 1 : 0);
    // The file count in the store moves to "1" only when the file was written.
    EXPECT_EQ(context().store.getAppValue(names::FileCount), row.written ? QStringLiteral("1") : QString());
    // Whatever the answer, no staging file is left in temp.
    EXPECT_FALSE(QDir(t.home() + QStringLiteral("/temp")).entryList(QDir::Files).size());
}

// With three batch entries the user is asked: Yes finishes and writes the file, No stops with
// nothing written. A single entry stops without asking.
INSTANTIATE_TEST_SUITE_P(Halt, StopQuestion,
    ::testing::Values(StopCase{"FinishThisFile", 3, {Answer::Yes}, 1, true},
        StopCase{"AbortNow", 3, {Answer::No}, 1, false},
        StopCase{"SingleFileStopsSilently", 1, {}, 0, false}),
    ::testing::PrintToStringParamName());

} // namespace
} // namespace orvin::test
