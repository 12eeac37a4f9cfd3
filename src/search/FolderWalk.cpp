#include "search/FolderWalk.h"

#include <QFile>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvin {
namespace {

// Entries taken between two looks at the clock: a look costs more than an entry.
constexpr int kEntriesPerClockCheck = 64;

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
}

QString FolderWalk::currentFolder() const
{
    return QFile::decodeName(folder_);
}

QList<FoundFile> FolderWalk::runToEnd()
{
    QList<FoundFile> found;
    while (step(Clock::time_point::max(), found)) { }
    return found;
}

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
            Level& level = levels_.back();
            if (level.next < level.subfolders.size()) {
                const QByteArray folder = joined(level.folder, level.subfolders[level.next++].raw);
                if (openFolder(folder, false))
                    return true;
                continue;
            }
            levels_.pop_back();
        }
        if (nextRoot_ >= roots_.size())
            return false;
        if (openRoot(roots_[nextRoot_++]))
            return true;
    }
}

bool FolderWalk::openRoot(const QString& root)
{
    root_ = root;
    struct stat status { };
    const QByteArray folder = QFile::encodeName(root);
    if (::stat(folder.constData(), &status) != 0)
        return false;
    rootDevice_ = status.st_dev;
    return openFolder(folder, true);
}

bool FolderWalk::openFolder(const QByteArray& folder, bool followLink)
{
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
    const int fd = ::open(folder.constData(), flags);
    if (fd < 0)
        return false;
    struct stat status { };
    // A folder of another volume mounted inside this one is that volume's own walk.
    if (::fstat(fd, &status) != 0 || status.st_dev != rootDevice_) {
        ::close(fd);
        return false;
    }
    dir_ = ::fdopendir(fd);
    if (!dir_) {
        ::close(fd);
        return false;
    }
    folder_ = folder;
    return true;
}

FolderWalk::Read FolderWalk::readEntries(Clock::time_point deadline)
{
    int sinceClockCheck = 0;
    while (const dirent* entry = ::readdir(dir_)) {
        if (!isDotOrDotDot(entry->d_name))
            takeEntry(*entry);
        if (++sinceClockCheck == kEntriesPerClockCheck) {
            sinceClockCheck = 0;
            if (Clock::now() >= deadline)
                return Read::OutOfTime;
        }
    }
    return Read::Finished;
}

void FolderWalk::takeEntry(const dirent& entry)
{
    unsigned char type = entry.d_type;
    if (type == DT_UNKNOWN) {
        struct stat status { };
        if (::fstatat(::dirfd(dir_), entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    const QByteArrayView name(entry.d_name);
    const bool hiddenFile = hidden_ == HiddenFiles::LeftOut && name.startsWith('.');
    if (type == DT_DIR)
        subfolders_.append({QFile::decodeName(name.toByteArray()), name.toByteArray()});
    else if (type == DT_REG && !hiddenFile && matcher_.matches(name))
        matched_.append({QFile::decodeName(name.toByteArray()), name.toByteArray()});
}

void FolderWalk::finishFolder(QList<FoundFile>& found)
{
    closeFolder();
    sortByName(matched_);
    const QString folder = QFile::decodeName(folder_);
    const QString separator = folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    for (const Subfolder& file : std::as_const(matched_))
        found.append({folder + separator + file.name, root_});
    matched_.clear();
    if (!subfolders_.isEmpty()) {
        sortByName(subfolders_);
        levels_.push_back({folder_, std::move(subfolders_), 0});
        subfolders_ = {};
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
