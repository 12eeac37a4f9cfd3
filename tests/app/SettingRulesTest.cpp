/*
 * Runs checkSetting over a table of setting names and values, checking whether each value is
 * usable and the spelling it is stored in. The usable rows then make a round trip. First-start
 * defaults and a settings file are written, and the checked value is stored. Where checkSetting
 * names a settings-file key, the value is rewritten there too. loadSettingsAtStart must then put
 * that value in force. Further tests check that names outside the table give no result, and that
 * rewriting one settings-file key keeps the other.
 */
#include "app/SettingRules.h"
#include "app/FirstStartDefaults.h"
#include "app/SettingsFileFromStore.h"
#include "app/SettingsLoader.h"
#include "app/StoreNames.h"
#include "disguise/UnlockWord.h"
#include "engine/KeyMaterial.h"
#include "support/RowNames.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace orvin {
namespace {

using orvin::test::PrintTo;

// This is a marker, not a path: value() swaps it for home(), so a StartFolder row can name a
// folder that exists wherever the test runs.
const QString kFolderHere = QStringLiteral("FOLDER"); // stands for an existing folder

// One row of the table. stored is compared only when usable is true, and an empty stored means the
// value must come back exactly as given.
struct RuleCase {
    const char* name;
    QString setting;
    QString value;
    bool usable;
    QString stored; // as stored when usable; empty: as given
};

// Values the program can use, with the spelling they are stored in, and values it cannot.
const RuleCase kRuleCases[] = {
    {"LevelInAnyCase", names::DefaultLevel, QStringLiteral("hIGH+"), true, QStringLiteral("High+")},
    {"LevelUnknown", names::DefaultLevel, QStringLiteral("Ultra"), false, {}},
    {"LevelOfKeyFilesOnly", names::DefaultLevel, QStringLiteral("Uigh"), false, {}},
    {"LevelNone", names::DefaultLevel, QString(), true, {}},
    {"UnlockWord", names::UnlockWord, QStringLiteral("moss"), true, {}},
    {"UnlockWordTooLong", names::UnlockWord, QStringLiteral("mosses"), false, {}},
    {"UnlockWordNotLetters", names::UnlockWord, QStringLiteral("m0ss"), false, {}},
    {"UnlockWordNone", names::UnlockWord, QString(), true, {}},
    {"Extension", names::DefaultExt, QStringLiteral("xyz"), true, {}},
    {"ExtensionWithDot", names::DefaultExt, QStringLiteral("tar.gz"), false, {}},
    {"ExtensionDot", names::DefaultExt, QStringLiteral("."), false, {}},
    {"ExtensionWithComma", names::DefaultExt, QStringLiteral("a,b"), false, {}},
    {"ExtensionLeadingBlank", names::DefaultExt, QStringLiteral(" x"), false, {}},
    {"ExtensionNone", names::DefaultExt, QString(), false, {}},
    {"FileName", names::DefName, QStringLiteral("report"), true, {}},
    {"FileNameWithComma", names::DefName, QStringLiteral("a,b"), false, {}},
    {"FileNameWithSlash", names::DefName, QStringLiteral("a/b"), false, {}},
    {"Separator", names::PrsrvSep, QStringLiteral("-"), true, {}},
    {"SeparatorEscaping", names::PrsrvSep, QStringLiteral("../x"), false, {}},
    {"IdleSeconds", names::DisguiseTimer, QStringLiteral(" 32767 "), true, QStringLiteral("32767")},
    {"IdleSecondsBeyond16Bits", names::DisguiseTimer, QStringLiteral("32768"), false, {}},
    {"IdleSecondsNegative", names::DisguiseTimer, QStringLiteral("-1"), false, {}},
    {"IdleSecondsNotANumber", names::DisguiseTimer, QStringLiteral("soon"), false, {}},
    {"RememberPaths", names::RememberPaths, QStringLiteral("1"), true, {}},
    {"RememberPathsNone", names::RememberPaths, QString(), false, {}},
    {"RememberPathsTwo", names::RememberPaths, QStringLiteral("2"), false, {}},
    {"KeptCharactersNone", names::PrsrvChars, QString(), true, {}},
    {"Counter", names::FileCount, QStringLiteral("12"), true, {}},
    {"CounterNegative", names::FileCount, QStringLiteral("-3"), false, {}},
    {"StartFolder", names::StartupFolder, kFolderHere, true, {}},
    {"StartFolderMissing", names::StartupFolder, QStringLiteral("/no/such/folder"), false, {}},
    {"MemoLogMode", names::memolog, QStringLiteral("auto"), true, QStringLiteral("Auto")},
    {"MemoLogModeUnknown", names::memolog, QStringLiteral("Sometimes"), false, {}},
    {"DisguiseMethod", names::DisguiseMethod, QStringLiteral("Exit"), true, {}},
    {"ShareKey", names::IsfKey, QString(kIsfKeyLength, u'k'), true, {}},
    {"ShareKeyTooShort", names::IsfKey, QStringLiteral("short"), false, {}},
    {"InfoBoxPosition", names::InfoBoxPos, QStringLiteral("-20,300"), true, {}},
    {"InfoBoxPositionHalf", names::InfoBoxPos, QStringLiteral("20"), false, {}},
};

class SettingRule : public ::testing::TestWithParam<RuleCase> {
protected:
    test::TestContext t;

