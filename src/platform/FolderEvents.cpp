/*
 * Watches one folder through inotify and turns the queued events into a Report. The constructor
 * sets up a non-blocking watch. take() drains everything queued, maps each entry event to a Kind,
 * and flags a queue overflow, changes to the folder's own attributes and the loss of the folder.
 * Once the folder is gone, take() closes the watch, so every later call returns an empty report.
 */
#include "platform/FolderEvents.h"

#include "platform/NativeName.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace orvin::platform {
namespace {

// The events about names inside the folder, each mapped to a Kind by addEntryEvents.
constexpr quint32 kEntryEvents = IN_CREATE | IN_OPEN | IN_MODIFY | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE
    | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE | IN_ATTRIB;
// Any of these means the watch has ended; IN_IGNORED arrives when the kernel drops the watch.
constexpr quint32 kFolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

void addEntryEvents(FolderEvents::Report& report, quint32 mask, const QString& name, quint32 cookie)
{
    using Kind = FolderEvents::Kind;
    // One event mask can carry several bits, and each one becomes its own event, in this table's
    // order, with the same name and cookie.
    static constexpr std::pair<quint32, Kind> kKinds[]
        = {{IN_CREATE, Kind::Created}, {IN_MOVED_TO, Kind::MovedIn}, {IN_OPEN, Kind::Opened},
            {IN_MODIFY, Kind::Written}, {IN_ATTRIB, Kind::AttributesChanged},
            {IN_CLOSE_WRITE, Kind::ClosedAfterWriting}, {IN_CLOSE_NOWRITE, Kind::ClosedAfterReading},
            {IN_MOVED_FROM, Kind::MovedOut}, {IN_DELETE, Kind::Deleted}};
    for (const auto& [bit, kind] : kKinds) {
        if (mask & bit)
            report.events.append({kind, name, cookie});
    }
}

} // namespace

FolderEvents::FolderEvents(const QString& folder)
{
    // Non-blocking, so the read loop in take() ends when the queue is empty instead of waiting.
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0)
        return;
    // IN_EXCL_UNLINK: a name that was deleted reports nothing more under the name it had.
    watch_ = ::inotify_add_watch(fd_, platform::nativePath(folder).constData(),
        kEntryEvents | kFolderGone | IN_ONLYDIR | IN_EXCL_UNLINK);
}

FolderEvents::~FolderEvents()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FolderEvents::Report FolderEvents::take()
{
    Report report;
    if (watch_ < 0)
        return report;
    // Aligned for inotify_event, and large enough for many events per read.
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // A failure other than EINTR, including EAGAIN on an empty queue, ends the drain.
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            inotify_event event;
            // Events have variable length, so the fixed header is copied out and the name follows
            // it in the buffer.
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            // event.len counts the name with its padding, which brings `at` to the start of the
            // next event.
            at += ssize_t(sizeof event) + event.len;
            if (event.mask & IN_Q_OVERFLOW)
                report.overflowed = true;
            if (event.mask & kFolderGone)
                report.folderGone = true;
            // len 0 means the event concerns the watched folder itself, not a name inside it.
            if (event.len == 0) {
                if (event.mask & IN_ATTRIB)
                    report.folderChanged = true;
                continue;
            }
            // Events about subfolders are left out; only non-folder entries are reported.
            if (!(event.mask & IN_ISDIR))
                addEntryEvents(report, event.mask, platform::nameFromNative(name), event.cookie);
        }
    }
    // The watch is closed after the events have been taken, so a later take() returns an empty
    // report at once.
    if (report.folderGone) {
        ::close(fd_);
        fd_ = -1;
        watch_ = -1;
    }
    return report;
}

} // namespace orvin::platform
