#include "app/History.h"
#include "app/HistoryCommands.h"
#include "app/StoreNames.h"

#include "support/TestContext.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvin {
namespace {

QString file(int n)
{
    return QStringLiteral("/home/a/file%1.txt").arg(n);
}

class HistoryTest : public ::testing::Test {
protected:
    HistoryTest() { t.context.folders.createStorageFolders(); }

    QString recentPath() const { return t.context.recentFilesPath(); }
    QString pathsPath() const { return t.context.pathHistoryPath(); }

    test::TestContext t;
};

TEST_F(HistoryTest, ElevenRecentFilesKeepTheNewestTenOldestFirst)
{
    RecentFiles recent;
    for (int n = 1; n <= 11; ++n)
        recent.add(file(n), recentPath(), true);
    ASSERT_EQ(recent.entries().size(), 10);
    EXPECT_EQ(recent.entries().first(), file(2));
    EXPECT_EQ(recent.entries().last(), file(11));
    EXPECT_TRUE(test::readAll(recentPath()).startsWith(QByteArray(file(2).toUtf8() + "\r\n")));
}

TEST_F(HistoryTest, AFileAlreadyInAFullListDropsTheOldestAndAddsNothing)
{
    RecentFiles recent;
    for (int n = 1; n <= 10; ++n)
        recent.add(file(n), recentPath(), false);
    recent.add(file(5), recentPath(), false);
    EXPECT_EQ(recent.entries().size(), 9);
    EXPECT_FALSE(recent.entries().contains(file(1)));
}

TEST_F(HistoryTest, AFileAlreadyInAShortListChangesNothing)
{
    RecentFiles recent;
    recent.add(file(1), recentPath(), false);
    recent.add(file(2), recentPath(), false);
    recent.add(file(1), recentPath(), false);
    EXPECT_EQ(recent.entries(), (QStringList{file(1), file(2)}));
}

TEST_F(HistoryTest, ARecentFileHoldingEmptyLoadsAsAnEmptyList)
{
    t.writeFile(QStringLiteral("/Config/Recent.dat"), "Empty\r\n");
    RecentFiles recent;
    recent.load(recentPath());
    EXPECT_TRUE(recent.isEmpty());
}

TEST_F(HistoryTest, ClearRecentFilesEmptiesTheListButNotTheFile)
{
    t.context.recentFiles.add(file(1), recentPath(), true);
    clearRecentFiles(t.context);
    EXPECT_TRUE(t.context.recentFiles.isEmpty());
    EXPECT_EQ(t.port.status, QStringList{QStringLiteral("Local History Reset")});
    EXPECT_TRUE(QFile::exists(recentPath()));
}

TEST_F(HistoryTest, AFolderAddedTwiceInAnotherCaseIsOneEntry)
{
    PathHistory paths;
    paths.add(QStringLiteral("/mnt/Data"), pathsPath());
    paths.add(QStringLiteral("/mnt/data"), pathsPath());
    EXPECT_EQ(paths.entries(), QStringList{QStringLiteral("/mnt/Data")});
}

TEST_F(HistoryTest, RememberPathsOffThenOnWritesAnEmptyHistory)
{
    t.context.options.rememberPaths = true;
    t.context.pathHistory.add(QStringLiteral("/srv/one"), pathsPath());

    toggleRememberPaths(t.context);
    EXPECT_FALSE(t.context.options.rememberPaths);
    EXPECT_FALSE(QFile::exists(pathsPath()));
    EXPECT_EQ(t.context.pathHistory.entries(), QStringList{kEmptyEntry});

    toggleRememberPaths(t.context);
    EXPECT_TRUE(t.context.options.rememberPaths);
    EXPECT_EQ(test::readAll(pathsPath()), QByteArray("Empty\r\n"));
    EXPECT_EQ(t.port.status,
        (QStringList{QStringLiteral("Remember Paths set to OFF - Killed Path History from Disk"),
            QStringLiteral("Remember Paths set to ON - Path History Saved to Disk ")}));
}

TEST_F(HistoryTest, RememberPathsOffWithoutAFileEmptiesTheListButLogsNothing)
{
    t.context.options.rememberPaths = true;
    toggleRememberPaths(t.context);
    EXPECT_EQ(t.context.pathHistory.entries(), QStringList{kEmptyEntry});
    EXPECT_TRUE(t.port.status.isEmpty());
}

struct CleanCase {
    const char* name;
    const char* historyClean;
    const char* rememberPaths;
    bool recentExists;
    bool pathsExists;
    bool recentLeft;
    bool pathsLeft;
    bool confirmDeleteWritten;
};

class CleanHistory : public ::testing::TestWithParam<CleanCase> { };

TEST_P(CleanHistory, DeletesWhatTheOptionsAskAndStopsAtTheFirstMissingFile)
{
    const CleanCase& c = GetParam();
    test::TestContext t;
    t.context.folders.createStorageFolders();
    KeyValueStore& store = t.context.store;
    store.setAppValue(names::HistoryClean, QString::fromLatin1(c.historyClean));
    store.setAppValue(names::RememberPaths, QString::fromLatin1(c.rememberPaths));
    if (c.recentExists)
        t.writeFile(QStringLiteral("/Config/Recent.dat"), "a\r\n");
    if (c.pathsExists)
        t.writeFile(QStringLiteral("/Config/Paths.dat"), "b\r\n");
    t.context.options.confirmDelete = true;

    cleanHistoryAtShutdown(t.context);

    EXPECT_EQ(QFile::exists(t.context.recentFilesPath()), c.recentLeft);
    EXPECT_EQ(QFile::exists(t.context.pathHistoryPath()), c.pathsLeft);
    EXPECT_EQ(
        store.getAppValue(names::ConfirmDelete), c.confirmDeleteWritten ? QStringLiteral("1") : QString());
}

INSTANTIATE_TEST_SUITE_P(Shutdown, CleanHistory,
    ::testing::Values(CleanCase{"NothingToClean", "0", "0", true, true, true, true, true},
        CleanCase{"BothCleaned", "1", "1", true, true, false, false, true},
        CleanCase{"MissingRecentStopsEarly", "1", "1", false, true, false, true, false},
        CleanCase{"MissingPathsSkipsConfirmDelete", "0", "1", true, false, true, false, false}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace orvin
