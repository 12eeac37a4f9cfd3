/*
 * Checks the byte layout of protected files against hand-worked answers and an independent
 * reference model, then the extension rules on restore, the copied modification time and the
 * in-memory path. Each test protects through the fixture's load, so the expected keys, built from
 * "abc" and the date stamp "07032003", only match while the fixture keeps those defaults. The
 * restore tests reuse the run's outputPath after setting options.restore and settings.prsrvName,
 * so the second load takes the protected file back to plain bytes.
 */
#include "EngineFixture.h"

#include "engine/KeyMaterial.h"
#include "engine/SecurityLevel.h"
#include "engine/StreamTransform.h"
#include "platform/FileTimes.h"
#include "support/RowNames.h"

namespace orvin::test {
namespace {

using orvin::test::PrintTo;

// Known answers worked out by hand. Password "abc", date stamp "07032003", so the key is
// 30^61 37^62 30^63 33^61 32^62 30^63 30^61 33^62 = 51 55 53 52 50 53 51 51; at "High+"
// the password is "cba" and the key 53 55 51 50 50 51 53 51.
struct KnownAnswer {
    const char* name;
    const char* level;
    const char* sourceName;
    const char* source; // hex
    const char* expected; // hex
};

// Each KnownAnswer row becomes one test case, and its name field names that case.
class KnownAnswers : public EngineFixture, public ::testing::WithParamInterface<KnownAnswer> { };

TEST_P(KnownAnswers, ProtectedBytesFollowTheLayout)
{
    const KnownAnswer& row = GetParam();
    setLevel(QString::fromLatin1(row.level));
    // The hex helper turns each row's hex text into the raw source bytes and the expected bytes.
    const EngineRun run = load(source(QString::fromLatin1(row.sourceName), hex(row.source)));
    ASSERT_EQ(run.outcome, RunOutcome::Done);
    // Both sides are shown as spaced hex, so a failure points at the byte that differs.
    EXPECT_EQ(readAll(run.outputPath).toHex(' '), hex(row.expected).toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(Levels, KnownAnswers,
    ::testing::Values(
        // L = 7: bytes 1-3 transformed, byte 4 as it was, then "txt" XOR key 1-3.
        KnownAnswer{"LowFourBytes", "Low", "f.txt", "00112233", "51447133252d27"},
        // C = 2: pass 1 over bytes 1-2; pass 2 over 5-7 is overwritten by the trailer.
        KnownAnswer{"MedFourBytes", "Med", "f.txt", "00112233", "51442233252d27"},
        KnownAnswer{"HighFourBytes", "High", "f.txt", "00112233", "51447161252d27"},
        KnownAnswer{"HighPlusFourBytes", "High+", "f.txt", "00112233", "53447363272d25"},
        // L = 12, C = 4: pass 1 over 1-4, pass 2 over 8-12 from key byte 1 again; "js" is
        // stored as j, s and a space.
        KnownAnswer{"MedNineBytes", "Med", "f.js", "000102030405060708", "51545151040506565d3b2673"},
        // Any other level text transforms the whole file, like "High".
        KnownAnswer{"UnknownLevel", "Top", "f.txt", "00112233", "51447161252d27"}),
    ::testing::PrintToStringParamName());

// The expected names are relative to UData. Only the extension part changes from row to row.
struct ExtensionCase {
    const char* name;
    const char* fileName;
    const char* restoredName;
};

class ExtensionRules : public EngineFixture, public ::testing::WithParamInterface<ExtensionCase> { };

TEST_P(ExtensionRules, RestoredExtensionIsTheFirstThreeCharactersInLowerCase)
{
    const QByteArray content("some text");
    EngineRun run = load(source(QString::fromLatin1(GetParam().fileName), content));
    ASSERT_EQ(run.outcome, RunOutcome::Done);
    // The second load restores the first run's output.
    context().options.restore = true;
    context().settings.prsrvName = true;
    run = load(run.outputPath);
    ASSERT_EQ(run.outcome, RunOutcome::Done);
    EXPECT_EQ(run.savedPath, udataFile(QString::fromLatin1(GetParam().restoredName)));
    EXPECT_EQ(readAll(run.savedPath), content);
}

// Worked cases: "report.TXT" gives "txt" in lower case, "page.html" is cut to "htm", "js" stays
// two letters, and "archive.tar.gz" keeps only what follows the last dot.
INSTANTIATE_TEST_SUITE_P(Names, ExtensionRules,
    ::testing::Values(ExtensionCase{"UpperCase", "report.TXT", "0.txt"},
        ExtensionCase{"LongExtension", "page.html", "0.htm"}, ExtensionCase{"ShortExtension", "a.js", "0.js"},
        ExtensionCase{"DotInBaseName", "archive.tar.gz", "0.gz"}),
    ::testing::PrintToStringParamName());

// Lengths on both sides of the block size, so that passes, percentage changes and the
// trailer fall across block ends.
class RoundTrip : public EngineFixture,
                  public ::testing::WithParamInterface<std::tuple<const char*, qint64>> { };

TEST_P(RoundTrip, ProtectMatchesTheRulesAndRestoresByteForByte)
{
    const auto [levelName, size] = GetParam();
    const QString levelText = QString::fromLatin1(levelName);
    setLevel(levelText);
    // The value is the low byte of i*131 + i/251. The pattern is not constant, so a pass that
    // lands on the wrong bytes or a key that starts at the wrong offset changes the output.
    QByteArray content(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        content[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    const EngineRun protectedRun = load(source(QStringLiteral("data.bin"), content));
    ASSERT_EQ(protectedRun.outcome, RunOutcome::Done);
    // At High+ the key is built from the reversed password, so the last argument has to follow the
    // level.
    const QByteArray key
        = passwordKey(QStringLiteral("abc"), QStringLiteral("07032003"), levelText == level::kHighPlus);
    // referenceProtect models the layout independently of the engine. It includes the three-byte
    // "bin" trailer.
    ASSERT_EQ(readAll(protectedRun.outputPath), referenceProtect(content, key, levelText, "bin"));

    context().options.restore = true;
    context().settings.prsrvName = true;
    const EngineRun restoredRun = load(protectedRun.outputPath);
    // On failure, the port's messages are joined into the assertion text to show why the restore
    // stopped.
    ASSERT_EQ(restoredRun.outcome, RunOutcome::Done) << t.port.messageTexts().join(u'|').toStdString();
    // The comparison sits inside EXPECT_TRUE, so a mismatch does not print arrays several blocks
    // long.
    EXPECT_TRUE(readAll(restoredRun.savedPath) == content);
}

// Four levels times nine lengths give 36 cases. The lengths run from one byte, through each offset
// from four below the block size up to it, to three blocks plus seven.
INSTANTIATE_TEST_SUITE_P(LevelsAndLengths, RoundTrip,
    ::testing::Combine(::testing::Values("Low", "Med", "High", "High+"),
        ::testing::Values(1, 2, 150, kBlockSize - 4, kBlockSize - 3, kBlockSize - 2, kBlockSize - 1,
            kBlockSize, 3 * kBlockSize + 7)),
    [](const auto& row) { return caseName(std::get<0>(row.param), std::get<1>(row.param)); });

TEST_F(EngineFixture, ProtectedFileKeepsTheSourceModificationTime)
{
    // The source gets a fixed modification time so that a copied time can be told apart from the
    // time of writing.
    const QString path
        = source(QStringLiteral("dated.txt"), "x", QDateTime(QDate(2003, 7, 3), QTime(23, 59, 58)));
    const EngineRun run = load(path);
    ASSERT_EQ(run.outcome, RunOutcome::Done);
    const auto sourceTime = platform::modifiedAt(path);
    const auto outputTime = platform::modifiedAt(run.outputPath);
    ASSERT_TRUE(sourceTime && outputTime);
    // Both seconds and nanoseconds must match, so a time rounded to whole seconds fails.
    EXPECT_EQ(outputTime->tv_sec, sourceTime->tv_sec);
    EXPECT_EQ(outputTime->tv_nsec, sourceTime->tv_nsec);
}

TEST_F(EngineFixture, InDataOnlyTransformsInMemoryAndWritesNothing)
{
    const QByteArray content("memo-log line\r\n");
    // The second argument to load selects in-data mode. The result comes back in run.data, and
    // nothing goes to disk.
    const EngineRun run = load(source(QStringLiteral("memolog.txt"), content), true);
    ASSERT_EQ(run.outcome, RunOutcome::Done);
    const QByteArray key = passwordKey(QStringLiteral("abc"), QStringLiteral("07032003"), false);
    // With no level set, the expected bytes are those of "High" with the "txt" trailer.
    EXPECT_EQ(run.data, referenceProtect(content, key, level::kHigh, "txt"));
    EXPECT_TRUE(dataFolder().isEmpty());
}

} // namespace
} // namespace orvin::test