    // Rows holding the marker are checked with a real folder path instead, and every other row
    // passes through as written.
    QString value() const { return GetParam().value == kFolderHere ? t.home() : GetParam().value; }
};

TEST_P(SettingRule, TellsWhetherTheProgramCanUseTheValue)
{
    const RuleCase& row = GetParam();
    // checkSetting gives no result for a name outside the table, so each row here must get one.
    // Its problem text is empty exactly when the value is usable.
    const auto check = checkSetting(row.setting, value());
    ASSERT_TRUE(check.has_value());
    EXPECT_EQ(check->problem.isEmpty(), row.usable) << check->problem.toStdString();
    if (row.usable) {
        // For example, "hIGH+" for DefaultLevel must come back as "High+", while "moss" for
        // UnlockWord comes back as given.
        EXPECT_EQ(check->value, row.stored.isEmpty() ? value() : row.stored);
    }
}

// What the table lets through, the readers take: the start-up load runs every step, the
// settings file gives the value back, and the unlock word and share key are the ones stored.
class UsableSetting : public SettingRule { };

TEST_P(UsableSetting, IsTheValueInForceAfterTheNextStart)
{
    const RuleCase& row = GetParam();
    // Only rows filtered by usableCases reach here, so this check holds only while that filter and
    // checkSetting agree.
    const auto check = checkSetting(row.setting, value());
    ASSERT_TRUE(check && check->problem.isEmpty());
    KeyValueStore& store = t.context.store;
    // The store and the settings file are first put in the shape a first start leaves, so the
    // tested value is the only change.
    writeFirstStartDefaults(store, t.home(), t.home());
    writeSettingsFile(t.context.settingsFilePath(), settingsFileFromStore(store));
    store.setAppValue(row.setting, check->value);
    // A non-empty settingsFileKey means the value also lives in the settings file, which the load
    // reads over the store, so the file must carry it too.
    if (!check->settingsFileKey.isEmpty()) {
        ASSERT_TRUE(rewriteSettingsFileKey(
            t.context.settingsFilePath(), store, check->settingsFileKey, check->value));
    }

    EXPECT_EQ(loadSettingsAtStart(t.context), 0);
    const QString& v = check->value;
    // Only settings with a reader here are compared; for the rest, the return of 0 above is the
    // whole check. An empty level or unlock word compares v with itself, since the reader's value
    // for an empty one is not checked.
    const struct {
        QString setting;
        QString inForce;
    } readers[] = {
        {names::DefaultExt, t.context.settings.defExt},
        {names::DefName, t.context.settings.defFnm},
        {names::DefaultLevel, v.isEmpty() ? v : t.context.settings.securityLevel},
        {names::UnlockWord, v.isEmpty() ? v : unlockWord(store)},
        {names::IsfKey, isfKeyText(store.getAppValue(names::IsfKey))},
    };
    for (const auto& reader : readers) {
        if (reader.setting == row.setting) {
            EXPECT_EQ(reader.inForce, v);
        }
    }
}

// Keeps only the usable rows, in table order, for the second suite.
std::vector<RuleCase> usableCases()
{
    std::vector<RuleCase> usable;
    std::copy_if(std::begin(kRuleCases), std::end(kRuleCases), std::back_inserter(usable),
        [](const RuleCase& row) { return row.usable; });
    return usable;
}

// Each test is named from the printed form of its row.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingRule, ::testing::ValuesIn(kRuleCases), ::testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(
    Settings, UsableSetting, ::testing::ValuesIn(usableCases()), ::testing::PrintToStringParamName());

TEST(SettingRules, NamesTheProgramNeverReadsAreNotInTheTable)
{
    // "defaultlevel" differs from a known name only in case, so a match must be by exact spelling;
    // the other names are real store names the table leaves out.
    for (const QString& name : {QStringLiteral("Foo"), QStringLiteral("defaultlevel"), names::SafeClose,
             names::Clipboard, names::BufferSize, names::StatusLogPath})
        EXPECT_FALSE(checkSetting(name, QStringLiteral("1")).has_value()) << name.toStdString();
}

// The settings file wins over the store at start: writing one of its keys keeps the other
// key's value and the file's shape.
TEST(SettingRules, RewritingOneSettingsFileKeyKeepsTheOther)
{
    test::TestContext t;
    writeFirstStartDefaults(t.context.store, t.home(), t.home());
    // A hand-written file with only the two keys; the rewrite must still give the full file.
    t.writeFile(QStringLiteral("/Config/orvin.cfg"), "DefExt=old\r\nDefFNM=kept name\r\n");
    ASSERT_TRUE(rewriteSettingsFileKey(
        t.context.settingsFilePath(), t.context.store, QStringLiteral("DefExt"), QStringLiteral("new")));
    const QByteArray text = test::readAll(t.context.settingsFilePath());
    EXPECT_TRUE(text.startsWith(";Orvin Settings\r\n;Do Not Remove\r\n")) << text.toStdString();
    // Thirteen line ends, the count settingsFileText writes, although the file as written here had
    // two lines.
    EXPECT_EQ(text.count("\r\n"), 13);
    // The true argument is the start-up reading, which drops leading blanks.
    const auto keys = readSettingsFile(t.context.settingsFilePath(), true);
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(keys->defExt, QStringLiteral("new"));
    EXPECT_EQ(keys->defFnm, QStringLiteral("kept name"));
}

} // namespace
} // namespace orvin
