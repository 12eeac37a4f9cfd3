/*
 * Tests the strong engine end to end on top of EngineFixture. Each test protects a file, or crafts
 * one with strong::seal, using a password, a key file or both. It then restores the file and
 * checks the saved path, the bytes, the status lines and messages, and what is left in UData and
 * temp. The fixture starts every test in strong mode. restoreFile changes the shared options and
 * leaves them changed, so the order of helper calls within a test matters. Derived keys stay in
 * context().engine.strongKeys between runs until forgetStrongKeys or
 * forgetStrongKeysWithoutPassword drops them, and the salt, halt and emptied-password tests depend
 * on that.
 */
#include "engine/EngineFixture.h"

#include "app/Messages.h"
#include "dispatch/FileKind.h"
#include "platform/NativeName.h"
#include "strong/MemoryStream.h"
#include "strong/StrongEngine.h"
#include "strong/StrongFormat.h"
#include "strong/StrongKey.h"
#include "support/RowNames.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <future>

namespace orvin::test {
namespace {

using orvin::test::PrintTo;

// 15 bytes repeated 100000 times gives 1,500,000 bytes of content.
const QByteArray kContent = QByteArray("Strongly kept. ").repeated(100000); // 1.5 MB: two chunks

// The helpers return paths for later steps. udata and temp list hidden files too, so a dot-named
// file left behind by a refused run is still seen.
class StrongEngine : public EngineFixture {
protected:
    // Set here so that a plain load of a source file seals it into the data folder.
    StrongEngine() { context().options.strong = true; }

    // Expects the run to end Done, but returns outputPath either way, so a failed protect shows up
    // again in the caller's later checks on that path.
    QString protectFile(
        const QString& name = QStringLiteral("notes.txt"), const QByteArray& content = kContent)
    {
        const EngineRun run = load(source(name, content));
        EXPECT_EQ(run.outcome, RunOutcome::Done);
        return run.outputPath;
    }

    // Turns restore on and strong off, and sets the password, on the shared context. These
    // settings stay in place, so a protectFile later in the same test would no longer run as it
    // did at the start.
    EngineRun restoreFile(const QString& path, const QString& password = QStringLiteral("abc"))
    {
        context().options.strong = false; // the header says what the file is
        context().options.restore = true;
        context().engine.password = password;
        return load(path);
    }

    QStringList udata() const
    {
        return QDir(t.home() + QStringLiteral("/UData")).entryList(QDir::Files | QDir::Hidden);
    }
    QStringList temp() const
    {
        return QDir(t.home() + QStringLiteral("/temp")).entryList(QDir::Files | QDir::Hidden);
    }

