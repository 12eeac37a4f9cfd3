/*
 * Checks the options dialog model. loadOptions builds OptionsFields from the store, the settings
 * file and the live AppSettings. updateOptions writes the fields back to the store, rewrites the
 * settings file, refreshes AppSettings, writes the counter file and switches the file type
 * registration through a FileTypeTarget. The fixture runs prepareStart first and sends
 * registration into the test home. Free functions for the idle-seconds rule and the refused name
 * fields are checked as well.
 */
#include "app/OptionsModel.h"
#include "app/FileTypeRegistration.h"
#include "app/StartFolder.h"
#include "app/Startup.h"
#include "app/StoreNames.h"
#include "support/TestContext.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvin {
namespace {

class OptionsModelTest : public ::testing::Test {
protected:
    OptionsModelTest()
    {
        prepareStart(t.context);
        fileType.dataHome = t.home() + QStringLiteral("/share");
        fileType.executable = QStringLiteral("/opt/orvin/bin/orvin");
        fileType.fileIcon = test::assetRoot() + QStringLiteral("/icons/application-aes.svg");
        fileType.programIcon = test::assetRoot() + QStringLiteral("/icons/orvin.svg");
    }

    QString store(const QString& name) { return t.context.store.getAppValue(name); }
    QList<QByteArray> settingsFileLines() const
    {
        // Splitting at '\n' leaves each line's '\r', which the expectations include.
        return test::readAll(t.context.settingsFilePath()).split('\n');
    }

