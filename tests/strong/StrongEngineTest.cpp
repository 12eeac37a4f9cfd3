#include "engine/EngineFixture.h"

#include "app/Messages.h"
#include "platform/NativeName.h"
#include "strong/StrongEngine.h"
#include "strong/StrongFormat.h"
#include "support/RowNames.h"

#include <QDir>
#include <QFile>

namespace orvin::test {
namespace {

using orvin::test::PrintTo;

const QByteArray kContent = QByteArray("Strongly kept. ").repeated(100000); // 1.5 MB: two chunks

class StrongEngine : public EngineFixture {
protected:
    StrongEngine() { context().options.strong = true; }

    QString protectFile(
        const QString& name = QStringLiteral("notes.txt"), const QByteArray& content = kContent)
    {
        const EngineRun run = load(source(name, content));
        EXPECT_EQ(run.outcome, RunOutcome::Done);
        return run.outputPath;
    }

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
};

TEST_F(StrongEngine, ProtectsIntoDataAndRestoresTheOriginalNameWithoutReplacing)
{
    const QString protectedPath = protectFile();
    EXPECT_TRUE(protectedPath.endsWith(QStringLiteral(".orv")));
    EXPECT_TRUE(strong::isStrongFile(protectedPath));
    EXPECT_EQ(t.port.status.last(), text::kFileSavedAs + protectedPath);

    EngineRun run = restoreFile(protectedPath);
    EXPECT_EQ(run.outcome, RunOutcome::Done);
    EXPECT_EQ(run.savedPath, udataFile(QStringLiteral("notes.txt")));
    EXPECT_EQ(readAll(run.savedPath), kContent);

    run = restoreFile(protectedPath);
    EXPECT_EQ(run.savedPath, udataFile(QStringLiteral("notes-1.txt")));
    EXPECT_TRUE(t.port.status.contains(text::kFileExistsAdding + QStringLiteral("-1")));
    EXPECT_EQ(readAll(udataFile(QStringLiteral("notes.txt"))), kContent);
    EXPECT_EQ(udata(), QStringList({QStringLiteral("notes-1.txt"), QStringLiteral("notes.txt")}));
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        t.port.messages.clear();
        const EngineRun run = restoreFile(protectedPath, c.password);
        EXPECT_NE(run.outcome, RunOutcome::Done);
        ASSERT_EQ(t.port.messages.size(), 1);
        EXPECT_EQ(t.port.messages.first().text, text::kWrongPassword);
        EXPECT_EQ(t.port.messages.first().title, text::kInvalidFileTitle);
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
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addYears(1), QFileDevice::FileModificationTime));
    file.close();
    const EngineRun run = restoreFile(copy);
    EXPECT_EQ(readAll(run.savedPath), kContent);
}

TEST_F(StrongEngine, FilesOfOneRunShareASaltAndANewRunDrawsAnother)
{
    const auto saltOf = [](const QString& path) { return readAll(path).mid(20, strong::kSaltSize); };
    const QString first = protectFile(QStringLiteral("a.txt"), "a");
    const QString second = protectFile(QStringLiteral("b.txt"), "b");
    EXPECT_EQ(saltOf(first), saltOf(second));
    forgetStrongKeys(context());
    EXPECT_NE(saltOf(protectFile(QStringLiteral("c.txt"), "c")), saltOf(first));
}

TEST_F(StrongEngine, TheShareKeyIsRefused)
{
    context().options.isf = true;
    EXPECT_EQ(keyMaterialProblem(context()), text::kStrongRefusesShareKey);
    const EngineRun run = load(source(QStringLiteral("a.txt"), "a"));
    EXPECT_EQ(run.outcome, RunOutcome::Failed);
    EXPECT_EQ(t.port.messageTexts(), QStringList({text::kStrongRefusesShareKey}));
    EXPECT_EQ(dataFolder(), QStringList());
}

TEST_F(StrongEngine, AKeyFileAloneOrWithThePassword)
{
    const QString keyFile = t.writeFile(QStringLiteral("key.bin"), "any bytes at all, binary or text");
    useKeyFile(keyFile, 10);
    const QString keyOnlyPath = [&] {
        context().engine.password.clear();
        return protectFile(QStringLiteral("k.txt"), "key only");
    }();
    context().engine.password = QStringLiteral("abc");
    const QString bothPath = protectFile(QStringLiteral("b.txt"), "both");

    context().options.restore = true;
    context().engine.password.clear();
    EXPECT_EQ(readAll(load(keyOnlyPath).savedPath), "key only");
    EXPECT_NE(load(bothPath).outcome, RunOutcome::Done); // the password is missing
    context().engine.password = QStringLiteral("abc");
    EXPECT_EQ(readAll(load(bothPath).savedPath), "both");
}

TEST_F(StrongEngine, AFileMadeByAnEarlierVersionKeepsRestoring)
{
    const QString fixture = t.home() + QStringLiteral("/fixture.orv");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVIN_TEST_DATA "/strong/fixture.orv"), fixture));
    const EngineRun run = restoreFile(fixture, QStringLiteral("fixture password"));
    EXPECT_EQ(run.savedPath, udataFile(QStringLiteral("fixture.txt")));
    EXPECT_EQ(readAll(run.savedPath), "This file was protected in the strong format, version 1.\n");
}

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
    context().engine.password = row.protectedWith;
    const QString path = protectFile(QStringLiteral("p.txt"), "kept");
    const EngineRun run = restoreFile(path, row.restoredWith);
    EXPECT_EQ(run.outcome == RunOutcome::Done, row.opens);
    EXPECT_EQ(readAll(run.savedPath), row.opens ? QByteArray("kept") : QByteArray());
}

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

} // namespace
} // namespace orvin::test
