/*
 * Checks the rules for the default extension and the preserved-name separator. nameSettingProblem
 * returns a problem for a value that could lead a file name out of the data folder or break it. At
 * start, unusable stored values fall back to the defaults, with one status line each, so a
 * protected file is still written inside Data.
 */
#include "app/NameSettings.h"
#include "app/SettingsLoader.h"
#include "app/StoreNames.h"
#include "dispatch/Protection.h"
#include "dispatch/WorkFile.h"
#include "support/RowNames.h"
#include "support/TestContext.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orvin {
namespace {

using orvin::test::PrintTo;

struct NameSettingCase {
    const char* name;
    NameSetting setting;
    QString value;
    // True when nameSettingProblem should return no problem.
    bool usable;
};

class NameSettingCheck : public ::testing::TestWithParam<NameSettingCase> { };

TEST_P(NameSettingCheck, RefusesWhatWouldLeaveTheDataFolderOrBreakTheName)
{
    const NameSettingCase& row = GetParam();
    EXPECT_EQ(!nameSettingProblem(row.setting, row.value).has_value(), row.usable) << row.value.toStdString();
}

// An extension must be one non-empty name part: no dot or slash, not "." or "..", and no NUL, C0
// or C1 control character. A separator may be empty but must not contain "..".
INSTANTIATE_TEST_SUITE_P(Settings, NameSettingCheck,
    ::testing::Values(NameSettingCase{"Extension", NameSetting::Extension, QStringLiteral("meo"), true},
        NameSettingCase{"ExtensionWithDot", NameSetting::Extension, QStringLiteral("tar.x"), false},
        NameSettingCase{"ExtensionEmpty", NameSetting::Extension, QString(), false},
        NameSettingCase{
            "ExtensionEscaping", NameSetting::Extension, QStringLiteral("x/../../../escape"), false},
        NameSettingCase{"ExtensionDot", NameSetting::Extension, QStringLiteral("."), false},
        NameSettingCase{"ExtensionDotDot", NameSetting::Extension, QStringLiteral(".."), false},
        NameSettingCase{"ExtensionNul", NameSetting::Extension, QStringLiteral("me") + QChar(0), false},
        NameSettingCase{"ExtensionControl", NameSetting::Extension, QStringLiteral("m\ne"), false},
        NameSettingCase{
            "ExtensionC1Control", NameSetting::Extension, QStringLiteral("m") + QChar(0x9b), false},
        NameSettingCase{"SeparatorEmpty", NameSetting::Separator, QString(), true},
        NameSettingCase{"Separator", NameSetting::Separator, QStringLiteral("doc-"), true},
        NameSettingCase{"SeparatorEscaping", NameSetting::Separator, QStringLiteral("../../escaped-"), false},
        NameSettingCase{"SeparatorDotDot", NameSetting::Separator, QStringLiteral(".."), false}),
    ::testing::PrintToStringParamName());

// Garbage in the settings file or the store never puts a protected file outside Data.
TEST(NameSettings, UnusableStoredValuesFallBackWithOneStatusLineEach)
{
    test::TestContext t;
    // The settings file supplies an extension that climbs out of Data, and the store supplies such
    // a separator.
    t.writeFile(QStringLiteral("/Config/orvin.cfg"), "DefExt=x/../../../escape\r\n");
    t.context.store.setAppValue(names::RememberPaths, QStringLiteral("0"));
    t.context.store.setAppValue(names::DisguiseTimer, QStringLiteral("0"));
    t.context.store.setAppValue(names::PrsrvSep, QStringLiteral("../../escaped-"));
    loadSettingsAtStart(t.context);
    // The fallbacks restore "meo", empty the separator and log one line for each.
    applyNameSettingFallbacks(t.context);
    EXPECT_EQ(t.context.settings.defExt, QStringLiteral("meo"));
    EXPECT_EQ(t.context.settings.prsrvSep, QString());
    EXPECT_EQ(t.port.status.filter(QStringLiteral("cannot be used in a file name")).size(), 2);

    t.context.engine.password = QStringLiteral("abc");
    t.context.engine.work.workFilePath = t.writeFile(QStringLiteral("/src/a.txt"), "content");
    loadWorkFile(t.context);
    // Protecting a real work file shows the fallback values in use.
    const EngineRun run = protect(t.context, false);
    ASSERT_EQ(run.outcome, RunOutcome::Done);
    EXPECT_EQ(QFileInfo(run.outputPath).absolutePath(), t.home() + QStringLiteral("/Data"));
    // The name is "0" with the fallback extension "meo", in Data under the home rather than above
    // it.
    EXPECT_EQ(QFileInfo(run.outputPath).fileName(), QStringLiteral("0.meo"));
}

} // namespace
} // namespace orvin