    // A strong file sealed here with the password "abc", under the name `name` below the
    // program folder, holding `storedName` as the name it was protected from.
    QString craft(const QString& name, const QString& storedName, const strong::KdfParams& kdf = {1, 8})
    {
        // The salt is all 7s and the cost defaults to {1, 8}, the cheapest the format accepts, so
        // the derivation is quick. The password is "abc" to match restoreFile's default.
        strong::Header header;
        header.kdf = kdf;
        header.salt.fill(7);
        const auto key
            = strong::deriveKey({QStringLiteral("abc"), {}}, strong::kPasswordSource, kdf, header.salt);
        test::MemoryStream stream(QByteArray("crafted"));
        // The last metadata field is 7, the length of "crafted". Sealing compares the stream's
        // length with it and returns Changed on a mismatch, as StrongStreamFaults shows.
        EXPECT_EQ(strong::seal(*key, header, {storedName, 0, 0, 7}, stream.io()), strong::StreamResult::Done);
        // The file is written under the given name, which is what the restore falls back to when
        // storedName cannot be used.
        return t.writeFile(u'/' + name, stream.output);
    }
};

TEST_F(StrongEngine, ProtectsIntoDataAndRestoresTheOriginalNameWithoutReplacing)
{
    const QString protectedPath = protectFile();
    // The output gets the .orv extension, is recognised as FileKind::Strong, and its path is
    // reported in the last status line.
    EXPECT_TRUE(protectedPath.endsWith(QStringLiteral(".orv")));
    EXPECT_EQ(kindOfFile(context(), protectedPath), FileKind::Strong);
    EXPECT_EQ(t.port.status.last(), text::kFileSavedAs + protectedPath);

    EngineRun run = restoreFile(protectedPath);
    EXPECT_EQ(run.outcome, RunOutcome::Done);
    // The restored file takes the name stored inside the sealed file and is saved in UData.
    EXPECT_EQ(run.savedPath, udataFile(QStringLiteral("notes.txt")));
    EXPECT_EQ(readAll(run.savedPath), kContent);

    // A second restore finds notes.txt taken. It saves as notes-1.txt and reports the "-1" suffix,
    // leaving the first copy's bytes untouched.
    run = restoreFile(protectedPath);
    EXPECT_EQ(run.savedPath, udataFile(QStringLiteral("notes-1.txt")));
    EXPECT_TRUE(t.port.status.contains(text::kFileExistsAdding + QStringLiteral("-1")));
    EXPECT_EQ(readAll(udataFile(QStringLiteral("notes.txt"))), kContent);
    EXPECT_EQ(udata(), QStringList({QStringLiteral("notes-1.txt"), QStringLiteral("notes.txt")}));
    // Both restores succeeded, so no temp file is left behind.
    EXPECT_TRUE(temp().isEmpty());
}

TEST_F(StrongEngine, RefusesAWrongKeyOrAChangedFileAndWritesNothing)
{
    const QString protectedPath = protectFile();
    const struct {
        const char* name;
        std::function<void()> change;
        QString password;
    } cases[] = {
        {"wrong password", [] {}, QStringLiteral("abd")},
        {"changed byte in the first chunk",
            [&] {
                // Flips bit 0x20 of the byte at file offset 5000 in place. peek reads the byte
                // without moving the position, so the write lands on the same offset.
                QFile file(protectedPath);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                file.seek(5000);
                const char byte = file.peek(1).at(0);
                file.write(QByteArray(1, char(byte ^ 0x20)));
            },
            QStringLiteral("abc")},
        {"cut short", [&] { QFile::resize(protectedPath, QFileInfo(protectedPath).size() - 100); },
            QStringLiteral("abc")},
    };
    // The changes build on each other because the file is never reset. The "cut short" case
    // therefore runs on a file that also has its byte flipped. Each case must still be refused
    // with exactly one message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // Cleared so that the count of one message belongs to this case alone.
        t.port.messages.clear();
        const EngineRun run = restoreFile(protectedPath, c.password);
        EXPECT_NE(run.outcome, RunOutcome::Done);
        ASSERT_EQ(t.port.messages.size(), 1);
        // A tampered or cut file gets the same text and title as a wrong password, so the user is
        // not told which of them happened.
        EXPECT_EQ(t.port.messages.first().text, text::kWrongPassword);
        EXPECT_EQ(t.port.messages.first().title, text::kInvalidFileTitle);
        // A refused restore writes nothing to UData and leaves nothing in temp.
        EXPECT_TRUE(udata().isEmpty());
        EXPECT_TRUE(temp().isEmpty());
    }
}

TEST_F(StrongEngine, APlainCopyWithANewDateStillRestores)
{
    const QString protectedPath = protectFile();
    const QString copy = t.home() + QStringLiteral("/copy.orv");
    ASSERT_TRUE(QFile::copy(protectedPath, copy));
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Only the modification time changes, a year ahead. The restore below shows that the date
    // plays no part in opening the file.
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addYears(1), QFileDevice::FileModificationTime));
    file.close();
    const EngineRun run = restoreFile(copy);
    EXPECT_EQ(readAll(run.savedPath), kContent);
}

TEST_F(StrongEngine, FilesOfOneRunShareASaltAndANewRunDrawsAnother)
{
    // Reads kSaltSize bytes starting at file offset 20 of the protected file.
    const auto saltOf = [](const QString& path) { return readAll(path).mid(20, strong::kSaltSize); };
    const QString first = protectFile(QStringLiteral("a.txt"), "a");
    const QString second = protectFile(QStringLiteral("b.txt"), "b");
    // The two protects run with the same cached keys, so both files carry one salt.
    // forgetStrongKeys drops the cache, and the next protect draws a different salt.
    EXPECT_EQ(saltOf(first), saltOf(second));
    forgetStrongKeys(context());
    EXPECT_NE(saltOf(protectFile(QStringLiteral("c.txt"), "c")), saltOf(first));
}

