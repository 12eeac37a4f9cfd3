#pragma once

#include "search/FolderWalk.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <thread>

namespace orvin {

// Runs a search's walk on a worker thread and hands what it finds to the owner's thread in
// batches, a few times a second, so that the window repaints while the disk is read and Stop
// takes effect at once.
class BackgroundSearch final : public QObject {
    Q_OBJECT

public:
    explicit BackgroundSearch(QObject* parent = nullptr);
    ~BackgroundSearch() override;

    void start(const KeywordMatcher& matcher, const QStringList& roots, HiddenFiles hidden);
    // Nothing of this walk arrives after stop() returns; the worker ends on its own shortly.
    void stop();
    bool running() const { return running_; }

Q_SIGNALS:
    // A batch of matches, in walk order, and the folder the walk has reached.
    void found(const QList<FoundFile>& files, const QString& folder);
    void finished();

private:
    void deliver(unsigned generation, const QList<FoundFile>& files, const QString& folder, bool last);
    void joinWorker();

    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> stopRequested_;
    unsigned generation_ = 0;
    bool running_ = false;
};

} // namespace orvin
