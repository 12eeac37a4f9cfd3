#include "app/FileTypeRegistration.h"
#include "app/Messages.h"
#include "app/NameSettings.h"
#include "app/OptionsModel.h"
#include "app/SettingsLoader.h"
#include "app/Startup.h"
#include "app/StoreNames.h"
#include "dispatch/FileKind.h"
#include "support/CliRun.h"
#include "support/TestContext.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace orvin::test {
namespace {

// What the options dialog's Update leaves in orvin.cfg for a new default extension.
void writeDefaultInSettingsFile(const TestContext& t, const QByteArray& extension)
{
    QByteArray text = readAll(t.context.settingsFilePath());
    const qsizetype at = text.indexOf("DefExt=");
    ASSERT_GE(at, 0);
    text.replace(at, text.indexOf("\r\n", at) - at, QByteArray(QByteArray("DefExt=") + extension));
    t.writeFile(QStringLiteral("/Config/orvin.cfg"), text);
}

// Protecting a protected file again with the same password undoes the first protect (the
// same key from the same date): the Data folder would hold the plain text.
TEST(ChangedDefaultExtension, AFileProtectedUnderAnEarlierDefaultIsRestoredNotProtectedAgain)
{
    TestContext t;
    const QString source = t.writeFile(QStringLiteral("/src/diary.txt"), "dear diary");
    qputenv("ORVIN_PASSWORD", "abc");
    ASSERT_EQ(runCli({QStringLiteral("--home"), t.home(), QStringLiteral("protect"), source}).code, 0);
    const QString protectedFile = t.home() + QStringLiteral("/Data/0.meo");
    ASSERT_TRUE(QFile::exists(protectedFile));

    writeDefaultInSettingsFile(t, "mss");
    qputenv("ORVIN_PASSWORD", "abc");
    const CliRun run = runCli({QStringLiteral("--home"), t.home(), QStringLiteral("protect"), protectedFile});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(QDir(t.home() + QStringLiteral("/Data")).entryList(QDir::Files),
        QStringList{QStringLiteral("0.meo")});
    EXPECT_EQ(readAll(t.home() + QStringLiteral("/UData/0.txt")), QByteArray("dear diary"));
}

// The default changes where it takes effect: orvin.cfg read at start, then the options
// dialog's Update. Another process on the same program folder knows every one of them.
TEST(ChangedDefaultExtension, EveryDefaultTheFolderUsedStaysProtected)
{
    TestContext t;
    prepareStart(t.context);
    writeDefaultInSettingsFile(t, "mss");
    loadSettingsAtStart(t.context);
    applyNameSettingFallbacks(t.context);
    ASSERT_EQ(t.context.settings.defExt, QStringLiteral("mss"));
    OptionsFields fields = loadOptions(t.context);
    fields.defaultExt = QStringLiteral("XYZ");
    FileTypeTarget fileType;
    fileType.dataHome = t.home() + QStringLiteral("/share");
    updateOptions(t.context, fields, fileType);

    ScriptedUserPort port;
    FakeClock clock;
    AppContext other(ProgramFolders(t.home(), assetRoot()), port, clock);
    other.settings.defExt = QStringLiteral("xyz");
    const struct {
        const char* name;
        bool isProtected;
    } cases[] = {{"a.meo", true}, {"a.MSS", true}, {"a.xyz", true}, {"a.aes", true}, {"a.orv", true},
        {"a.txt", false}, {"a", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isProtectedName(other, QString::fromLatin1(c.name)), c.isProtected) << c.name;
}

// A default holding "." would be read back as another extension and its files taken for plain.
TEST(ChangedDefaultExtension, ADefaultHoldingADotIsRefusedWhereverItIsReadOrSet)
{
    TestContext t;
    prepareStart(t.context);
    writeDefaultInSettingsFile(t, "tar.gz");
    loadSettingsAtStart(t.context);
    applyNameSettingFallbacks(t.context);
    EXPECT_EQ(t.context.settings.defExt, QStringLiteral("meo"));
    EXPECT_EQ(t.port.status.filter(QStringLiteral("tar.gz")).size(), 1);
    EXPECT_FALSE(t.context.store.getAppValue(names::UsedExtensions).contains(QStringLiteral("tar")));

    OptionsFields fields = loadOptions(t.context);
    fields.defaultExt = QStringLiteral("tar.gz");
    EXPECT_EQ(refusedField(fields),
        text::badNameSetting(QStringLiteral("Default Extension"), QStringLiteral("it holds \".\"")));

    const CliRun set = runCli({QStringLiteral("--home"), t.home(), QStringLiteral("set"),
        QStringLiteral("DefaultExt"), QStringLiteral("tar.gz")});
    EXPECT_EQ(set.code, 1);
    EXPECT_NE(t.context.store.getAppValue(names::DefaultExt), QStringLiteral("tar.gz"));
}

} // namespace
} // namespace orvin::test
