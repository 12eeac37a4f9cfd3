/*
 * Checks the commands for the recent-files list and the path history: clearing recent files,
 * switching Remember Paths and cleaning history at shutdown. Each command is judged by its effect
 * on the lists, the files on disk and the store, and by the exact status lines it sends through
 * t.port.
 */
#include "app/HistoryCommands.h"
#include "app/History.h"
#include "app/StoreNames.h"
#include "support/RowNames.h"
#include "support/TestContext.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvin {
namespace {

using orvin::test::PrintTo;

class HistoryCommandsTest : public ::testing::Test {
protected:
    // Both paths come from the context; they resolve to Config/Recent.dat and Config/Paths.dat
    // under the home, the files the shutdown cases write.
    QString recentPath() const { return t.context.recentFilesPath(); }
    QString pathsPath() const { return t.context.pathHistoryPath(); }

    test::TestContext t;
};

TEST_F(HistoryCommandsTest, ClearRecentFilesEmptiesTheListButNotTheFile)
{
    // Passing true saves the list, so the file exists before clearing and its survival can be
    // checked.
    t.context.recentFiles.add(QStringLiteral("/home/a/file1.txt"), recentPath(), true);
    clearRecentFiles(t.context);
    EXPECT_TRUE(t.context.recentFiles.isEmpty());
    EXPECT_EQ(t.port.status, QStringList{QStringLiteral("Local History Reset")});
    EXPECT_TRUE(QFile::exists(recentPath()));
}

TEST_F(HistoryCommandsTest, RememberPathsOffThenOnWritesAnEmptyHistory)
{
    t.context.options.rememberPaths = true;
    t.context.pathHistory.add(QStringLiteral("/srv/one"), pathsPath());

    // Switching off deletes the paths file and resets the list to the single placeholder
    // kEmptyEntry.
    toggleRememberPaths(t.context);
    EXPECT_FALSE(t.context.options.rememberPaths);
    EXPECT_FALSE(QFile::exists(pathsPath()));
    EXPECT_EQ(t.context.pathHistory.entries(), QStringList{kEmptyEntry});

    toggleRememberPaths(t.context);
    EXPECT_TRUE(t.context.options.rememberPaths);
    // Switching on saves the placeholder list, which is written as the line "Empty" with CRLF.
    EXPECT_EQ(test::readAll(pathsPath()), QByteArray("Empty\r\n"));
    EXPECT_EQ(t.port.status,
        (QStringList{QStringLiteral("Remember Paths set to OFF - Killed Path History from Disk"),
            QStringLiteral("Remember Paths set to ON - Path History Saved to Disk ")}));
}

TEST_F(HistoryCommandsTest, RememberPathsOffWithoutAFileEmptiesTheListButLogsNothing)
{
    t.context.options.rememberPaths = true;
    // With no paths file to delete, the list is still reset, but no status line is logged.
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
    // True when ConfirmDelete is expected to be written as "1"; false expects it to stay empty.
    bool confirmDeleteWritten;
};

class CleanHistory : public ::testing::TestWithParam<CleanCase> { };

TEST_P(CleanHistory, DeletesWhatTheOptionsAskAndStopsAtTheFirstMissingFile)
{
    const CleanCase& c = GetParam();
    test::TestContext t;
    KeyValueStore& store = t.context.store;
    store.setAppValue(names::HistoryClean, QString::fromLatin1(c.historyClean));
    store.setAppValue(names::RememberPaths, QString::fromLatin1(c.rememberPaths));
    if (c.recentExists)
        t.writeFile(QStringLiteral("/Config/Recent.dat"), "a\r\n");
    if (c.pathsExists)
        t.writeFile(QStringLiteral("/Config/Paths.dat"), "b\r\n");
    // Set so that, when shutdown cleaning reaches the end, ConfirmDelete is stored as "1".
    t.context.options.confirmDelete = true;

    cleanHistoryAtShutdown(t.context);

    EXPECT_EQ(QFile::exists(t.context.recentFilesPath()), c.recentLeft);
    EXPECT_EQ(QFile::exists(t.context.pathHistoryPath()), c.pathsLeft);
    EXPECT_EQ(
        store.getAppValue(names::ConfirmDelete), c.confirmDeleteWritten ? QStringLiteral("1") : QString());
}

// In MissingRecentStopsEarly the paths file survives and ConfirmDelete stays unwritten although
// both options ask for cleaning. In MissingPathsSkipsConfirmDelete, RememberPaths is "1" and the
// paths file is absent, so ConfirmDelete is never written.
INSTANTIATE_TEST_SUITE_P(Shutdown, CleanHistory,
    ::testing::Values(CleanCase{"NothingToClean", "0", "0", true, true, true, true, true},
        CleanCase{"BothCleaned", "1", "1", true, true, false, false, true},
        CleanCase{"MissingRecentStopsEarly", "1", "1", false, true, false, true, false},
        CleanCase{"MissingPathsSkipsConfirmDelete", "0", "1", true, false, true, false, false}),
    ::testing::PrintToStringParamName());

} // namespace
} // namespace orvin
