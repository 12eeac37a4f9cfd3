#pragma once

#include "monitor/WatchedFiles.h"

#include <QHash>

namespace orvin {

// When a file of the watched folder may be taken: once it has looked the same for a whole
// second. It also remembers what was said about each file, so that a file tried again at
// every tick, or waiting for its writer, is reported once and not at every tick.
class SettleTracker {
public:
    static constexpr qint64 kSettleMs = 1000;

    // Records what a check saw at nowMs; a new or changed file starts waiting again, and a
    // failure it had is forgotten.
    void observe(const QString& name, const FileSignature& signature, qint64 nowMs);
    // Unchanged for kSettleMs since it was first seen so, and not put aside.
    bool settled(const QString& name, qint64 nowMs) const;
    std::optional<FileSignature> signature(const QString& name) const;
    // Seen busy (a writer has it open): it waits a full period again.
    void restart(const QString& name, qint64 nowMs);

    // A try failed; it is tried again at the next tick. True for the first failure since the
    // file was taken, changed or first seen: the one to report.
    bool fail(const QString& name);
    // Settled, but nothing proves that its writer has finished: put aside until the system
    // reports something about it (unpark). True the first time for the file: the one to report.
    bool park(const QString& name);
    void unpark(const QString& name);
    bool parked(const QString& name) const;

    void forget(const QString& name);
    void keepOnly(const QStringList& names);
    // Some file still to settle, to try, or whose writer still has it open.
    bool anyWaiting() const;
    // Some file that failed or waits for proof that its writer has finished.
    bool anyLeft() const;

private:
    struct Seen {
        FileSignature signature;
        qint64 sinceMs = 0;
        bool failed = false;
        bool parked = false;
        bool parkSaid = false;
    };
    QHash<QString, Seen> seen_;
};

} // namespace orvin
