/*
 * Tests the start-up path and where the program's folders are chosen. prepareStart and
 * prepareCommandLineStart register a new version, write first-start defaults and a settings file,
 * make the four storage folders private, and unhide the data folder. ProgramFolders chooses the
 * program folder and the asset folder. Other checks fail store saves after the first to see that
 * the version lands only with its defaults. They also check that a repeat start of the same
 * version changes only SafeClose. Folders that cannot be made, or that belong elsewhere, are
 * reported or left alone.
 */
#include "app/Startup.h"
#include "app/AppIdentity.h"
#include "app/SettingsLoader.h"
#include "app/StartFolder.h"
#include "app/StoreNames.h"
#include "platform/HiddenEntry.h"

#include "support/CommitRecorder.h"
#include "support/RowNames.h"
#include "support/TestContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace orvin {
namespace {

using orvin::test::PrintTo;

class StartupTest : public ::testing::Test {
protected:
    // The callback counts calls, so tests can check how often registration ran.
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

// A first start killed after its first save: no later save reaches the disk. The version it
// stored would make the next start skip the defaults, had they not gone in the same save.
TEST_F(StartupTest, AFirstStartStoresItsVersionOnlyWithItsDefaults)
{
    using Event = test::CommitRecorder::Event;
    // fault returns EIO for every rename onto store.json after the first, so only the first store
    // save reaches the disk.
    test::CommitRecorder recorder;
    int storeSaves = 0;
    recorder.fault = [&storeSaves](const Event& event) {
        const bool storeSave = event.kind == Event::Kind::Rename
            && QFileInfo(event.path).fileName() == QStringLiteral("store.json");
        return storeSave && ++storeSaves > 1 ? EIO : 0;
    };
    start();
    // A second store read from the file shows what reached the disk, not what the in-memory store
    // holds.
    KeyValueStore onDisk(t.context.store.filePath());
    EXPECT_EQ(onDisk.getAppValue(names::ProductVersion), identity::versionText());
    EXPECT_EQ(onDisk.getAppValue(names::DefaultLevel), QStringLiteral("High"));
}

TEST_F(StartupTest, ANewVersionKeepsThePreviousOneAndTheSettings)
{
    // An older stored version makes a later start, not a first one. The callback runs, the old
    // version moves to PreviousVersion, and the chosen level is kept.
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
    // SafeClose 1 from a clean shutdown is set back to 0 at start, even when nothing else is
    // written.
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
    // The first start writes the settings file itself, so the first load finds one.
    EXPECT_TRUE(QFileInfo::exists(t.context.settingsFilePath()));
    EXPECT_EQ(t.context.store.getAppValue(names::StartupFolder), defaultStartFolder())
        << "a new person starts at home";
    EXPECT_EQ(t.context.store.getAppValue(names::StatusLogPath), t.home());
}

// DefaultExt is emptied at every shutdown: the settings file is what keeps the protected
// extension, so a lost one is written again from the stored values.
TEST_F(StartupTest, ALostSettingsFileIsWrittenAgainFromTheStore)
{
    const struct {
        const char* name;
        const char* defaultExt;
        const char* expected;
    } cases[] = {{"emptied at shutdown", "", "meo"}, {"chosen in the options", "xyz", "xyz"}};
    // Each case starts twice in a fresh context. Between the starts, DefaultExt and the level are
    // changed and the file is removed, so the second start must write it again. An emptied
    // DefaultExt gives meo, xyz is kept, and the level reaches the new file as SeqLvl=Med.
    for (const auto& c : cases) {
        test::TestContext fresh;
        prepareStart(fresh.context);
        fresh.context.store.setAppValue(names::DefaultExt, QString::fromLatin1(c.defaultExt));
        fresh.context.store.setAppValue(names::DefaultLevel, QStringLiteral("Med"));
        ASSERT_TRUE(QFile::remove(fresh.context.settingsFilePath()));
        prepareStart(fresh.context);
        EXPECT_EQ(loadSettingsAtStart(fresh.context), 0) << c.name;
        EXPECT_EQ(fresh.context.settings.defExt, QString::fromLatin1(c.expected)) << c.name;
        EXPECT_TRUE(test::readAll(fresh.context.settingsFilePath()).contains("\r\nSeqLvl=Med\r\n")) << c.name;
    }
}

TEST_F(StartupTest, SameVersionWritesNothingButSafeClose)
{
    t.context.store.setAppValue(names::ProductVersion, identity::versionText());
    t.context.store.setAppValue(names::SafeClose, QStringLiteral("1"));
    // These are the store file's bytes before the start. After SafeClose is put back to 1, the
    // file must match them byte for byte, so the start wrote nothing else.
    const QByteArray before = test::readAll(t.context.store.filePath());
    start();
    t.context.store.setAppValue(names::SafeClose, QStringLiteral("1"));
    EXPECT_EQ(test::readAll(t.context.store.filePath()), before);
}

TEST(StorageFolders, AFolderThatCannotBeMadeDoesNotStopTheOthers)
{
    test::TestContext t;
    // A plain file at UData leaves only UData unmakeable; createStorageFolders returns the paths
    // it could not make.
    for (const char* folder : {"/Data", "/UData", "/temp", "/Config"})
        QDir(t.home() + QString::fromUtf8(folder)).removeRecursively();
    t.writeFile(QStringLiteral("/UData"), "a file where the folder should be");
    EXPECT_EQ(t.context.folders.createStorageFolders(), QStringList{t.home() + QStringLiteral("/UData")});
    for (const char* folder : {"/Data", "/temp", "/Config"})
        EXPECT_TRUE(QFileInfo(t.home() + QString::fromUtf8(folder)).isDir()) << folder;
}

// A program folder that cannot hold its storage folders says why, instead of a later
// "No such file or directory" on the first file written there.
TEST_F(StartupTest, StorageFoldersThatCannotBeMadeAreReportedWithTheirReason)
{
    for (const char* folder : {"/Data", "/UData"})
        QDir(t.home() + QString::fromUtf8(folder)).removeRecursively();
    // A file at Data makes mkdir fail with EEXIST. The status line must name the path and the
    // reason in parentheses, and UData must still be made.
    t.writeFile(QStringLiteral("/Data"), "a file where the folder should be");
    start();
    const QStringList lines = t.port.status.filter(QStringLiteral("The folder could not be made: "));
    EXPECT_EQ(lines,
        QStringList{QStringLiteral("The folder could not be made: ") + t.home()
            + QStringLiteral("/Data (File exists)")});
    EXPECT_TRUE(QFileInfo(t.home() + QStringLiteral("/UData")).isDir());
}

// Gives the permission bits of the path itself, not of a link's target, since lstat is used. It
// gives 0 when lstat fails, which no expected mode equals.
mode_t folderMode(const QString& path)
{
    struct stat info { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

const char* const kStorageFolders[] = {"/Data", "/UData", "/temp", "/Config"};

struct PrivateFoldersCase {
    const char* name;
    bool desktop; // the desktop program's start-up, or a command's
    bool existing; // made open to every account by an earlier build
};

class PrivateStorageFolders : public ::testing::TestWithParam<PrivateFoldersCase> { };

// Restored files and the settings are no one else's to read, whichever program starts first.
TEST_P(PrivateStorageFolders, AreMadeOrTightenedAtStart)
{
    const PrivateFoldersCase& row = GetParam();
    // A umask of 022 would leave new folders at 0755, so a 0700 result shows the start sets the
    // mode itself. The old mask is put back afterwards.
    const mode_t mask = ::umask(022);
    test::TestContext t;
    for (const char* folder : kStorageFolders) {
        const QString path = t.home() + QString::fromUtf8(folder);
        // Rows with existing set open the folders to 0755 first; the others remove them, so the
        // start must make them.
        if (row.existing)
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0755), 0);
        else
            ASSERT_TRUE(QDir(path).removeRecursively());
    }
    if (row.desktop)
        prepareStart(t.context);
    else
        prepareCommandLineStart(t.context);
    ::umask(mask);
    for (const char* folder : kStorageFolders)
        EXPECT_EQ(folderMode(t.home() + QString::fromUtf8(folder)), 0700u) << folder;
}

INSTANTIATE_TEST_SUITE_P(Startup, PrivateStorageFolders,
    ::testing::Values(PrivateFoldersCase{"DesktopMakes", true, false},
        PrivateFoldersCase{"DesktopTightens", true, true}, PrivateFoldersCase{"CommandMakes", false, false},
        PrivateFoldersCase{"CommandTightens", false, true}),
    ::testing::PrintToStringParamName());

// A folder another account owns, or one a link leads to, is not the program's to change.
TEST(StorageFolders, AFolderOfAnotherAccountOrBehindALinkIsLeftAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder to another account";
    test::TestContext t;
    QTemporaryDir elsewhere;
    // UData is handed to another account with mode 0755, and temp becomes a link to a 0755 folder.
    // After the start both keep 0755, while Data and Config become 0700.
    const QString udata = t.home() + QStringLiteral("/UData");
    const QString temp = t.home() + QStringLiteral("/temp");
    ASSERT_EQ(::chmod(QFile::encodeName(udata).constData(), 0755), 0);
    ASSERT_EQ(::chown(QFile::encodeName(udata).constData(), 65534, 65534), 0); // nobody
    ASSERT_TRUE(QDir(temp).removeRecursively());
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere.path()).constData(), 0755), 0);
    ASSERT_TRUE(QFile::link(elsewhere.path(), temp));
    prepareCommandLineStart(t.context);
    EXPECT_EQ(folderMode(udata), 0755u);
    EXPECT_EQ(folderMode(elsewhere.path()), 0755u);
    EXPECT_EQ(folderMode(t.home() + QStringLiteral("/Data")), 0700u);
    EXPECT_EQ(folderMode(t.home() + QStringLiteral("/Config")), 0700u);
}

