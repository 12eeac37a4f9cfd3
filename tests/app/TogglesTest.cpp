/*
 * Checks that each Toggle flips an Options flag of its own, that flip returns the new state, and
 * which toggles log an ON line and an OFF line to the status panel. The parameterized suite runs
 * one case per toggle, and the using-declared PrintTo is what prints each case for its instance
 * name.
 */
#include "app/Toggles.h"

#include "support/RowNames.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

using orvin::test::PrintTo;

// One row per toggle: onLine and offLine are the lines expected after the first and second flip.
// An empty onLine means the toggle logs nothing, and offLine is then not looked at.
struct ToggleCase {
    const char* name;
    Toggle toggle;
    const char* onLine; // empty: the toggle logs nothing
    const char* offLine;
};

class ToggleLines : public ::testing::TestWithParam<ToggleCase> { };

TEST_P(ToggleLines, EachClickFlipsTheOptionAndLogsItsNewState)
{
    const ToggleCase& c = GetParam();
    test::TestContext t;
    Options& options = t.context.options;

    // Options start false, so the first flip turns the option on and returns true, and the second
    // turns it off and returns false.
    EXPECT_TRUE(flip(c.toggle, options, t.context.status));
    EXPECT_TRUE(optionOf(options, c.toggle));
    EXPECT_FALSE(flip(c.toggle, options, t.context.status));
    EXPECT_FALSE(optionOf(options, c.toggle));

    QStringList expected;
    if (*c.onLine)
        expected << QString::fromUtf8(c.onLine) << QString::fromUtf8(c.offLine);
    EXPECT_EQ(t.port.status, expected);
}

INSTANTIATE_TEST_SUITE_P(Preferences, ToggleLines,
    ::testing::Values(ToggleCase{"AutoShow", Toggle::AutoShow, "Auto Show set to ON", "Auto Show set to OFF"},
        ToggleCase{"Container", Toggle::Container, "Image Display set to Container",
            "Image Display set to open in New Window"},
        ToggleCase{"ConfirmDelete", Toggle::ConfirmDelete, "Confirm Deletion set to ON",
            "Confirm Deletion set to OFF"},
        ToggleCase{"AlertFinished", Toggle::AlertFinished, "I will print an alert when I'm finished a task",
            "I will not print an alert when I'm finished a task"},
        ToggleCase{"ClockIt", Toggle::ClockIt, "Clock it set to ON", "Clock it set to OFF"},
        ToggleCase{"DeleteWhenDone", Toggle::DeleteWhenDone, "", ""},
        ToggleCase{"Thumbnails", Toggle::Thumbnails, "", ""}, ToggleCase{"Restore", Toggle::Restore, "", ""}),
    ::testing::PrintToStringParamName());

TEST(Toggles, EachToggleHasAnOptionOfItsOwn)
{
    const Toggle all[] = {Toggle::AutoShow, Toggle::Container, Toggle::ConfirmDelete, Toggle::AlertFinished,
        Toggle::ClockIt, Toggle::DeleteWhenDone, Toggle::Thumbnails, Toggle::Restore};
    // optionOf returns an assignable reference; setting one toggle and finding every other toggle
    // still false shows that no two toggles share a flag.
    for (const Toggle one : all) {
        Options options;
        optionOf(options, one) = true;
        for (const Toggle other : all) {
            if (other != one) {
                EXPECT_FALSE(optionOf(options, other));
            }
        }
    }
}

} // namespace
} // namespace orvin
