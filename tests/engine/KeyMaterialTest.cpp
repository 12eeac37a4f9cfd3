/*
 * Tests how key material is derived and checked. passwordKey combines a password with an
 * eight-character stamp, and textKey reads a key from the lines of a text file. The fixture's full
 * engine runs cover key files, and other tests cover the share-format key and keyMaterialProblem's
 * checks before a run. Expected keys are built here with xorBytes from the stated rule, so any
 * change to the derivation shows up as a mismatch in bytes.
 */
#include "EngineFixture.h"

#include "app/StoreNames.h"
#include "engine/KeyFileChoice.h"
#include "engine/KeyMaterial.h"
#include "engine/SecurityLevel.h"
#include "engine/Trailer.h"
#include "support/RowNames.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace orvin::test {
namespace {

using orvin::test::PrintTo;

// The output is as long as a, so b must have at least that many bytes.
QByteArray xorBytes(const QByteArray& a, const QByteArray& b)
{
    QByteArray out(a.size(), '\0');
    for (qsizetype i = 0; i < a.size(); ++i)
        out[i] = static_cast<char>(a[i] ^ b[i]);
    return out;
}

// For example, key[3] is '3' XOR 'a', because index 3 takes the password's first character again.
TEST(PasswordKey, ShortPasswordIsCycledOverTheEightStampCharacters)
{
    // 3 July 2003: "07032003"; key[i] = stamp[i] XOR password[((i - 1) mod 3) + 1].
    EXPECT_EQ(passwordKey(QStringLiteral("abc"), QStringLiteral("07032003"), false),
        xorBytes("07032003", "abcabcab"));
}

// When the password is longer than the stamp, the key takes the password's nine bytes, and the
// stamp starts again at its first '0' for byte 8.
TEST(PasswordKey, NineCharacterPasswordHasTheStampCycledOverIt)
{
    EXPECT_EQ(passwordKey(QStringLiteral("abcdefghi"), QStringLiteral("07032003"), false),
        xorBytes("abcdefghi", "070320030"));
}

// Three checks pin the flag down: "abc" with it on gives "cba"'s key with it off, so the flag
// reverses the password first, and "abcba" reads the same reversed, so both of its keys agree.
TEST(PasswordKey, HighPlusReversesThePasswordUnlessItIsAPalindrome)
{
    const QString stamp = QStringLiteral("07032003");
    EXPECT_NE(
        passwordKey(QStringLiteral("abc"), stamp, true), passwordKey(QStringLiteral("abc"), stamp, false));
    EXPECT_EQ(passwordKey(QStringLiteral("abcba"), stamp, true),
        passwordKey(QStringLiteral("abcba"), stamp, false));
    EXPECT_EQ(
        passwordKey(QStringLiteral("abc"), stamp, true), passwordKey(QStringLiteral("cba"), stamp, false));
}

// Only the first key byte is checked; it is the code-page byte XORed with the stamp's first
// character '0'.
TEST(PasswordKey, CharactersGoThroughTheSingleByteCodePage)
{
    // The euro sign is 0x80 in the code page.
    EXPECT_EQ(passwordKey(QStringLiteral("\u20ac"), QStringLiteral("07032003"), false).at(0),
        static_cast<char>(0x80 ^ '0'));
}

struct TextKeyCase {
    const char* name;
    QByteArray file;
    qint32 keyLength;
    // nullopt means the text cannot fill keyLength.
    std::optional<QByteArray> key;
};

class TextKeys : public ::testing::TestWithParam<TextKeyCase> { };

TEST_P(TextKeys, FollowTheLineCountRule)
{
    // The file content is read through a QBuffer, since textKey takes an open device rather than a
    // path.
    QByteArray content = GetParam().file;
    QBuffer buffer(&content);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(textKey(buffer, GetParam().keyLength), GetParam().key);
}

// Line ends, "\n" or "\r\n", add nothing: "abc" and "defgh" fill six bytes as "abcdef". "abc" and
// "de" give only five, so the result is nullopt, and one 5000-byte line gives its first 100 bytes.
INSTANTIATE_TEST_SUITE_P(KeyFiles, TextKeys,
    ::testing::Values(TextKeyCase{"TwoLinesNoLineEnds", "abc\ndefgh\n", 6, QByteArray("abcdef")},
        TextKeyCase{"WindowsLineEnds", "abc\r\ndefgh\r\n", 6, QByteArray("abcdef")},
        TextKeyCase{"LastLineWithoutEnd", "abc\ndefgh", 8, QByteArray("abcdefgh")},
        TextKeyCase{"TooLittleText", "abc\nde\n", 6, std::nullopt},
        TextKeyCase{"EndsBeforeTheCountIsReached", "a\n", 3, std::nullopt},
        TextKeyCase{"OneLongLine", QByteArray(5000, 'x'), 100, QByteArray(100, 'x')}),
    ::testing::PrintToStringParamName());

// "ab" and "cd" hold four text bytes, fewer than the six asked for, so the binary key test is
// used; the first six status lines must come in this order.
TEST_F(EngineFixture, ShortTextKeyFileFallsBackToTheBinaryKey)
{
    const QString keyFile = t.writeFile(QStringLiteral("/keys/short.key"), "ab\ncd\n");
    useKeyFile(keyFile, 6);
    ASSERT_EQ(load(source(QStringLiteral("f.txt"), "0123456789")).outcome, RunOutcome::Done);
    EXPECT_EQ(t.port.status.mid(0, 6),
        QStringList({QStringLiteral("Loading Key File"), QStringLiteral("Testing Key"),
            QStringLiteral("Binary Key test passed"), QStringLiteral("Loading Key"),
            QStringLiteral("Using Binary Key"), QStringLiteral("Encoding Key")}));
}

TEST_F(EngineFixture, KeyFileKeyIsSaltedWithTheDateStampAtHigh)
{
    const QString keyFile = t.writeFile(QStringLiteral("/keys/text.key"), "abc\ndefgh\n");
    useKeyFile(keyFile, 6);
    const EngineRun run = load(source(QStringLiteral("f.txt"), "0123456789"));
    ASSERT_EQ(run.outcome, RunOutcome::Done);
    EXPECT_TRUE(t.port.status.contains(QStringLiteral("Text Key test passed")));
    // The text key "abcdef" is XORed with the stamp's first six characters, then checked against
    // the reference at High with the extension "txt".
    const QByteArray key = xorBytes("abcdef", "070320");
    EXPECT_EQ(readAll(run.outputPath), referenceProtect("0123456789", key, level::kHigh, "txt"));
}

// A short file lowers the key length for itself only: a later, longer file is protected with
// the chosen length and restores on its own with it.
TEST_F(EngineFixture, KeyLengthIsLoweredForTheShortFileOnly)
{
    const QString keyFile = t.writeFile(QStringLiteral("/keys/big.key"), QByteArray(2000, 'k'));
    useKeyFile(keyFile, 1000);
    // A 100-byte file under a 1000-byte key length still leaves the chosen length of 1000 in
    // engine.keyLength after the run.
    ASSERT_EQ(load(source(QStringLiteral("small.txt"), QByteArray(100, 'x'))).outcome, RunOutcome::Done);
    EXPECT_EQ(context().engine.keyLength, 1000);
    const QByteArray large(4099, 'y');
    const EngineRun protectedLarge = load(source(QStringLiteral("large.txt"), large));
    ASSERT_EQ(protectedLarge.outcome, RunOutcome::Done);

    // The restore below starts from the chosen length alone, so it succeeds only if the 4099-byte
    // file was protected with the full 1000 bytes.
    EngineFixture::useKeyFile(keyFile, 1000); // a fresh run: only the chosen length
    const EngineRun restored = load(protectedLarge.outputPath, true);
    ASSERT_EQ(restored.outcome, RunOutcome::Done);
    EXPECT_EQ(restored.data, large);
}

// A FIFO is refused before any read: the run fails, nothing reaches Data, the status names the
// path, and keyfile::use also refuses it and leaves options.keyFile off.
TEST_F(EngineFixture, KeyFileThatIsNoRegularFileIsRefusedWithoutReading)
{
    const QString fifo = t.home() + QStringLiteral("/keys/pipe");
    QDir().mkpath(t.home() + QStringLiteral("/keys"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    useKeyFile(fifo, 16);
    const EngineRun run = load(source(QStringLiteral("f.txt"), "content")); // would block on today's read
    EXPECT_EQ(run.outcome, RunOutcome::Failed);
    EXPECT_TRUE(dataFolder().isEmpty());
    EXPECT_TRUE(t.port.status.contains(QStringLiteral("The key file is not a regular file: ") + fifo));

    KeyFileFields fields{fifo, QStringLiteral("16"), {}};
    context().options.keyFile = false;
    EXPECT_FALSE(keyfile::use(context(), fields));
    EXPECT_FALSE(context().options.keyFile);
}

// A missing key file fails the run before any output, so no "File Saved as: " status appears.
TEST_F(EngineFixture, UnreadableKeyFileWritesNothing)
{
    useKeyFile(t.home() + QStringLiteral("/keys/missing.key"), 16);
    const EngineRun run = load(source(QStringLiteral("f.txt"), "content"));
    EXPECT_EQ(run.outcome, RunOutcome::Failed);
    EXPECT_TRUE(dataFolder().isEmpty());
    EXPECT_FALSE(t.port.status.contains(QStringLiteral("File Saved as: "), Qt::CaseSensitive));
}

// With the share format on, the stored 128-byte text becomes the key and the output ends in
// ".aes", while the default extension stays "meo".
TEST_F(EngineFixture, ShareFormatUsesTheStoredKeyWhenLongEnough)
{
    context().options.isf = true;
    const QString stored = QString(128, u'Q');
    context().store.setAppValue(names::IsfKey, stored);
    const EngineRun run = load(source(QStringLiteral("f.txt"), "0123"));
    ASSERT_EQ(run.outcome, RunOutcome::Done);
    EXPECT_TRUE(run.outputPath.endsWith(QStringLiteral(".aes")));
    EXPECT_EQ(context().settings.defExt, QStringLiteral("meo"));
    EXPECT_EQ(readAll(run.outputPath), referenceProtect("0123", QByteArray(128, 'Q'), level::kHigh, "txt"));
    // A stored text too short to fill the key leaves the built-in one in force.
    EXPECT_EQ(isfKeyText(QString(127, u'Q')), isfKeyText({}));
    EXPECT_GE(isfKeyText({}).size(), 128);
}

// The checks run in order: a missing password is reported first; in key-file mode a length of 2 is
// refused and 3 is accepted.
TEST(KeyMaterialProblem, EngineIsNotStartedWithoutUsableKeyMaterial)
{
    TestContext t;
    EXPECT_EQ(keyMaterialProblem(t.context), QStringLiteral("Please enter a password"));
    t.context.options.keyFile = true;
    t.context.engine.keyLength = 2;
    EXPECT_EQ(keyMaterialProblem(t.context), QStringLiteral("The key must be at least 3 bytes long"));
    t.context.engine.keyLength = 3;
    EXPECT_EQ(keyMaterialProblem(t.context), std::nullopt);
}

} // namespace
} // namespace orvin::test
