/*
 * Tests BackgroundSearch, which walks folders off the owner thread and reports through its found
 * and finished signals. Its results must match a plain FolderWalk run. After stop no signal may
 * arrive, while a later start runs in full. waitFor spins the event loop so that queued signals
 * reach the lambdas that listen connects.
 */
#include "search/BackgroundSearch.h"

#include "support/QtPrinters.h"
#include "support/SearchTree.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvin {
namespace {

// Runs the event loop until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000)
{
    // Each pass waits up to 20 ms for events; the condition is checked once more at the end, so a
    // late delivery still counts.
    QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return condition();
}

struct Received {
    QList<FoundFile> files;
    QStringList folders;
    int finished = 0;
};

// Each found batch adds its files and the folder it came with; finished is counted, so a second
// finish would show.
void listen(BackgroundSearch& search, Received& received)
{
    QObject::connect(
        &search, &BackgroundSearch::found, [&](const QList<FoundFile>& files, const QString& folder) {
            received.files << files;
            received.folders << folder;
        });
    QObject::connect(&search, &BackgroundSearch::finished, [&] { ++received.finished; });
}

TEST(BackgroundSearch, HandsTheWholeWalkToTheOwnerThread)
{
    test::SearchTree tree;
    BackgroundSearch search;
    Received received;
    listen(search, received);
    search.start(
        KeywordMatcher(QStringLiteral("doc"), MatchMode::Contains), {tree.root()}, HiddenFiles::Listed);
    EXPECT_TRUE(search.running());
    ASSERT_TRUE(waitFor([&] { return received.finished == 1; }));
    EXPECT_FALSE(search.running());
    // The reference is a synchronous walk with the same matcher and root; the lists must match in
    // order.
    FolderWalk walk(KeywordMatcher(QStringLiteral("doc"), MatchMode::Contains), {tree.root()});
    EXPECT_EQ(received.files, walk.runToEnd());
}

TEST(BackgroundSearch, NothingArrivesAfterStop)
{
    QTemporaryDir dir;
    QStringList names;
    // 200 folders of 20 files each, 4,000 files in all.
    for (int folder = 0; folder < 200; ++folder) {
        for (int file = 0; file < 20; ++file)
            names << QStringLiteral("d%1/f%2.log").arg(folder).arg(file);
    }
    test::writeFiles(dir.path(), names);
    BackgroundSearch search;
    Received received;
    listen(search, received);
    search.start(
        KeywordMatcher(QStringLiteral("log"), MatchMode::Contains), {dir.path()}, HiddenFiles::Listed);
    search.stop();
    EXPECT_FALSE(search.running());
    // 300 ms of event processing lets any signal queued before the stop arrive, so the checks
    // below would see it.
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();
    EXPECT_TRUE(received.files.isEmpty());
    EXPECT_EQ(received.finished, 0);

    // A new scan after a stop runs whole.
    search.start(
        KeywordMatcher(QStringLiteral("f19.log"), MatchMode::Exact), {dir.path()}, HiddenFiles::Listed);
    ASSERT_TRUE(waitFor([&] { return received.finished == 1; }));
    // Exact f19.log matches one file in each of the 200 folders.
    EXPECT_EQ(received.files.size(), 200);
}

} // namespace
} // namespace orvin