// The program folder itself is tightened only where it is the program's own place, never a
// folder named by ORVIN_HOME or a portable folder, which may be anybody's.
TEST(StorageFolders, OnlyTheProgramsOwnRootIsTightened)
{
    for (const bool own : {true, false}) {
        QTemporaryDir dir;
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        // The third argument says whether the root is the program's own; only then is the root
        // itself set to 0700.
        ProgramFolders(dir.path(), test::assetRoot(), own).createStorageFolders();
        EXPECT_EQ(folderMode(dir.path()), own ? 0700u : 0755u) << own;
    }
}

struct RootCase {
    const char* name;
    bool marker; // orvin.portable beside the executable
    const char* home; // ORVIN_HOME
    const char* dataHome; // XDG_DATA_HOME
    const char* expected; // below the test folder; "~" for the user's home
};

class ProgramFolderChoice : public ::testing::TestWithParam<RootCase> { };

TEST_P(ProgramFolderChoice, NeverTheBuildFolderUnlessMarkedPortable)
{
    const RootCase& row = GetParam();
    QTemporaryDir dir;
    const QString executableFolder = dir.path() + QStringLiteral("/build/bin");
    QDir().mkpath(executableFolder);
    if (row.marker) {
        QFile marker(executableFolder + QStringLiteral("/orvin.portable"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    // An empty setting is passed as a null QString, that is, unset; any other is placed under the
    // temporary folder.
    auto below = [&](const char* relative) {
        return QString::fromUtf8(relative).isEmpty() ? QString() : dir.path() + QString::fromUtf8(relative);
    };
    // A "~" row expects the user's home with .local/share/orvin, the choice when neither
    // ORVIN_HOME nor XDG_DATA_HOME is given.
    const QString expected = QString::fromUtf8(row.expected) == QLatin1String("~")
        ? QDir::homePath() + QStringLiteral("/.local/share/orvin")
        : dir.path() + QString::fromUtf8(row.expected);
    EXPECT_EQ(ProgramFolders::chooseRoot(executableFolder, below(row.home), below(row.dataHome)), expected);
}

// Traced: with no ORVIN_HOME and XDG_DATA_HOME at /share, the root is /share/orvin even though the
// build folder is writable. The portable marker picks the executable's folder, and ORVIN_HOME wins
// over the marker.
INSTANTIATE_TEST_SUITE_P(Startup, ProgramFolderChoice,
    ::testing::Values(RootCase{"WritableBuildFolderIsNotUsed", false, "", "/share", "/share/orvin"},
        RootCase{"DefaultDataHome", false, "", "", "~"},
        RootCase{"PortableMarker", true, "", "/share", "/build/bin"},
        RootCase{"HomeOverridesTheMarker", true, "/mine", "/share", "/mine"}),
    ::testing::PrintToStringParamName());

struct AssetRootCase {
    const char* name;
    const char* executableFolder;
    const char* assetFolder; // made before the choice; "" for none
    const char* expected;
};

class AssetRootChoice : public ::testing::TestWithParam<AssetRootCase> { };

TEST_P(AssetRootChoice, AssetsBesideTheExecutableElseInTheSharedDataOfItsPrefix)
{
    const AssetRootCase& row = GetParam();
    QTemporaryDir dir;
    const auto below
        = [&](const char* relative) -> QString { return dir.path() + QString::fromUtf8(relative); };
    QDir().mkpath(below(row.executableFolder));
    // An empty assetFolder makes nothing, so the choice must come from the paths alone.
    if (*row.assetFolder)
        QDir().mkpath(below(row.assetFolder));
    EXPECT_EQ(ProgramFolders::chooseAssetRoot(below(row.executableFolder)), below(row.expected));
}

// An assets folder beside the executable wins. Otherwise <prefix>/bin leads to
// <prefix>/share/orvin, even when that folder is missing, as the last row shows. A prefix with a
// blank in it works the same way.
INSTANTIATE_TEST_SUITE_P(Startup, AssetRootChoice,
    ::testing::Values(AssetRootCase{"BuildTree", "/build/bin", "/build/bin/assets", "/build/bin/assets"},
        AssetRootCase{"InstalledUnderUsr", "/usr/bin", "/usr/share/orvin", "/usr/share/orvin"},
        AssetRootCase{
            "InstalledUnderAnyPrefix", "/opt/o r/bin", "/opt/o r/share/orvin", "/opt/o r/share/orvin"},
        AssetRootCase{"NothingFoundPointsAtThePrefix", "/p/bin", "", "/p/share/orvin"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace orvin