TEST_F(StrongEngine, TheShareKeyIsRefused)
{
    // With the share key chosen, keyMaterialProblem already names the refusal before any load. The
    // load then fails with only that message and an empty data folder.
    context().options.isf = true;
    EXPECT_EQ(keyMaterialProblem(context()), text::kStrongRefusesShareKey);
    const EngineRun run = load(source(QStringLiteral("a.txt"), "a"));
    EXPECT_EQ(run.outcome, RunOutcome::Failed);
    EXPECT_EQ(t.port.messageTexts(), QStringList({text::kStrongRefusesShareKey}));
    EXPECT_EQ(dataFolder(), QStringList());
}

TEST_F(StrongEngine, AKeyFileAloneOrWithThePassword)
{
    // The text is exactly 32 bytes long, the least that protecting with a key file accepts, as the
    // StrongKeyFile cases show.
    const QString keyFile = t.writeFile(QStringLiteral("key.bin"), "any bytes at all, binary or text");
    useKeyFile(keyFile, 10);
    // Protected with an empty password, so the key comes from the key file alone.
    const QString keyOnlyPath = [&] {
        context().engine.password.clear();
        return protectFile(QStringLiteral("k.txt"), "key only");
    }();
    context().engine.password = QStringLiteral("abc");
    const QString bothPath = protectFile(QStringLiteral("b.txt"), "both");

    // The same key file stays in use for both restores. Only the password changes between them.
    context().options.restore = true;
    context().engine.password.clear();
    // The key-only file opens with no password at all.
    EXPECT_EQ(readAll(load(keyOnlyPath).savedPath), "key only");
    EXPECT_NE(load(bothPath).outcome, RunOutcome::Done); // the password is missing
    context().engine.password = QStringLiteral("abc");
    EXPECT_EQ(readAll(load(bothPath).savedPath), "both");
}

TEST_F(StrongEngine, AFileMadeByAnEarlierVersionKeepsRestoring)
{
    const QString fixture = t.home() + QStringLiteral("/fixture.orv");
    // The stored data file is copied into home, so the restore works on a copy and not on the test
    // data itself.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVIN_TEST_DATA "/strong/fixture.orv"), fixture));
    const EngineRun run = restoreFile(fixture, QStringLiteral("fixture password"));
    // The saved name, fixture.txt, comes from the name stored in the file and not from
    // fixture.orv.
    EXPECT_EQ(run.savedPath, udataFile(QStringLiteral("fixture.txt")));
    EXPECT_EQ(readAll(run.savedPath), "This file was protected in the strong format, version 1.\n");
}

// One password row: protectedWith seals the file, restoredWith tries to open it, and opens says
// whether the attempt must succeed.
struct PasswordPair {
    const char* name;
    QString protectedWith;
    QString restoredWith;
    bool opens;
};

class StrongPasswords : public StrongEngine, public ::testing::WithParamInterface<PasswordPair> { };

// A password is its characters composed, in UTF-8; bytes given in another encoding are used
// as they are, never all turned into one U+FFFD.
TEST_P(StrongPasswords, OpenOnlyWithTheSamePassword)
{
    const PasswordPair& row = GetParam();
    // Set before protectFile so the protect run derives its key from it. restoreFile then replaces
    // it with restoredWith.
    context().engine.password = row.protectedWith;
    const QString path = protectFile(QStringLiteral("p.txt"), "kept");
    const EngineRun run = restoreFile(path, row.restoredWith);
    EXPECT_EQ(run.outcome == RunOutcome::Done, row.opens);
    // A refused run is expected to leave savedPath reading as empty bytes.
    EXPECT_EQ(readAll(run.savedPath), row.opens ? QByteArray("kept") : QByteArray());
}

// Composed and decomposed é must open each other. Native bytes that are not UTF-8 open only with
// the same bytes, and not with other bytes or with replacement characters put in their place. The
// last row must not open with a different string.
INSTANTIATE_TEST_SUITE_P(Strong, StrongPasswords,
    ::testing::Values(PasswordPair{"ComposedAndDecomposedAccent", QStringLiteral("caf\u00e9"),
                          QStringLiteral("cafe\u0301"), true},
        PasswordPair{"SameBytesNotUtf8", platform::nameFromNative("\xe9t\xe9"),
            platform::nameFromNative("\xe9t\xe9"), true},
        PasswordPair{"OtherBytesNotUtf8", platform::nameFromNative("\xe9t\xe9"),
            platform::nameFromNative("\xe8t\xe8"), false},
        PasswordPair{"ReplacementCharacters", platform::nameFromNative("\xe9t\xe9"),
            QStringLiteral("\ufffdt\ufffd"), false},
        PasswordPair{"Japanese", QStringLiteral("日本語パス"), QStringLiteral("日本語パス"), true},
        PasswordPair{"LowBitsOfJapanese", QStringLiteral("日本語パス"), QStringLiteral("å,žÑ¹"), false}),
    ::testing::PrintToStringParamName());

