#include "app/Startup.h"
#include "app/AppIdentity.h"
#include "app/StoreNames.h"
#include "support/TestContext.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orvin {
namespace {

TEST(Startup, FirstStartWritesVersionDefaultsFoldersAndSettingsFile)
{
    test::TestContext t;
    const StartupOutcome outcome = prepareStart(t.context);
    EXPECT_TRUE(outcome.firstStart);
    EXPECT_TRUE(outcome.registerFileType);
    KeyValueStore& store = t.context.store;
    EXPECT_EQ(store.getAppValue(names::ProductVersion), identity::versionText());
    EXPECT_EQ(store.getAppValue(names::SafeClose), QStringLiteral("0"));
    EXPECT_EQ(store.getAppValue(names::DefaultExt), QStringLiteral("meo"));
    EXPECT_EQ(store.getAppValue(names::ConfirmDelete), QStringLiteral("1"));
    EXPECT_EQ(store.getAppValue(names::StatusLogPath), t.home());
    EXPECT_EQ(store.getAppValue(names::StartupFolder), QStringLiteral("/"));
    for (const char* folder : {"/Data", "/UData", "/temp", "/Config"})
        EXPECT_TRUE(QFileInfo(t.home() + QString::fromUtf8(folder)).isDir()) << folder;
    EXPECT_TRUE(QFileInfo::exists(t.context.settingsFilePath()));
}

TEST(Startup, NewVersionKeepsThePreviousAndSameVersionWritesOnlySafeClose)
{
    test::TestContext t;
    KeyValueStore& store = t.context.store;
    store.setAppValue(names::ProductVersion, QStringLiteral("1.9.0"));
    store.setAppValue(names::DefaultExt, QStringLiteral("xyz"));
    StartupOutcome outcome = prepareStart(t.context);
    EXPECT_FALSE(outcome.firstStart);
    EXPECT_TRUE(outcome.registerFileType);
    EXPECT_EQ(store.getAppValue(names::PreviousVersion), QStringLiteral("1.9.0"));
    EXPECT_EQ(store.getAppValue(names::ProductVersion), identity::versionText());
    EXPECT_EQ(store.getAppValue(names::DefaultExt), QStringLiteral("xyz")) << "defaults not rewritten";

    store.setAppValue(names::SafeClose, QStringLiteral("1"));
    const QByteArray before = test::readAll(store.filePath());
    outcome = prepareStart(t.context);
    EXPECT_FALSE(outcome.registerFileType);
    EXPECT_EQ(store.getAppValue(names::SafeClose), QStringLiteral("0"));
    store.setAppValue(names::SafeClose, QStringLiteral("1"));
    EXPECT_EQ(test::readAll(store.filePath()), before) << "nothing but SafeClose changed";
}

TEST(Startup, AFolderThatCannotBeMadeDoesNotStopTheOthers)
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
