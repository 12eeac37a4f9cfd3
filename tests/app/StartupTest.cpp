#include "app/Startup.h"
#include "app/AppIdentity.h"
#include "app/StoreNames.h"
#include "platform/HiddenEntry.h"

#include "support/TestContext.h"

#include <QDir>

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

} // namespace
} // namespace orvin
