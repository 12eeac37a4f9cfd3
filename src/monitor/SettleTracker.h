#pragma once

#include "monitor/WatchedFiles.h"

#include <QHash>

namespace orvin {

// When a file of the watched folder may be taken: once it has looked the same for a whole
// second, and after a try that left it in place, only once it has changed again.
class SettleTracker {
public:
    static constexpr qint64 kSettleMs = 1000;

    // Records what a check saw at nowMs; a new or changed file starts waiting again.
    void observe(const QString& name, const FileSignature& signature, qint64 nowMs);
    // Unchanged for kSettleMs since it was first seen so, and not held.
    bool settled(const QString& name, qint64 nowMs) const;
    std::optional<FileSignature> signature(const QString& name) const;
    // Seen busy (a writer has it open): it waits a full period again.
    void restart(const QString& name, qint64 nowMs);
    // Tried and left in place: not taken again until it changes.
    void hold(const QString& name);
    bool held(const QString& name) const;
    void forget(const QString& name);
    void keepOnly(const QStringList& names);
    bool anyWaiting() const;
    bool anyHeld() const;

private:
    struct Seen {
        FileSignature signature;
        qint64 sinceMs = 0;
        bool held = false;
    };
    QHash<QString, Seen> seen_;
};

} // namespace orvin
