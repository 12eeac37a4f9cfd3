/*
 * Swaps the process-wide table of commit calls for hooks that log each sync and rename, can fail
 * it with an injected errno, and otherwise pass it on to the saved table. The constructor installs
 * the hooks and the destructor puts the saved table back. The hooks reach the recorder through the
 * file-level `active` and `previous`, so a second live recorder would overwrite both. Every hook
 * goes through record(), which appends one Event per call in call order. brokenPromises(),
 * folderSyncAfterRenameTo() and renamedTo() then read that order.
 */
#include "support/CommitRecorder.h"

#include "platform/CommitCalls.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace orvin::test {
namespace {

// The recorder the hooks report to; null outside a recorder's life.
CommitRecorder* active = nullptr;
// The table as it stood before the hooks went in; every hook forwards its real call through it.
platform::CommitCalls previous{};

QString descriptorPath(int fd)
{
    char target[4096];
    // The descriptor's /proc link names the path it was opened with. readlink adds no terminator,
    // so its returned length bounds the name. A failed read gives an empty path.
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t size = ::readlink(link.constData(), target, sizeof target);
    return size > 0 ? QFile::decodeName(QByteArray(target, size)) : QString();
}

// Checked at the time of the call, so that a folder sync and a file sync are logged as different
// kinds.
bool isFolder(int fd)
{
    struct stat info { };
    return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

// The path with its folder resolved as the system resolves it, so that a rename's names
// compare with the names a descriptor reports.
QString resolved(const char* path)
{
    const QFileInfo info(QFile::decodeName(path));
    // canonicalFilePath is empty for a folder that does not exist. The plain absolute path then
    // stands in.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
}

// The target goes into `path` and the source into `from`, so that brokenPromises() can match the
// source against earlier file syncs.
CommitRecorder::Event renameEvent(const char* from, const char* to)
{
    return {CommitRecorder::Event::Kind::Rename, resolved(to), resolved(from)};
}

} // namespace

// The table's entries while a recorder lives: each records its call and passes it on.
struct CommitCallsHook {
    static int fsync(int fd)
    {
        const auto kind
            = isFolder(fd) ? CommitRecorder::Event::Kind::SyncFolder : CommitRecorder::Event::Kind::SyncFile;
        return active->record({kind, descriptorPath(fd), {}}, [fd] { return previous.fsync(fd); });
    }
    static int syncfs(int fd)
    {
        return active->record({CommitRecorder::Event::Kind::SyncFileSystem, descriptorPath(fd), {}},
            [fd] { return previous.syncfs(fd); });
    }
    static int rename(const char* from, const char* to)
    {
        // The lambda runs inside record() before this call returns, so the captured name pointers
        // are still valid when it uses them.
        return active->record(renameEvent(from, to), [=] { return previous.rename(from, to); });
    }
    static int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
    {
        return active->record(
            renameEvent(from, to), [=] { return previous.renameat2(fromFolder, from, toFolder, to, flags); });
    }
    static int link(const char* from, const char* to)
    {
        // A hard link is logged as a Rename, so it is held to the same sync rules as a rename.
        return active->record(renameEvent(from, to), [=] { return previous.link(from, to); });
    }
};

CommitRecorder::CommitRecorder()
{
    active = this;
    platform::CommitCalls& calls = platform::commitCalls();
    // Saved before the table is overwritten, or the hooks would forward to themselves.
    previous = calls;
    calls = {CommitCallsHook::fsync, CommitCallsHook::syncfs, CommitCallsHook::rename,
        CommitCallsHook::renameat2, CommitCallsHook::link};
}

CommitRecorder::~CommitRecorder()
{
    // Puts back the table saved at construction, so calls after the recorder is gone reach the
    // real system again.
    platform::commitCalls() = previous;
    active = nullptr;
}

int CommitRecorder::record(Event event, const std::function<int()>& call)
{
    // Stays true only if every watched path exists at this moment. With no watched paths it stays
    // true.
    for (const QString& path : watched)
        event.watchedExist = event.watchedExist && QFileInfo::exists(path);
    // The fault sees the event before the call. A nonzero errno skips the real call, leaving
    // result -1 and errno set as a failing disk would.
    const int error = fault ? fault(event) : 0;
    int result = -1;
    if (error != 0) {
        errno = error;
    } else {
        result = call();
    }
    // Appending to the log may change errno. The call's own error is therefore saved here and
    // restored before returning, so the caller sees it.
    const int callError = errno;
    event.done = result == 0;
    events << event;
    errno = callError;
    return result;
}

// For each successful rename, looks back for a successful SyncFile of its source or any successful
// SyncFileSystem, then looks forward for a folder sync. Example: [SyncFile /d/a.tmp, Rename
// /d/a.tmp to /d/a, SyncFolder /d] gives an empty list. Without the SyncFolder it gives one
// message.
QStringList CommitRecorder::brokenPromises() const
{
    QStringList broken;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const Event& rename = events[i];
        if (rename.kind != Event::Kind::Rename || !rename.done)
            continue;
        bool synced = false;
        for (qsizetype j = 0; j < i; ++j) {
            const bool fileSynced = events[j].kind == Event::Kind::SyncFile && events[j].path == rename.from;
            // A file-system sync counts whatever file it names. A file sync counts only if it
            // named this rename's source.
            synced
                = synced || (events[j].done && (fileSynced || events[j].kind == Event::Kind::SyncFileSystem));
        }
        if (!synced)
            broken
                << QStringLiteral("%1 was renamed to %2 before it was synced").arg(rename.from, rename.path);
        if (!folderSyncAfterRenameTo(rename.path))
            broken << QStringLiteral("the folder of %1 was not synced after the rename").arg(rename.path);
    }
    return broken;
}

const CommitRecorder::Event* CommitRecorder::folderSyncAfterRenameTo(const QString& path) const
{
    const QString folder = QFileInfo(path).absolutePath();
    bool renamed = false;
    // The first successful rename to the path arms the search. Only a later SyncFolder of its
    // folder counts, so a folder sync made before the rename is ignored.
    for (const Event& event : events) {
        if (event.kind == Event::Kind::Rename && event.done && event.path == path)
            renamed = true;
        else if (renamed && event.kind == Event::Kind::SyncFolder && event.done && event.path == folder)
            return &event;
    }
    return nullptr;
}

// The targets of successful renames and links, in call order, with repeats kept.
QStringList CommitRecorder::renamedTo() const
{
    QStringList paths;
    for (const Event& event : events) {
        if (event.kind == Event::Kind::Rename && event.done)
            paths << event.path;
    }
    return paths;
}

} // namespace orvin::test
