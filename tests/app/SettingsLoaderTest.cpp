/*
 * Tests loadSettingsAtStart. It reads the store and the settings file into settings, options and
 * context fields in numbered steps. It returns 0 when every step succeeds, or else the number of
 * the first step that fails. The Folder fixture builds the state a first start leaves. Each test
 * changes single store values or files, then checks the step returned and the fields that were
 * set.
 */
#include "app/SettingsLoader.h"
#include "app/FirstStartDefaults.h"
#include "app/Messages.h"
#include "app/StoreNames.h"
#include "support/TestContext.h"

#include <QDir>

#include <gtest/gtest.h>

namespace orvin {
namespace {

// A program folder as the first start leaves it, with a settings file.
struct Folder {
    // With the defaults and both keys in place, an unchanged Folder loads to the end and returns
    // 0.
    Folder()
    {
        writeFirstStartDefaults(store(), t.home(), t.home());
        settingsFile("DefExt=meo\r\nDefFNM=doc\r\n");
    }
    KeyValueStore& store() { return t.context.store; }
    void settingsFile(const QByteArray& content)
    {
        t.writeFile(QStringLiteral("/Config/orvin.cfg"), content);
    }
    void set(const QString& name, const QString& value) { store().setAppValue(name, value); }

    test::TestContext t;
    // The member above must stay declared before these references: members are built in
    // declaration order, so binding to the context earlier would refer to an object not yet built.
    AppSettings& settings = t.context.settings;
    Options& options = t.context.options;
};

class SettingsLoad : public ::testing::Test, protected Folder { };

TEST_F(SettingsLoad, FirstStartValuesLoadCompletely)
{
    EXPECT_EQ(loadSettingsAtStart(t.context), 0);
    EXPECT_EQ(settings.defExt, QStringLiteral("meo"));
    EXPECT_EQ(settings.defFnm, QStringLiteral("doc"));
    EXPECT_EQ(t.context.browserFolder, t.home());
    EXPECT_TRUE(options.rememberPaths) << "RememberPaths 0 checks Remember Paths";
    EXPECT_FALSE(options.autoShow);
    EXPECT_TRUE(options.confirmDelete);
    EXPECT_EQ(settings.disguiseTimer, 0);
    EXPECT_EQ(settings.securityLevel, QStringLiteral("High"));
    EXPECT_FALSE(settings.prsrvName);
    EXPECT_EQ(settings.prsrvChars, 0);
    EXPECT_EQ(settings.prsrvSep, QString());
}

TEST_F(SettingsLoad, StopsAtTheFirstFailingStepAndKeepsLaterFields)
{
    // Each case breaks one thing in a fresh Folder. failedStep is the number loadSettingsAtStart
    // must return.
    const struct {
        const char* name;
        std::function<void(Folder&)> arrange;
        int failedStep;
    } cases[] = {
        {"no settings file", [](Folder& s) { QFile::remove(s.t.context.settingsFilePath()); }, 2},
        {"settings file unreadable",
            [](Folder& s) {
                const QString path = s.t.context.settingsFilePath();
                QFile::remove(path);
                QDir().mkpath(path);
            },
            2},
        {"start-in folder gone", [](Folder& s) { s.set(names::StartupFolder, QStringLiteral("/no/such")); },
            3},
        {"RememberPaths empty", [](Folder& s) { s.set(names::RememberPaths, QString()); }, 4},
        {"RememberPaths not a number", [](Folder& s) { s.set(names::RememberPaths, QStringLiteral("yes")); },
            4},
        {"PrsrvChars not a number", [](Folder& s) { s.set(names::PrsrvChars, QStringLiteral("four")); }, 11},
    };
    for (const auto& c : cases) {
        Folder fresh;
        // AutoShow and PrsrvName are set true before the break. Whether they end up true shows
        // whether the load got past step 5 and step 10, going by the checks below.
        fresh.set(names::AutoShow, QStringLiteral("1"));
        fresh.set(names::PrsrvName, QStringLiteral("True"));
        c.arrange(fresh);
        EXPECT_EQ(loadSettingsAtStart(fresh.t.context), c.failedStep) << c.name;
        // A settings file that cannot be read is named, with the reason.
        const QString unread = text::settingsFileUnreadable(fresh.t.context.settingsFilePath(), QString());
        EXPECT_EQ(
            fresh.t.port.status.filter(unread.left(unread.indexOf(u'('))).size(), c.failedStep == 2 ? 1 : 0)
            << c.name;
        EXPECT_EQ(fresh.options.autoShow, c.failedStep > 5) << c.name;
        EXPECT_EQ(fresh.settings.prsrvName, c.failedStep > 10) << c.name;
    }
}

TEST_F(SettingsLoad, FallbacksForEmptyValues)
{
    // A file without keys leaves DefExt to the store's value.
    settingsFile("; no keys here\r\n");
    set(names::DefaultExt, QStringLiteral("xyz"));
    set(names::DefaultLevel, QString());
    set(names::PrsrvChars, QString());
    set(names::RememberPaths, QStringLiteral("1"));
    set(names::DisguiseTimer, QStringLiteral("90.5 seconds"));
    // An empty level falls back to High and empty kept characters to 4. RememberPaths 1 leaves
    // Remember Paths unchecked, and the timer text is read as the number 90.5.
    EXPECT_EQ(loadSettingsAtStart(t.context), 0);
    EXPECT_EQ(settings.defExt, QStringLiteral("xyz"));
    EXPECT_EQ(settings.securityLevel, QStringLiteral("High"));
    EXPECT_EQ(settings.prsrvChars, 4);
    EXPECT_FALSE(options.rememberPaths);
    EXPECT_EQ(settings.disguiseTimer, 90) << "90.5 rounds half to even";
}

TEST_F(SettingsLoad, MemoLogModeBackgroundAndPathHistory)
{
    const struct {
        const char* mode;
        bool automatic;
        bool manual;
    } modes[]
        = {{"Auto", true, false}, {"Manual", false, true}, {"None", false, false}, {"auto", false, false}};
    for (const auto& m : modes) {
        Folder fresh;
        fresh.set(names::memolog, QString::fromUtf8(m.mode));
        EXPECT_EQ(loadSettingsAtStart(fresh.t.context), 0);
        EXPECT_EQ(fresh.options.autoDesc, m.automatic) << m.mode;
        EXPECT_EQ(fresh.options.descriptor, m.manual) << m.mode;
    }

    set(names::DefaultBG, QStringLiteral("/pictures/sky.jpg"));
    // A comma inside a history line splits it, so "/srv/a,b" gives two entries.
    t.writeFile(QStringLiteral("/Config/Paths.dat"), "/home/ann\r\n/srv/a,b\r\n");
    EXPECT_EQ(loadSettingsAtStart(t.context), 0);
    EXPECT_EQ(t.context.backgroundPath, QStringLiteral("/pictures/sky.jpg"));
    EXPECT_EQ(t.context.pathHistory.entries(),
        (QStringList{QStringLiteral("/home/ann"), QStringLiteral("/srv/a"), QStringLiteral("b")}));
}

// An unreadable path history ends only its own load: the steps after it still run.
TEST_F(SettingsLoad, AnUnreadablePathHistoryDoesNotStopTheLoad)
{
    ASSERT_TRUE(QDir().mkpath(t.context.pathHistoryPath())); // a folder where the file belongs
    set(names::memolog, QStringLiteral("Auto"));
    set(names::DefaultBG, QStringLiteral("/pictures/sky.jpg"));
    // The return is still 0, and the memo-log and background values after the history are taken.
    // The history keeps only kEmptyEntry.
    EXPECT_EQ(loadSettingsAtStart(t.context), 0);
    EXPECT_TRUE(options.rememberPaths);
    EXPECT_TRUE(options.autoDesc);
    EXPECT_EQ(t.context.backgroundPath, QStringLiteral("/pictures/sky.jpg"));
    EXPECT_EQ(t.context.pathHistory.entries(), QStringList{kEmptyEntry});
}

} // namespace
} // namespace orvin
