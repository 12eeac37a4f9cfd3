#include "engine/SecurityLevel.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

struct CycleCase {
    const char* from;
    level::Step step;
    bool keyFileMode;
    const char* to;
};

class LevelCycles : public ::testing::TestWithParam<CycleCase> { };

TEST_P(LevelCycles, ClicksStepThroughTheModesCycle)
{
    const CycleCase& row = GetParam();
    EXPECT_EQ(
        level::next(QString::fromLatin1(row.from), row.step, row.keyFileMode), QString::fromLatin1(row.to));
}

using level::Step;
INSTANTIATE_TEST_SUITE_P(Levels, LevelCycles,
    ::testing::Values(CycleCase{"Low", Step::Up, false, "Med"}, CycleCase{"High+", Step::Up, false, "Low"},
        CycleCase{"Low", Step::Down, false, "High+"}, CycleCase{"High", Step::Down, false, "Med"},
        CycleCase{"Uigh", Step::Up, false, "High"}, CycleCase{"High", Step::Up, true, "Vigh"},
        CycleCase{"Vigh", Step::Up, true, "Uigh"}, CycleCase{"Uigh", Step::Up, true, "High"},
        CycleCase{"High", Step::Down, true, "Uigh"}, CycleCase{"Med", Step::Down, true, "High"}));

TEST(LevelMenu, OnlyPasswordLevelsHaveAMenuEntry)
{
    EXPECT_EQ(level::menuIndex(QStringLiteral("Low")), 0);
    EXPECT_EQ(level::menuIndex(QStringLiteral("High+")), 3);
    EXPECT_EQ(level::menuIndex(QStringLiteral("Vigh")), -1);
}

TEST(LevelPlan, LengthsBeyondFourGibibytesKeepTheirArithmetic)
{
    const qint64 length = (qint64(5) << 30) + 3;
    const LevelPlan plan = LevelPlan::of(QStringLiteral("Med"), length);
    EXPECT_EQ(plan.chunk, length / 3);
    ASSERT_TRUE(plan.second);
    EXPECT_EQ(plan.second->first, length - length / 3);
    EXPECT_EQ(plan.first.percentAt(plan.chunk), 50);
    EXPECT_EQ(plan.second->percentAt(length), 100);
    const qint64 next = plan.first.nextPercentStart(10);
    EXPECT_EQ(plan.first.percentAt(next), 11);
    EXPECT_EQ(plan.first.percentAt(next - 1), 10);
}

} // namespace
} // namespace orvin