// bytes is the key file's length, and accepted says whether protecting with that file alone
// succeeds.
struct KeyFileCase {
    const char* name;
    qsizetype bytes;
    qint32 keyLengthBox; // what the legacy key-length setting says
    bool accepted;
};

class StrongKeyFile : public StrongEngine, public ::testing::WithParamInterface<KeyFileCase> { };

// The file's own bytes count, as read; the key-length box has no say.
TEST_P(StrongKeyFile, ProtectingNeedsThirtyTwoBytesReadFromIt)
{
    const auto& c = GetParam();
    const QString keyFile = t.writeFile(QStringLiteral("/key.bin"), QByteArray(c.bytes, 'k'));
    useKeyFile(keyFile, c.keyLengthBox);
    context().engine.password.clear();
    // No problem is raised up front even for a short file. The length is judged when the run reads
    // the file, and it then fails with kStrongKeyFileTooShort followed by the path.
    EXPECT_EQ(keyMaterialProblem(context()), std::nullopt);
    const EngineRun run = load(source(QStringLiteral("a.txt"), "a"));
    EXPECT_EQ(run.outcome == RunOutcome::Done, c.accepted);
    if (c.accepted) {
        EXPECT_TRUE(t.port.messages.isEmpty());
        EXPECT_EQ(dataFolder().size(), 1);
    } else {
        EXPECT_EQ(t.port.messageTexts(), QStringList{text::kStrongKeyFileTooShort + keyFile});
        EXPECT_TRUE(dataFolder().isEmpty());
    }
}

// The boundary is 32 bytes: 31 is refused and 32 accepted. The box's value makes no difference
// either way, as with 1000 for a one-byte file and 0 for a 4096-byte file.
INSTANTIATE_TEST_SUITE_P(Sizes, StrongKeyFile,
    ::testing::Values(KeyFileCase{"Empty", 0, 0, false}, KeyFileCase{"OneByte", 1, 1000, false},
        KeyFileCase{"ThirtyOneBytes", 31, 31, false}, KeyFileCase{"ThirtyTwoBytes", 32, 0, true},
        KeyFileCase{"ALargeFileWithAnEmptyLengthBox", 4096, 0, true}),
    ::testing::PrintToStringParamName());

// A file once made with a short key file is not locked away: restoring takes what it was made with.
TEST_F(StrongEngine, AFileMadeWithAShortKeyFileStillRestores)
{
    // The key file is five bytes, below the 32 that protecting needs. The file is sealed directly
    // with strong::seal, so the engine's length check never runs.
    const QString keyFile = t.writeFile(QStringLiteral("/short.key"), "12345");
    strong::Header header;
    header.keySources = strong::kKeyFileSource;
    header.kdf = {1, 8};
    // Only the key file's digest is used, with no password, matching keySources = kKeyFileSource.
    // The salt is whatever a default Header holds.
    const strong::KeyInput input{{}, strong::digestKeyFile(keyFile)->digest};
    test::MemoryStream stream(QByteArray("old"));
    ASSERT_EQ(strong::seal(*strong::deriveKey(input, header.keySources, header.kdf, header.salt), header,
                  {QStringLiteral("old.txt"), 0, 0, 3}, stream.io()),
        strong::StreamResult::Done);
    const QString sealed = t.writeFile(QStringLiteral("/old.orv"), stream.output);
    // The restore succeeds with the same five-byte file, so the 32-byte rule applies only when
    // protecting.
    useKeyFile(keyFile, 5);
    context().engine.password.clear();
    context().options.restore = true;
    EXPECT_EQ(readAll(load(sealed).savedPath), "old");
}

