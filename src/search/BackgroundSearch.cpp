/*
 * Runs one FolderWalk at a time on a worker thread and posts each batch to the owner's thread,
 * where a generation number decides whether the batch is still wanted. start stops and joins the
 * previous worker before it begins. stop raises the generation and sets the walk's stop flag, so
 * batches already queued are dropped when they arrive. The last batch also emits finished.
 */
#include "search/BackgroundSearch.h"

#include <QMetaObject>

namespace orvin {
namespace {

// The deadline each step of the walk gets, so a batch is posted about this often even while one
// large folder is being read.
constexpr std::chrono::milliseconds kBatchInterval{80};

} // namespace

BackgroundSearch::BackgroundSearch(QObject* parent)
    : QObject(parent)
{
}

BackgroundSearch::~BackgroundSearch()
{
    stop();
    joinWorker();
}

void BackgroundSearch::start(const KeywordMatcher& matcher, const QStringList& roots, HiddenFiles hidden)
{
    stop();
    joinWorker();
    running_ = true;
    const unsigned generation = ++generation_;
    // Each run gets its own flag, so a later start cannot clear the stop request of a worker that
    // is still winding down.
    auto stopRequested = std::make_shared<std::atomic<bool>>(false);
    stopRequested_ = stopRequested;
    worker_ = std::thread([this, matcher, roots, hidden, generation, stopRequested] {
        FolderWalk walk(matcher, roots, hidden);
        bool more = true;
        while (more && !stopRequested->load()) {
            QList<FoundFile> batch;
            more = walk.step(FolderWalk::Clock::now() + kBatchInterval, batch);
            const QString folder = walk.currentFolder();
            // Queued to the owner's thread; dropped there if the owner stopped meanwhile. The
            // owner joins this thread before it goes, so `this` outlives the call.
            QMetaObject::invokeMethod(
                this, [=, this] { deliver(generation, batch, folder, !more); }, Qt::QueuedConnection);
        }
    });
}

void BackgroundSearch::stop()
{
    if (stopRequested_)
        stopRequested_->store(true);
    ++generation_;
    running_ = false;
}

void BackgroundSearch::deliver(
    unsigned generation, const QList<FoundFile>& files, const QString& folder, bool last)
{
    if (generation != generation_)
        return;
    Q_EMIT found(files, folder);
    if (last) {
        running_ = false;
        Q_EMIT finished();
    }
}

void BackgroundSearch::joinWorker()
{
    if (worker_.joinable())
        worker_.join();
}

} // namespace orvin
