/*
 * Tests level::next, which steps through the security levels in password mode or key-file mode,
 * and level::menuIndex. The password rows step Low up to Med and High down to Med, and High+ up
 * wraps to Low. The key-file rows cycle High, Vigh, Uigh and back to High. In these rows a level
 * from the other mode, or an empty one, goes to High whichever way it steps.
 */
#include "engine/SecurityLevel.h"
#include "support/RowNames.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

using orvin::test::PrintTo;

using level::Step;

struct LevelCase {
    const char* name;
    const char* from;
    // The direction of the step; keyFile picks which cycle applies.
    Step step;
    bool keyFile;
    const char* to;
};

class LevelCycle : public ::testing::TestWithParam<LevelCase> { };

TEST_P(LevelCycle, StepsToTheNextLevel)
{
    const LevelCase& c = GetParam();
    EXPECT_EQ(level::next(QString::fromLatin1(c.from), c.step, c.keyFile), QString::fromLatin1(c.to));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelCycle,
    ::testing::Values(LevelCase{"LowUp", "Low", Step::Up, false, "Med"},
        LevelCase{"HighPlusUpWraps", "High+", Step::Up, false, "Low"},
        LevelCase{"LowDownWraps", "Low", Step::Down, false, "High+"},
        LevelCase{"HighDown", "High", Step::Down, false, "Med"},
        LevelCase{"KeyFileLevelInPasswordMode", "Vigh", Step::Up, false, "High"},
        LevelCase{"EmptyBecomesHigh", "", Step::Down, false, "High"},
        LevelCase{"KeyFileHighUp", "High", Step::Up, true, "Vigh"},
        LevelCase{"KeyFileVighUp", "Vigh", Step::Up, true, "Uigh"},
        LevelCase{"KeyFileUighUpWraps", "Uigh", Step::Up, true, "High"},
        LevelCase{"KeyFileHighDown", "High", Step::Down, true, "Uigh"},
        LevelCase{"PasswordLevelInKeyFileMode", "Low", Step::Up, true, "High"},
        LevelCase{"HighPlusInKeyFileMode", "High+", Step::Down, true, "High"}),
    ::testing::PrintToStringParamName());

// Four Up steps from Low must come back to Low, so the password cycle has four levels in all.
TEST(LevelCycle, FourLeftClicksFromLowComeBackToLow)
{
    QString level = QStringLiteral("Low");
    for (int i = 0; i < 4; ++i)
        level = level::next(level, Step::Up, false);
    EXPECT_EQ(level, QStringLiteral("Low"));
}

// Starting from each menu level, the steps go Down at i = 0, 3 and 6 and Up otherwise; every level
// reached in key-file mode must be High, Uigh or Vigh.
TEST(LevelCycle, KeyFileModeNeverShowsAPasswordOnlyLevel)
{
    for (const QString& start : level::menuLevels()) {
        QString level = start;
        for (int i = 0; i < 7; ++i) {
            level = level::next(level, i % 3 == 0 ? Step::Down : Step::Up, true);
            EXPECT_TRUE(level == QLatin1String("High") || level == QLatin1String("Uigh")
                || level == QLatin1String("Vigh"))
                << level.toStdString();
        }
    }
}

// The key-file level "Uigh" has no item, and neither does "high", so the match is case-sensitive.
TEST(LevelMenu, OnlyTheFourPasswordLevelsHaveAMenuItem)
{
    EXPECT_EQ(level::menuIndex(QStringLiteral("Low")), 0);
    EXPECT_EQ(level::menuIndex(QStringLiteral("High+")), 3);
    EXPECT_EQ(level::menuIndex(QStringLiteral("Uigh")), -1);
    EXPECT_EQ(level::menuIndex(QStringLiteral("high")), -1);
}

} // namespace
} // namespace orvin