// A crafted header asks for a cost beyond the reader's limits: refused before any work, and
// told as what it is, not as a wrong password.
TEST_F(StrongEngine, AHeaderAskingTooMuchIsRefusedForWhatItIs)
{
    // Three costs beyond the reader's limits: 16 passes over 1 GiB; 57 passes over 64 MiB, one
    // more than four times the writer's 14; and one pass over 256 MiB plus 1 KiB.
    for (const strong::KdfParams kdf : {strong::KdfParams{16, 1024 * 1024}, strong::KdfParams{57, 64 * 1024},
             strong::KdfParams{1, 256 * 1024 + 1}}) {
        SCOPED_TRACE(kdf.opsLimit);
        strong::Header header;
        header.kdf = kdf;
        // The file is only an encoded header and 200 filler bytes, so the refusal has to come from
        // the header's cost alone.
        const QString path
            = t.writeFile(QStringLiteral("/costly.orv"), strong::encodeHeader(header) + QByteArray(200, 'x'));
        t.port.messages.clear();
        const EngineRun run = restoreFile(path);
        EXPECT_EQ(run.outcome, RunOutcome::Failed);
        // The message is kStrongTooCostly with the path, not kWrongPassword.
        EXPECT_EQ(t.port.messageTexts(), QStringList{text::kStrongTooCostly + path});
        EXPECT_TRUE(udata().isEmpty());
        EXPECT_TRUE(temp().isEmpty());
    }
}

