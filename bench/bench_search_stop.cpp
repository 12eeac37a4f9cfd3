// How fast a search answers "Stop" in a folder of many files (default 100,000):
// - the longest step of a walk given 5 ms per step (the slice a window would give it);
// - how long stop() takes on the window's side, and how long the worker thread runs on
//   after it, for stops at several moments of a background search.
//   bench_search_stop [FILES] [PARENT_DIR]       (defaults: 100000, /var/tmp)
#include "search/BackgroundSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>

using namespace orvin;
using Clock = FolderWalk::Clock;

namespace {

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int files = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir work(
        QString::fromLocal8Bit(argc > 2 ? argv[2] : "/var/tmp") + QStringLiteral("/orvin-stop-XXXXXX"));
    const QString folder = work.path() + QStringLiteral("/many");
    QDir().mkpath(folder);
    for (int i = 0; i < files; ++i) {
        QFile file(folder + QStringLiteral("/file%1.dat").arg(i));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
    }
    const KeywordMatcher matcher(QStringLiteral("file1"), MatchMode::Contains);

    auto start = Clock::now();
    const qsizetype matches = FolderWalk(matcher, {work.path()}).runToEnd().size(); // also warms the cache
    std::printf("%d files in one folder: whole walk %.1f ms, %lld matches\n", files, msSince(start),
        static_cast<long long>(matches));

    FolderWalk sliced(matcher, {work.path()});
    QList<FoundFile> found;
    double longest = 0;
    int steps = 0;
    for (bool more = true; more; ++steps) {
        start = Clock::now();
        more = sliced.step(start + std::chrono::milliseconds(5), found);
        longest = std::max(longest, msSince(start));
    }
    std::printf("5 ms slices: %d steps, longest %.2f ms\n", steps, longest);

    double longestStop = 0;
    double longestWorker = 0;
    for (int delay : {1, 5, 10, 20, 40}) {
        auto search = std::make_unique<BackgroundSearch>();
        search->start(matcher, {work.path()}, HiddenFiles::Listed);
        QThread::msleep(static_cast<unsigned long>(delay));
        start = Clock::now();
        search->stop();
        longestStop = std::max(longestStop, msSince(start));
        search.reset(); // waits for the worker
        longestWorker = std::max(longestWorker, msSince(start));
        QCoreApplication::processEvents();
    }
    std::printf("stop(): longest %.3f ms on the window's side; worker gone within %.1f ms\n", longestStop,
        longestWorker);
    return 0;
}