    test::TestContext t;
    FileTypeTarget fileType;
};

TEST_F(OptionsModelTest, AFirstStartShowsTheDefaults)
{
    const OptionsFields f = loadOptions(t.context);
    EXPECT_EQ(f.defaultExt, QStringLiteral("meo"));
    EXPECT_EQ(f.defaultLevel, QStringLiteral("High"));
    EXPECT_EQ(f.idleSeconds, QStringLiteral("0"));
    EXPECT_TRUE(f.noteMethod) << "Notepad selected";
    EXPECT_EQ(f.startInFolder, defaultStartFolder());
    EXPECT_EQ(f.fileSerial, QStringLiteral("0"));
    EXPECT_EQ(f.preserveChars, QStringLiteral("0"));
    EXPECT_FALSE(f.historyClean || f.cleanPaths || f.autoShow || f.preserveName);
}

TEST_F(OptionsModelTest, LoadReadsTheStoreAndTheSettingsFile)
{
    auto& s = t.context.store;
    // An empty stored start folder shows the default folder instead.
    s.setAppValue(names::StartupFolder, QString());
    s.setAppValue(names::HistoryClean, QStringLiteral("1"));
    // Only the leading number is shown, so "30 sec" becomes "30"; the method "Exit" clears
    // noteMethod.
    s.setAppValue(names::DisguiseTimer, QStringLiteral("30 sec"));
    s.setAppValue(names::DisguiseMethod, QStringLiteral("Exit"));
    s.setAppValue(names::DefaultLevel, QStringLiteral("Med"));
    s.setAppValue(names::DefName, QStringLiteral("stored"));
    // "6.0" is shown as "6".
    s.setAppValue(names::PrsrvChars, QStringLiteral("6.0"));
    s.setAppValue(names::RegIcon, QStringLiteral("True"));
    s.setAppValue(names::Shell, QStringLiteral("1"));
    // The extension field shows the one in use ("pxp"), not the file's "zzz", while the file name
    // comes from DefFNM in the file rather than the stored DefName.
    t.writeFile(QStringLiteral("/Config/orvin.cfg"), "DefExt=zzz\r\nDefFNM=from file\r\n");
    t.context.settings.defExt = QStringLiteral("pxp");

    const OptionsFields f = loadOptions(t.context);
    EXPECT_EQ(f.startInFolder, defaultStartFolder()) << "empty shows the default folder";
    EXPECT_TRUE(f.historyClean);
    EXPECT_EQ(f.idleSeconds, QStringLiteral("30"));
    EXPECT_FALSE(f.noteMethod);
    EXPECT_EQ(f.defaultLevel, QStringLiteral("Med"));
    EXPECT_EQ(f.defaultExt, QStringLiteral("pxp")) << "the extension in use";
    EXPECT_EQ(f.fileName, QStringLiteral("from file")) << "the settings file before DefName";
    EXPECT_EQ(f.preserveChars, QStringLiteral("6"));
    EXPECT_TRUE(f.registerIcon);
    EXPECT_TRUE(f.openWith);
}

TEST_F(OptionsModelTest, UpdateStoresWritesTheFileAndRefreshesTheSettings)
{
    OptionsFields f = loadOptions(t.context);
    f.startInFolder = t.home();
    f.defaultExt = QStringLiteral("moo");
    f.noteMethod = false;
    // The blanks are trimmed, so the store and the settings file get "45"; likewise the serial "17
    // " becomes "17".
    f.idleSeconds = QStringLiteral(" 45 ");
    f.defaultLevel = QStringLiteral("High+");
    f.fileSerial = QStringLiteral("17 ");
    f.fileName = QStringLiteral("doc");
    f.preserveName = true;
    f.preserveChars = QStringLiteral("3");
    f.preserveSeparator = QStringLiteral("_");
    f.cleanPaths = true;
    updateOptions(t.context, f, fileType);

    EXPECT_EQ(store(names::StartupFolder), t.home());
    EXPECT_EQ(store(names::DefaultExt), QStringLiteral("moo"));
    EXPECT_EQ(store(names::DisguiseMethod), QStringLiteral("Exit"));
    EXPECT_EQ(store(names::DisguiseTimer), QStringLiteral("45"));
    EXPECT_EQ(store(names::FileCount), QStringLiteral("17"));
    // With cleanPaths set, the store gets RememberPaths "1".
    EXPECT_EQ(store(names::RememberPaths), QStringLiteral("1"));
    EXPECT_EQ(store(names::PrsrvSep), QStringLiteral("_"));

    const QList<QByteArray> lines = settingsFileLines();
    // The settings file keeps fixed positions: DefExt on the fourth line, the disguise method as
    // key with the timer as value on the eighth, and DefFNM on the tenth.
    ASSERT_GE(lines.size(), 13);
    EXPECT_EQ(lines[3], QByteArray("DefExt=moo\r"));
    EXPECT_EQ(lines[7], QByteArray("Exit=45\r")) << "line 8 is the disguise method";
    EXPECT_EQ(lines[9], QByteArray("DefFNM=doc\r"));

    const AppSettings& s = t.context.settings;
    EXPECT_EQ(s.defExt, QStringLiteral("moo"));
    EXPECT_EQ(s.defFnm, QStringLiteral("doc"));
    EXPECT_EQ(s.disguiseTimer, 45);
    EXPECT_EQ(s.securityLevel, QStringLiteral("High+"));
    EXPECT_TRUE(s.prsrvName);
    EXPECT_EQ(s.prsrvChars, 3);
    EXPECT_EQ(s.prsrvSep, QStringLiteral("_"));
    EXPECT_EQ(test::readAll(t.context.counterFilePath()), QByteArray("17\r\n"));

    f.noteMethod = true;
    // Selecting the note method rewrites the same line with the key "Note".
    updateOptions(t.context, f, fileType);
    EXPECT_EQ(settingsFileLines()[7], QByteArray("Note=45\r"));
}

TEST_F(OptionsModelTest, OpenWithShowsTheRegistrationUntilTheDialogHasStoredIt)
{
    // With Shell stored empty, openWith follows RegContext; a Shell of "0" or "1" decides instead.
    const struct {
        const char* regContext;
        const char* shell;
        bool shown;
    } cases[] = {
        {"True", "", true},
        {"False", "", false},
        {"True", "0", false},
        {"False", "1", true},
    };
    for (const auto& c : cases) {
        t.context.store.setAppValue(names::RegContext, QString::fromLatin1(c.regContext));
        t.context.store.setAppValue(names::Shell, QString::fromLatin1(c.shell));
        EXPECT_EQ(loadOptions(t.context).openWith, c.shown) << c.regContext << " / " << c.shell;
    }
}

TEST_F(OptionsModelTest, UpdateSwitchesTheFileTypeRegistration)
{
    OptionsFields f = loadOptions(t.context);
    f.registerIcon = true;
    f.openWith = true;
    updateOptions(t.context, f, fileType);
    EXPECT_TRUE(QFile::exists(fileType.mimePackagePath()));
    EXPECT_EQ(store(names::RegIcon), QStringLiteral("True"));

    f.registerIcon = false;
    f.openWith = false;
    // Switching both off removes the package and the entry, records "False" and stores Shell as
    // "0".
    updateOptions(t.context, f, fileType);
    EXPECT_FALSE(QFile::exists(fileType.mimePackagePath())) << "the .aes association is removed";
    EXPECT_FALSE(QFile::exists(fileType.desktopEntryPath()));
    EXPECT_EQ(store(names::RegIcon), QStringLiteral("False"));
    EXPECT_EQ(store(names::Shell), QStringLiteral("0"));
}

TEST_F(OptionsModelTest, IdleSecondsTypedOddlyAreStoredAsTypedAndReadAsTheirNumber)
{
    OptionsFields f = loadOptions(t.context);
    const struct {
        const char* typed;
        qint16 seconds;
    } cases[] = {{"abc", 0}, {"12abc", 12}, {"2.5", 2}, {"99999", 32767}};
    for (const auto& c : cases) {
        f.idleSeconds = QString::fromLatin1(c.typed);
        updateOptions(t.context, f, fileType);
        EXPECT_EQ(store(names::DisguiseTimer), QString::fromLatin1(c.typed));
        EXPECT_EQ(t.context.settings.disguiseTimer, c.seconds) << c.typed;
    }
}

TEST(IdleSecondsRule, ANegativeNumberBecomesZero)
{
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"-5", "0"}, {"-", "-"}, {"-0", "-0"}, {" -1x", "0"}, {"5", "5"}, {"", ""}, {"abc", "abc"}};
    for (const auto& c : cases)
        EXPECT_EQ(idleSecondsRule(QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown)) << c.typed;
}

TEST(NameSettings, RefuseWhatWouldLeaveTheDataFolderOrBreakAName)
{
    // Default fields pass; a "../" in the separator or the extension makes refusedField name a
    // field.
    OptionsFields f;
    EXPECT_EQ(refusedField(f), std::nullopt) << "no separator is the default";
    f.preserveSeparator = QStringLiteral("../");
    EXPECT_NE(refusedField(f), std::nullopt);
    f.preserveSeparator.clear();
    f.defaultExt = QStringLiteral("../meo");
    EXPECT_NE(refusedField(f), std::nullopt);
}

} // namespace
} // namespace orvin
