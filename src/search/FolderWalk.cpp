/*
 * Walks folder trees depth first with POSIX descriptor calls, in slices bounded by a deadline.
 * step drives the loop: openNextFolder takes the next subfolder of the deepest Level (or the next
 * root), and enterFolder makes its descriptor the DIR being read. readEntries and takeEntry sort
 * the entries into matches and subfolders, and finishFolder reports the matches and pushes a Level
 * for the subfolders. hold caps the descriptors that Levels keep, openAgain reopens a Level that
 * lost its descriptor, and passOver records every failure.
 */
#include "search/FolderWalk.h"

#include "platform/NativeName.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvin {
namespace {

// Entries taken between two looks at the clock: a look costs more than an entry.
constexpr int kEntriesPerClockCheck = 64;
// Folders are opened read-only as directories, and the descriptor is not inherited by a child
// process; subfolders add O_NOFOLLOW, so a symbolic link fails to open instead of being entered.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// Avoids a doubled slash under a root such as "/": "/" with "etc" gives "/etc", and "/home" with
// "me" gives "/home/me".
QByteArray joined(const QByteArray& folder, const QByteArray& name)
{
    if (folder.endsWith('/'))
        return folder + name;
    return folder + '/' + name;
}

bool isDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

QCollator folderTreeCollator()
{
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

FolderWalk::FolderWalk(const KeywordMatcher& matcher, const QStringList& roots, HiddenFiles hidden)
    : matcher_(matcher)
    , roots_(roots)
    , hidden_(hidden)
    , collator_(folderTreeCollator())
{
}

FolderWalk::~FolderWalk()
{
    closeFolder();
    for (Level& level : levels_)
        releaseLevel(level);
}

QString FolderWalk::currentFolder() const
{
    return platform::nameFromNative(folder_);
}

QList<UnreadableFolder> FolderWalk::takeUnreadable()
{
    return std::exchange(unreadable_, {});
}

QList<FoundFile> FolderWalk::runToEnd()
{
    QList<FoundFile> found;
    while (step(Clock::time_point::max(), found)) { }
    return found;
}

// An OutOfTime read leaves dir_ open, so the next call goes on reading the same folder where it
// stopped. A folder is finished before the clock is checked again, so all of its matches reach
// found in one call.
bool FolderWalk::step(Clock::time_point deadline, QList<FoundFile>& found)
{
    while (!done_) {
        if (!dir_ && !openNextFolder()) {
            done_ = true;
            break;
        }
        if (readEntries(deadline) == Read::OutOfTime)
            return true;
        finishFolder(found);
        if (Clock::now() >= deadline)
            return !done_;
    }
    return false;
}

bool FolderWalk::openNextFolder()
{
    for (;;) {
        while (!levels_.empty()) {
            // Only the deepest level is taken from, which gives the depth-first order; a level
            // with no subfolder left is popped and its descriptor closed.
            Level& level = levels_.back();
            if (level.next == level.subfolders.size()) {
                releaseLevel(level);
                levels_.pop_back();
                continue;
            }
            const QByteArray name = level.subfolders[level.next++].raw;
            // When the parent's descriptor was let go, it is reopened from a held ancestor; on
            // failure errno holds openAgain's reason.
            const int parent = parentDescriptor();
            if (parent < 0) {
                // Its other subfolders cannot be reached either.
                passOver(level.folder, errno);
                releaseLevel(level);
                levels_.pop_back();
                continue;
            }
            const int fd = ::openat(parent, name.constData(), kFolderFlags | O_NOFOLLOW);
            // Saved at once, because the releaseLevel call below may close a descriptor and change
            // errno.
            const int error = errno;
            // The last subfolder is being opened, so this level is never a parent again and its
            // descriptor can be closed now; the level itself is popped on the next call.
            if (level.next == level.subfolders.size())
                releaseLevel(level);
            folderName_ = name;
            if (fd < 0)
                passOver(joined(level.folder, name), error);
            else if (enterFolder(fd, joined(level.folder, name)))
                return true;
        }
        // With every level used up, the next root starts a walk of its own; a root that cannot be
        // opened is passed over and the loop tries the one after it.
        if (nextRoot_ >= roots_.size())
            return false;
        if (openRoot(roots_[nextRoot_++]))
            return true;
    }
}

bool FolderWalk::openRoot(const QString& root)
{
    root_ = root;
    const QByteArray folder = platform::nativePath(root);
    const int fd = ::open(folder.constData(), kFolderFlags);
    struct stat status { };
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        passOver(folder, errno);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    rootDevice_ = status.st_dev;
    folderName_ = folder;
    return enterFolder(fd, folder);
}

bool FolderWalk::enterFolder(int fd, const QByteArray& folder)
{
    struct stat status { };
    // A folder of another volume mounted inside this one is that volume's own walk.
    if (::fstat(fd, &status) != 0 || status.st_dev != rootDevice_) {
        ::close(fd);
        return false;
    }
    dir_ = ::fdopendir(fd);
    if (!dir_) {
        passOver(folder, errno);
        ::close(fd);
        return false;
    }
    folder_ = folder;
    folderDevice_ = status.st_dev;
    folderInode_ = status.st_ino;
    return true;
}

// The descriptor of the deepest level, the parent of the folder to open next.
int FolderWalk::parentDescriptor()
{
    Level& level = levels_.back();
    if (level.fd < 0) {
        const int fd = openAgain(levels_.size() - 1);
        if (fd < 0)
            return -1;
        hold(level, fd);
    }
    return level.fd;
}

// Opens a level whose descriptor was let go, name by name from the nearest level still held
// (or from the root's path), checking that each folder is still the one that was read.
int FolderWalk::openAgain(std::size_t level)
{
    // Goes up to the nearest ancestor still held. Example: with levels 0 to 3 and only level 1
    // held, openAgain(3) starts at 2. It opens level 2 from level 1's descriptor, then level 3
    // from level 2's, and closes level 2's once level 3 is open. With no ancestor held, it starts
    // from level 0's full path.
    std::size_t from = level;
    while (from > 0 && levels_[from - 1].fd < 0)
        --from;
    int fd = -1;
    for (std::size_t i = from; i <= level; ++i) {
        const Level& step = levels_[i];
        const int next = i == 0 ? ::open(step.name.constData(), kFolderFlags)
            : fd >= 0           ? ::openat(fd, step.name.constData(), kFolderFlags | O_NOFOLLOW)
                      : ::openat(levels_[i - 1].fd, step.name.constData(), kFolderFlags | O_NOFOLLOW);
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        fd = next;
        struct stat status { };
        if (fd >= 0
            && (::fstat(fd, &status) != 0 || status.st_dev != step.device || status.st_ino != step.inode)) {
            ::close(fd);
            errno = ENOENT; // another folder has taken the name since
            return -1;
        }
        if (fd < 0) {
            errno = error;
            return -1;
        }
    }
    return fd;
}

void FolderWalk::hold(Level& level, int fd)
{
    if (fd < 0)
        return;
    // At the cap, the shallowest held level is let go, because the walk comes back to the deeper
    // levels first; the count stays at kHeldFolders because the new descriptor takes its place.
    if (heldLevels_ == kHeldFolders) {
        const auto shallowest
            = std::find_if(levels_.begin(), levels_.end(), [](const Level& held) { return held.fd >= 0; });
        if (shallowest != levels_.end())
            releaseLevel(*shallowest);
    }
    level.fd = fd;
    ++heldLevels_;
}

void FolderWalk::releaseLevel(Level& level)
{
    if (level.fd < 0)
        return;
    ::close(level.fd);
    level.fd = -1;
    --heldLevels_;
}

void FolderWalk::passOver(const QByteArray& folder, int error)
{
    unreadable_.append({platform::nameFromNative(folder), QString::fromLocal8Bit(std::strerror(error))});
}

FolderWalk::Read FolderWalk::readEntries(Clock::time_point deadline)
{
    int sinceClockCheck = 0;
    for (;;) {
        // readdir returns null both at the end and on error, and only errno, cleared first, tells
        // them apart; after a read error the folder is passed over, but the entries already read
        // are kept.
        errno = 0;
        const dirent* entry = ::readdir(dir_);
        if (!entry) {
            if (errno != 0)
                passOver(folder_, errno);
            return Read::Finished;
        }
        if (!isDotOrDotDot(entry->d_name))
            takeEntry(*entry);
        // The clock is checked only once every 64 entries, "." and ".." included, so a deadline
        // may be noticed up to 63 entries late.
        if (++sinceClockCheck == kEntriesPerClockCheck) {
            sinceClockCheck = 0;
            if (Clock::now() >= deadline)
                return Read::OutOfTime;
        }
    }
}

void FolderWalk::takeEntry(const dirent& entry)
{
    unsigned char type = entry.d_type;
    // The type is taken from the entry itself, not from a link's target. An entry that cannot be
    // examined is left out, and so is anything that is neither a folder nor a regular file, such
    // as a symbolic link.
    if (type == DT_UNKNOWN) {
        struct stat status { };
        if (::fstatat(::dirfd(dir_), entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    const QByteArray name(entry.d_name);
    // Only files are left out for a leading dot; folders whose names start with "." are still
    // walked.
    const bool hiddenFile = hidden_ == HiddenFiles::LeftOut && name.startsWith('.');
    if (type == DT_DIR)
        subfolders_.append({platform::nameFromNative(name), name});
    else if (type == DT_REG && !hiddenFile && matcher_.matches(QByteArrayView(name)))
        matched_.append({platform::nameFromNative(name), name});
}

void FolderWalk::finishFolder(QList<FoundFile>& found)
{
    // The folder's descriptor stays held while its subfolders are opened from it.
    const int fd = subfolders_.isEmpty() ? -1 : ::dup(::dirfd(dir_));
    // dup is taken before closedir, which closes the DIR's own descriptor; with no subfolders
    // nothing is needed later, so fd stays -1.
    closeFolder();
    sortByName(matched_);
    for (const Subfolder& file : std::as_const(matched_))
        found.append({platform::nameFromNative(joined(folder_, file.raw)), root_});
    matched_.clear();
    if (!subfolders_.isEmpty()) {
        sortByName(subfolders_);
        levels_.push_back({folder_, folderName_, -1, folderDevice_, folderInode_, std::move(subfolders_), 0});
        subfolders_ = {};
        hold(levels_.back(), fd);
    }
}

void FolderWalk::closeFolder()
{
    if (dir_)
        ::closedir(dir_);
    dir_ = nullptr;
}

void FolderWalk::sortByName(QList<Subfolder>& entries) const
{
    std::sort(entries.begin(), entries.end(), [this](const Subfolder& a, const Subfolder& b) {
        // Names the tree holds equal ("B", "b") still get one order.
        const int order = collator_.compare(a.name, b.name);
        return order != 0 ? order < 0 : a.raw < b.raw;
    });
}

} // namespace orvin
