/*
 * Checks that a "Med" plan for a file beyond four gibibytes keeps 64-bit arithmetic in its chunk
 * size, its second pass start and its percentage boundaries.
 */
#include "engine/Transform.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

TEST(LevelPlan, LengthsBeyondFourGibibytesKeepTheirArithmetic)
{
    // Five gibibytes plus three, so any step done in 32 bits would wrap.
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
