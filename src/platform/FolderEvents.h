#pragma once

#include <QList>
#include <QString>

namespace orvin::platform {

// What the system reports about the entries of one folder (inotify). Reports are read only
// when asked for, never in the background, so a caller that asks right before it decides has
// seen every report made until then.
class FolderEvents {
public:
    enum class Kind {
        Created,
        Opened, // for reading or for writing: the system does not say which
        Written,
        ClosedAfterWriting, // closed by a process that had it open for writing
        ClosedAfterReading,
        MovedOut, // renamed away; the cookie pairs it with the MovedIn of the same rename
        MovedIn,
        Deleted,
        AttributesChanged,
    };
    struct Event {
        Kind kind;
        QString name;
        quint32 cookie = 0;
    };
    struct Report {
        QList<Event> events;
        bool overflowed = false; // reports were lost: nothing is known about any entry
        bool folderGone = false; // deleted, renamed, or its file system unmounted
        bool folderChanged = false; // its own permissions changed: it may be unreadable now
    };

    // Starts watching; when the system refuses (a limit reached, not a folder) nothing is
    // ever reported and watching() is false.
    explicit FolderEvents(const QString& folder);
    ~FolderEvents();
    FolderEvents(const FolderEvents&) = delete;
    FolderEvents& operator=(const FolderEvents&) = delete;

    bool watching() const { return watch_ >= 0; }
    // Everything reported since the last call. Entries that are folders are left out.
    Report take();

private:
    int fd_ = -1;
    int watch_ = -1;
};

} // namespace orvin::platform
