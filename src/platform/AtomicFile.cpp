#include "platform/AtomicFile.h"

#include "platform/CommitCalls.h"
#include "platform/FileSystem.h"
#include "platform/NativeName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvin {
namespace {

constexpr int kNameAttempts = 64;
constexpr qint64 kWriteBehindBytes = 8 * 1024 * 1024;
// Windows end on this boundary: a page still being filled must not be sent to the disk, or
// the next write into it waits until the disk has it, and it is written twice.
constexpr qint64 kWindowAlignment = 64 * 1024;

// ".store-1f2e3d4c.json" for "store.json": hidden, unique, with the target's suffix kept so
// that a viewer shown the staged file still knows its type.
QString stagedNameFor(const QString& path)
{
    const QFileInfo info(path);
    const QString random = QString::number(QRandomGenerator::system()->generate64(), 16);
    const QString suffix = info.suffix();
    return info.absolutePath() + QStringLiteral("/.") + info.completeBaseName() + u'-' + random
        + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

// The permissions a newly created file gets: what the umask allows of rw-rw-rw-, or those of
// the file being replaced.
mode_t finalMode(const QString& target)
{
    struct stat info { };
    if (::lstat(platform::nativePath(target).constData(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

AtomicFile::AtomicFile(const QString& path)
    : path_(path)
{
}

AtomicFile::~AtomicFile()
{
    cancel();
}

bool AtomicFile::open()
{
    cancel();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        staged_ = stagedNameFor(path_);
        fd_ = ::open(platform::nativePath(staged_).constData(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            // Held until the descriptor closes: tells a live writer's file from an abandoned one.
            // Another process clearing abandoned files may have taken the new file before this
            // lock (it holds the lock only while it removes the file): then it is gone, and
            // another name is tried.
            ::flock(fd_, LOCK_EX);
            struct stat info { };
            if (::fstat(fd_, &info) == 0 && info.st_nlink == 0) {
                ::close(fd_);
                fd_ = -1;
                continue;
            }
            synced_ = false;
            written_ = started_ = settled_ = 0;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    const QString reason = systemError();
    staged_.clear();
    return fail(
        QStringLiteral("Could not create a file in %1: %2").arg(QFileInfo(path_).absolutePath(), reason));
}

bool AtomicFile::write(const char* data, qint64 size)
{
    if (fd_ < 0)
        return fail(QStringLiteral("File is not open"));
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return fail(written < 0 ? systemError() : QStringLiteral("Nothing could be written"));
        data += written;
        size -= written;
        written_ += written;
    }
    synced_ = false;
    const qint64 windowEnd = written_ & ~(kWindowAlignment - 1);
    return windowEnd - started_ < kWriteBehindBytes || writeBehind(windowEnd);
}

// A long stream is handed to the disk as it is written: the latest window starts on its way
// and the one before is waited for. The final sync then finds little left to do, writing
// overlaps whatever produces the bytes, and unwritten pages never pile up in memory. A
// writing error surfaces here, because a sync after this wait would no longer report it.
//
// The window on the disk leaves the page cache too. Its pages are then taken again for the
// next windows, so a long output cycles through a few megabytes of memory; otherwise every
// window needs memory the cache has not used lately, which on a virtual machine costs more
// processor time than the writing itself (a 512 MiB file written after another: 1.2 to 1.7 s
// of system time, against 0.3 s with the windows dropped, cp no better than the former).
bool AtomicFile::writeBehind(qint64 windowEnd)
{
    constexpr unsigned kWait
        = SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
    // A length of 0 would mean "to the end of the file".
    if (::sync_file_range(fd_, started_, windowEnd - started_, SYNC_FILE_RANGE_WRITE) != 0
        || (started_ > settled_ && ::sync_file_range(fd_, settled_, started_ - settled_, kWait) != 0))
        return fail(QStringLiteral("Could not write %1 to the disk: %2").arg(path_, systemError()));
    if (started_ > settled_)
        ::posix_fadvise(fd_, settled_, started_ - settled_, POSIX_FADV_DONTNEED);
    settled_ = started_;
    started_ = windowEnd;
    return true;
}

bool AtomicFile::setModifiedTime(const timespec& time)
{
    const timespec times[2] = {{0, UTIME_OMIT}, time};
    if (fd_ < 0 || ::futimens(fd_, times) != 0)
        return fail(
            QStringLiteral("Could not set the modification time of %1: %2").arg(path_, systemError()));
    return true;
}

// The staged file's last change before it is synced: its final permissions.
bool AtomicFile::seal()
{
    if (fd_ < 0)
        return fail(QStringLiteral("File is not open"));
    if (::fchmod(fd_, mode_ ? *mode_ : finalMode(path_)) != 0)
        return fail(QStringLiteral("Could not write %1 to the disk: %2").arg(path_, systemError()));
    return true;
}

bool AtomicFile::finish()
{
    if (synced_ && fd_ >= 0)
        return true;
    if (!seal())
        return false;
    if (platform::commitCalls().fsync(fd_) != 0)
        return fail(QStringLiteral("Could not write %1 to the disk: %2").arg(path_, systemError()));
    synced_ = true;
    return true;
}

QList<bool> finishTogether(const QList<AtomicFile*>& files)
{
    QList<bool> synced(files.size(), false);
    QHash<dev_t, QList<qsizetype>> byFileSystem;
    for (qsizetype i = 0; i < files.size(); ++i) {
        AtomicFile& file = *files[i];
        struct stat info { };
        if (file.synced_ && file.fd_ >= 0)
            synced[i] = true;
        else if (file.seal() && ::fstat(file.fd_, &info) == 0)
            byFileSystem[info.st_dev] << i;
        else if (file.fd_ >= 0)
            file.fail(systemError());
    }
    for (const QList<qsizetype>& members : std::as_const(byFileSystem)) {
        const bool together
            = members.size() > 1 && platform::commitCalls().syncfs(files[members.first()]->fd_) == 0;
        for (const qsizetype i : members) {
            files[i]->synced_ = files[i]->synced_ || together;
            synced[i] = files[i]->finish();
        }
    }
    return synced;
}

bool AtomicFile::commitOver(const QString& target)
{
    return renameOver(target, nullptr);
}

bool AtomicFile::commitHeld(const QString& target, platform::FileHold& hold)
{
    return renameOver(target, &hold);
}

bool AtomicFile::renameOver(const QString& target, platform::FileHold* hold)
{
    if (!finish())
        return false;
    // Permission bits asked for after an early finish() still apply.
    if (mode_ && ::fchmod(fd_, *mode_) != 0)
        return fail(QStringLiteral("Could not write %1 to the disk: %2").arg(path_, systemError()));
    // rename() replaces a link at the target with the file itself; nothing is written through it.
    if (platform::commitCalls().rename(
            platform::nativePath(staged_).constData(), platform::nativePath(target).constData())
        != 0)
        return fail(QStringLiteral("Could not save %1: %2").arg(target, systemError()));
    if (hold)
        *hold = platform::FileHold(fd_);
    else
        ::close(fd_);
    fd_ = -1;
    staged_.clear();
    if (!syncParentFolder(target))
        return fail(QStringLiteral("Could not sync the folder of %1").arg(target));
    return true;
}

platform::MoveResult AtomicFile::commitNew(const QString& target, platform::FolderSync folderSync)
{
    if (!finish())
        return platform::MoveResult::Failed;
    QString error;
    const platform::MoveResult moved = platform::moveNoReplace(staged_, target, &error, folderSync);
    if (moved == platform::MoveResult::Moved) {
        ::close(fd_);
        fd_ = -1;
        staged_.clear();
    } else if (moved == platform::MoveResult::Failed) {
        fail(error);
    }
    return moved;
}

void AtomicFile::cancel()
{
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(platform::nativePath(staged_).constData());
    staged_.clear();
}

bool AtomicFile::fail(const QString& error)
{
    error_ = error.isEmpty() ? QStringLiteral("Could not write %1").arg(path_) : error;
    cancel();
    return false;
}

QString stagedNamesFor(const QString& baseName)
{
    return u'.' + baseName + QStringLiteral("-*");
}

int removeAbandonedStagedFiles(const QString& folder, const QString& pattern)
{
    int removed = 0;
    const QStringList names = platform::folderEntries(folder, platform::Files | platform::Hidden, pattern);
    for (const QString& name : names) {
        const QByteArray path = platform::nativePath(folder + u'/' + name);
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

bool saveFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    AtomicFile file(path);
    const bool saved = file.open() && file.write(data) && file.commit();
    if (!saved && error)
        *error = file.errorString();
    return saved;
}

bool syncParentFolder(const QString& path)
{
    return syncFolder(QFileInfo(path).absolutePath());
}

bool syncFolder(const QString& folder)
{
    const int fd = ::open(platform::nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = platform::commitCalls().fsync(fd) == 0;
    ::close(fd);
    return synced;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace orvin
