/*
 * Checks three numeric store settings at both ends of the signed 16-bit range, -32768 and 32767,
 * where each must load. One step beyond either end must stop loadSettingsAtStart at that setting's
 * step: 4 for RememberPaths, 8 for DisguiseTimer and 11 for PrsrvChars.
 */
#include "app/FirstStartDefaults.h"
#include "app/SettingsLoader.h"
#include "app/StoreNames.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvin {
namespace {

struct BoundRow {
    const char* name;
    QString setting;
    const char* stored;
    int failedStep; // 0: the settings load
    std::function<int(const AppContext&)> loaded; // the value the load keeps
    // Compared only when failedStep is 0.
    int expected = 0;
};

// Remember Paths is checked by the value 0 only.
const auto rememberPathsOn = [](const AppContext& c) { return int(c.options.rememberPaths); };
const auto disguiseTimer = [](const AppContext& c) { return int(c.settings.disguiseTimer); };
const auto prsrvChars = [](const AppContext& c) { return int(c.settings.prsrvChars); };

class SixteenBitSetting : public ::testing::TestWithParam<BoundRow> { };

// A stored number outside 16 bits stops the load at its step, at either end; it never wraps
// round to a number of the other sign.
TEST_P(SixteenBitSetting, IsTakenUpToEitherEndAndRefusedBeyond)
{
    const BoundRow& row = GetParam();
    test::TestContext t;
    writeFirstStartDefaults(t.context.store, t.home(), t.home());
    t.writeFile(QStringLiteral("/Config/orvin.cfg"), "DefExt=meo\r\nDefFNM=doc\r\n");
    t.context.store.setAppValue(row.setting, QString::fromLatin1(row.stored));
    // The stored text replaces one first-start default, so a nonzero return comes from that
    // setting alone.
    EXPECT_EQ(loadSettingsAtStart(t.context), row.failedStep);
    if (row.failedStep == 0) {
        EXPECT_EQ(row.loaded(t.context), row.expected);
    }
}

// Each pair brackets an end: -32769 and 32768 fail, while -32768 and 32767 load. Both in-range
// RememberPaths rows expect 0, because neither value is 0.
INSTANTIATE_TEST_SUITE_P(BothEnds, SixteenBitSetting,
    ::testing::Values(BoundRow{"RememberPathsBelow", names::RememberPaths, "-32769", 4, {}},
        BoundRow{"RememberPathsLowest", names::RememberPaths, "-32768", 0, rememberPathsOn, 0},
        BoundRow{"RememberPathsHighest", names::RememberPaths, "32767", 0, rememberPathsOn, 0},
        BoundRow{"RememberPathsAbove", names::RememberPaths, "32768", 4, {}},
        BoundRow{"DisguiseTimerBelow", names::DisguiseTimer, "-32769", 8, {}},
        BoundRow{"DisguiseTimerLowest", names::DisguiseTimer, "-32768", 0, disguiseTimer, -32768},
        BoundRow{"DisguiseTimerHighest", names::DisguiseTimer, "32767", 0, disguiseTimer, 32767},
        BoundRow{"DisguiseTimerAbove", names::DisguiseTimer, "32768", 8, {}},
        BoundRow{"PrsrvCharsBelow", names::PrsrvChars, "-32769", 11, {}},
        BoundRow{"PrsrvCharsLowest", names::PrsrvChars, "-32768", 0, prsrvChars, -32768},
        BoundRow{"PrsrvCharsHighest", names::PrsrvChars, "32767", 0, prsrvChars, 32767},
        BoundRow{"PrsrvCharsAbove", names::PrsrvChars, "32768", 11, {}}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace orvin