// The derivation runs aside: a stop asked for meanwhile ends the run at once, and out of
// memory is told as such.
TEST_F(StrongEngine, HaltWhileTheKeyIsDerivedAndOutOfMemory)
{
    const QString protectedPath = protectFile(QStringLiteral("a.txt"), "a");
    // The same halt and out-of-memory checks run once for protecting b.txt and once for restoring
    // a.txt.
    for (const bool restoring : {false, true}) {
        SCOPED_TRACE(restoring ? "restoring" : "protecting");
        const QString path = restoring ? protectedPath : source(QStringLiteral("b.txt"), "b");
        // Each attempt forgets any cached keys and installs a KeyCache built around the supplied
        // stretch function, so the test controls how the key is derived.
        const auto run = [&](strong::Stretch stretch) {
            forgetStrongKeys(context());
            context().engine.strongKeys
                = std::make_shared<strong::KeyCache>(strong::KeyInput{QStringLiteral("abc"), {}}, stretch);
            context().options.restore = true;
            t.port.messages.clear();
            return load(path);
        };

        // The derivation waits at a gate the test opens only after the run has returned.
        std::promise<void> gate;
        auto released = gate.get_future().share();
        auto finished = std::make_shared<std::promise<void>>();
        auto derivationDone = finished->get_future();
        // The port's yield hook sets stop, so the engine is asked to halt while the derivation is
        // still held at the gate.
        t.port.onYield = [&] { context().options.stop = true; };
        const EngineRun halted
            = run([released, finished](strong::SecretKey& key, const strong::SecretKey& secret,
                      const strong::KdfParams& kdf, const strong::Salt& salt) {
                  released.wait_for(std::chrono::seconds(30)); // no test hangs for good
                  const bool derived = strong::argon2id(key, secret, kdf, salt);
                  // Signals once argon2id has returned, which lets the test check whether load()
                  // waited for it.
                  finished->set_value();
                  return derived;
              });
        EXPECT_EQ(halted.outcome, RunOutcome::Stopped);
        EXPECT_EQ(derivationDone.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
            << "the run waited for the derivation";
        EXPECT_TRUE(t.port.messages.isEmpty());
        // The derivation is let through only now. Waiting for it keeps it from still running when
        // the out-of-memory attempt and the next loop pass replace the cache and options.
        gate.set_value();
        derivationDone.wait();
        t.port.onYield = nullptr;
        context().options.stop = false;

        // A stretch that returns false is reported as out of memory. The run fails with
        // kStrongOutOfMemory and the path, and the data folder still holds only the file protected
        // at the top.
        const EngineRun starved = run([](auto&&...) { return false; });
        EXPECT_EQ(starved.outcome, RunOutcome::Failed);
        EXPECT_EQ(t.port.messageTexts(), QStringList{text::kStrongOutOfMemory + path});
        EXPECT_EQ(dataFolder().size(), 1);
        EXPECT_TRUE(udata().isEmpty());
    }
}

TEST_F(StrongEngine, TheKeysAreForgottenAfterASingleRestoreAndWithThePassword)
{
    const QString protectedPath = protectFile(QStringLiteral("a.txt"), "a");
    ASSERT_TRUE(context().engine.strongKeys);
    // A fresh work state pointing at the protected file, as openProtectedFile expects.
    context().engine.work = {};
    context().engine.work.workFilePath = protectedPath;
    // The content is shown through the port instead of being saved, and the keys are forgotten
    // after this single restore.
    openProtectedFile(context());
    EXPECT_EQ(t.port.shownContents, QList<QByteArray>{"a"});
    EXPECT_FALSE(context().engine.strongKeys);

    protectFile(QStringLiteral("b.txt"), "b");
    forgetStrongKeysWithoutPassword(context());
    EXPECT_TRUE(context().engine.strongKeys) << "the password is still there";
    // Only once the password is emptied does the same call drop the keys.
    context().engine.password.clear();
    forgetStrongKeysWithoutPassword(context());
    EXPECT_FALSE(context().engine.strongKeys);
}

// The password box emptied while a file is sealed: the keys go, the run ends whole.
TEST_F(StrongEngine, ARunKeepsItsKeyWhenThePasswordIsEmptiedMeanwhile)
{
    // Runs during the seal: the password box is emptied and the keys dropped while the run is
    // under way.
    t.port.onYield = [this] {
        context().engine.password.clear();
        forgetStrongKeysWithoutPassword(context());
    };
    const QString protectedPath = protectFile();
    // The protect still finishes with the key it had already taken. Afterwards the cache is gone.
    EXPECT_FALSE(context().engine.strongKeys);
    t.port.onYield = nullptr;
    // restoreFile sets "abc" again, and the file opens with all 1,500,000 bytes, so it was sealed
    // whole with that password's key.
    EXPECT_EQ(readAll(restoreFile(protectedPath).savedPath), kContent);
}

// Names that lead elsewhere are in CraftedStrongFileTest; these are about length.
struct StoredNameCase {
    const char* name;
    QString stored;
    QString restored; // "crafted" is the protected file's own base name
};

class StrongStoredName : public StrongEngine, public ::testing::WithParamInterface<StoredNameCase> { };

TEST_P(StrongStoredName, RestoresUnderASafeNameInUData)
{
    // The sealed file is crafted.orv holding the stored name, so a stored name that cannot be used
    // falls back to "crafted".
    const QString path = craft(QStringLiteral("crafted.orv"), GetParam().stored);
    const EngineRun run = restoreFile(path);
    // On failure, the port's messages are printed to show why.
    ASSERT_EQ(run.outcome, RunOutcome::Done) << t.port.messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(run.savedPath, udataFile(GetParam().restored));
    EXPECT_EQ(readAll(run.savedPath), "crafted");
}

// 251 characters plus ".txt" gives 255 characters, the longest name that still fits.
const QString k251 = QString(251, u'n');

// A 300-character name (296 + 4), or 128 é characters taking 256 bytes in UTF-8, is too long and
// is restored as "crafted" instead.
INSTANTIATE_TEST_SUITE_P(Crafted, StrongStoredName,
    ::testing::Values(StoredNameCase{"Plain", QStringLiteral("notes.txt"), QStringLiteral("notes.txt")},
        StoredNameCase{"LongestThatFits", k251 + QStringLiteral(".txt"), k251 + QStringLiteral(".txt")},
        StoredNameCase{
            "ThreeHundredBytes", QString(296, u'n') + QStringLiteral(".txt"), QStringLiteral("crafted")},
        StoredNameCase{"TwoHundredFiftySixBytesOfUtf8", QString(128, u'\u00e9'), QStringLiteral("crafted")}),
    ::testing::PrintToStringParamName());

// The number added to a name taken already keeps the whole within a file name's length.
TEST_F(StrongEngine, ANumberedNameStaysWithinTheLongestName)
{
    const QString stored = k251 + QStringLiteral(".txt");
    const QString path = craft(QStringLiteral("crafted.orv"), stored);
    ASSERT_EQ(restoreFile(path).outcome, RunOutcome::Done);
    // The second restore finds the name taken. To add "-1" and stay at 255 characters, the base is
    // cut from 251 to 249: 249 + 2 + 4 = 255.
    const EngineRun again = restoreFile(path);
    ASSERT_EQ(again.outcome, RunOutcome::Done) << t.port.messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(again.savedPath, udataFile(QString(249, u'n') + QStringLiteral("-1.txt")));
    EXPECT_EQ(readAll(again.savedPath), "crafted");
}

} // namespace
} // namespace orvin::test
