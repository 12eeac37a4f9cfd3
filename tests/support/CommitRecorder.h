#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvin::test {

// While it lives, records every call that commits an output (syncs and renames, in order),
// and can make any of them fail as a failing disk would. It sees what goes through
// platform::commitCalls(): a new way of making outputs durable (one sync for a group of files,
// say) adds its call there and here, and must keep every promise brokenPromises() checks.
class CommitRecorder {
public:
    struct Event {
        enum class Kind { SyncFile, SyncFolder, SyncFileSystem, Rename };
        Kind kind;
        QString path; // the file or folder synced (for a file system, the file named in the call); the
                      // rename's target
        QString from; // the rename's source
        bool done = true; // the call succeeded
        bool watchedExist = true; // every watched file was there when the call was made
    };

    CommitRecorder();
    ~CommitRecorder();
    CommitRecorder(const CommitRecorder&) = delete;
    CommitRecorder& operator=(const CommitRecorder&) = delete;

    // Each output renamed into place that was not synced under its staged name before the
    // rename (by itself, or with its file system after it was staged), or whose folder was
    // not synced after it; empty when every promise held.
    QStringList brokenPromises() const;
    // The sync of `folder` that made the rename to `path` durable: the first after it.
    const Event* folderSyncAfterRenameTo(const QString& path) const;
    QStringList renamedTo() const;

    // Files whose presence each event records (sources that must outlive their outputs).
    QStringList watched;
    // The errno a call fails with, or 0 to let it run.
    std::function<int(const Event&)> fault;
    QList<Event> events;

private:
    friend struct CommitCallsHook;
    int record(Event event, const std::function<int()>& call);
};

} // namespace orvin::test
