#include "app/Startup.h"
#include "app/AppIdentity.h"
#include "app/StartFolder.h"
#include "app/StoreNames.h"
#include "platform/HiddenEntry.h"

#include "support/TestContext.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orvin {
namespace {

class StartupTest : public ::testing::Test {
protected:
    StartupOutcome start()
    {
        return prepareStart(t.context, [this] { ++registrations; });
    }

    test::TestContext t;
    int registrations = 0;
};

TEST_F(StartupTest, FirstStartRegistersWritesDefaultsAndMakesTheFolders)
{
    const StartupOutcome outcome = start();
    KeyValueStore& store = t.context.store;
    EXPECT_TRUE(outcome.firstStart);
    EXPECT_EQ(registrations, 1);
    EXPECT_EQ(store.getAppValue(names::ProductVersion), identity::versionText());
    EXPECT_EQ(store.getAppValue(names::DefaultLevel), QStringLiteral("High"));
    EXPECT_EQ(store.getAppValue(names::SafeClose), QStringLiteral("0"));
    for (const QString& folder : {QStringLiteral("/Data"), QStringLiteral("/UData"), QStringLiteral("/temp"),
             QStringLiteral("/Config")})
        EXPECT_TRUE(QDir(t.home() + folder).exists()) << folder.toStdString();
}

TEST_F(StartupTest, ANewVersionKeepsThePreviousOneAndTheSettings)
{
    t.context.store.setAppValue(names::ProductVersion, QStringLiteral("1.0.0"));
    t.context.store.setAppValue(names::DefaultLevel, QStringLiteral("Low"));
    const StartupOutcome outcome = start();
    EXPECT_FALSE(outcome.firstStart);
    EXPECT_EQ(registrations, 1);
    EXPECT_EQ(t.context.store.getAppValue(names::PreviousVersion), QStringLiteral("1.0.0"));
    EXPECT_EQ(t.context.store.getAppValue(names::DefaultLevel), QStringLiteral("Low"));
}

TEST_F(StartupTest, TheSameVersionRegistersNothing)
{
    t.context.store.setAppValue(names::ProductVersion, identity::versionText());
    t.context.store.setAppValue(names::SafeClose, QStringLiteral("1"));
    start();
    EXPECT_EQ(registrations, 0);
    EXPECT_EQ(t.context.store.getAppValue(names::PreviousVersion), QString());
    EXPECT_EQ(t.context.store.getAppValue(names::SafeClose), QStringLiteral("0"));
}

TEST_F(StartupTest, DataHiddenAtTheLastShutdownIsVisibleAgain)
{
    t.context.folders.createStorageFolders();
    platform::setHidden(t.context.folders.data(), true);
    start();
    EXPECT_FALSE(platform::isHidden(t.context.folders.data()));
}

TEST_F(StartupTest, FirstStartWritesASettingsFileTheLoadCanRead)
{
    start();
    EXPECT_TRUE(QFileInfo::exists(t.context.settingsFilePath()));
    EXPECT_EQ(t.context.store.getAppValue(names::StartupFolder), defaultStartFolder())
        << "a new person starts at home";
    EXPECT_EQ(t.context.store.getAppValue(names::StatusLogPath), t.home());
}

TEST_F(StartupTest, SameVersionWritesNothingButSafeClose)
{
    t.context.store.setAppValue(names::ProductVersion, identity::versionText());
    t.context.store.setAppValue(names::SafeClose, QStringLiteral("1"));
    const QByteArray before = test::readAll(t.context.store.filePath());
    start();
    t.context.store.setAppValue(names::SafeClose, QStringLiteral("1"));
    EXPECT_EQ(test::readAll(t.context.store.filePath()), before);
}

TEST(StorageFolders, AFolderThatCannotBeMadeDoesNotStopTheOthers)
{
    test::TestContext t;
    for (const char* folder : {"/Data", "/UData", "/temp", "/Config"})
        QDir(t.home() + QString::fromUtf8(folder)).removeRecursively();
    t.writeFile(QStringLiteral("/UData"), "a file where the folder should be");
    EXPECT_EQ(t.context.folders.createStorageFolders(), QStringList{t.home() + QStringLiteral("/UData")});
    for (const char* folder : {"/Data", "/temp", "/Config"})
        EXPECT_TRUE(QFileInfo(t.home() + QString::fromUtf8(folder)).isDir()) << folder;
}

} // namespace
} // namespace orvin
