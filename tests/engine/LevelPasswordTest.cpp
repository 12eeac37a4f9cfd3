#include "EngineFixture.h"

#include "app/Messages.h"
#include "platform/NativeName.h"
#include "support/RowNames.h"

namespace orvin::test {
namespace {

using orvin::test::PrintTo;

struct PasswordRow {
    const char* name;
    QString password;
    bool levelsKeepIt; // every character has a byte of its own
};

class LevelPasswords : public EngineFixture, public ::testing::WithParamInterface<PasswordRow> { };

// "пароль" and "?0@>;L" give the levels one key (each character keeps its low 8 bits), so
// protecting with such a password is refused and the message names the way that keeps it.
TEST_P(LevelPasswords, ProtectOnlyWithAPasswordTheLevelsKeep)
{
    context().engine.password = GetParam().password;
    const EngineRun run = load(source(QStringLiteral("letter.txt"), "Dear Ann"));
    if (GetParam().levelsKeepIt) {
        EXPECT_EQ(run.outcome, RunOutcome::Done);
        EXPECT_EQ(dataFolder().size(), 1);
    } else {
        EXPECT_EQ(run.outcome, RunOutcome::Failed);
        EXPECT_TRUE(dataFolder().isEmpty());
        ASSERT_EQ(t.port.messages.size(), 1);
        EXPECT_EQ(t.port.messages.first().text, text::kPasswordBeyondLevels);
        EXPECT_TRUE(text::kPasswordBeyondLevels.contains(QStringLiteral("Strong Protection")));
    }
}

INSTANTIATE_TEST_SUITE_P(Passwords, LevelPasswords,
    ::testing::Values(PasswordRow{"Ascii", QStringLiteral("s3cret pass"), true},
        PasswordRow{"WesternEuropean", QStringLiteral("Pässwörd€ŸŒ"), true},
        PasswordRow{"LowBitsOfCyrillic", QStringLiteral("?0@>;L"), true},
        // Given to orvin-cli in another encoding: each byte is used as it is.
        PasswordRow{"BytesThatAreNotUtf8", platform::nameFromNative("\xe9t\xe9"), true},
        PasswordRow{"Cyrillic", QStringLiteral("пароль"), false},
        PasswordRow{"Japanese", QStringLiteral("日本語パス"), false},
        PasswordRow{"BeyondTheBasicPlane", QStringLiteral("pass😀"), false},
        PasswordRow{"DecomposedAccent", QStringLiteral("caf") + QStringLiteral("e\u0301"), false}),
    ::testing::PrintToStringParamName());

// Files protected before the refusal keep opening: a restore still takes the low 8 bits.
TEST_F(EngineFixture, RestoringStillTakesAPasswordTheLevelsCannotKeep)
{
    context().engine.password = QStringLiteral("å,žÑ¹");
    const EngineRun made = load(source(QStringLiteral("letter.txt"), "Dear Ann"));
    ASSERT_EQ(made.outcome, RunOutcome::Done);

    context().options.restore = true;
    context().settings.prsrvName = true;
    context().engine.password = QStringLiteral("日本語パス");
    const EngineRun restored = load(made.outputPath);
    EXPECT_EQ(restored.outcome, RunOutcome::Done);
    EXPECT_EQ(readAll(restored.savedPath), "Dear Ann");
}

} // namespace
} // namespace orvin::test
