#pragma once

#include "search/KeywordMatch.h"

#include <QByteArray>
#include <QCollator>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <vector>

#include <dirent.h>
#include <sys/types.h>

namespace orvin {

// A file a search found: its path as the file system spells it, and the root whose walk
// found it.
struct FoundFile {
    QString path;
    QString root;

    bool operator==(const FoundFile&) const = default;
};

// A folder the walk could not enter or read, and the system's reason.
struct UnreadableFolder {
    QString path;
    QString reason;

    bool operator==(const UnreadableFolder&) const = default;
};

// Whether files whose names begin with "." are matched. The window's file lists leave such
// hidden files out, and so do its search results; find(1) lists them, and so does orvin-cli.
enum class HiddenFiles { Listed, LeftOut };

// The depth-first walk of a search over one or more roots, resumable in steps so that a
// caller can stop or repaint between them. A folder's files are matched before its
// subfolders are entered; siblings are taken in the order of the folder tree; every folder
// is visited once: symbolic links are never followed and each root's walk stays on that
// root's volume. Folders that cannot be read are passed over and told (takeUnreadable). Only
// regular files are matched. Names are bytes: a path holds the name's bytes that are not
// UTF-8 as platform/NativeName does.
//
// Each folder is opened relative to its parent's descriptor, so a tree deeper than the
// system's path limit is walked whole. The folders still to visit are kept in memory, one
// list of siblings per depth, so memory grows with depth × siblings, never with the size of
// the disk; at most kHeldFolders parent descriptors stay open, and a parent whose descriptor
// was let go is opened again from the nearest one held.
class FolderWalk {
public:
    using Clock = std::chrono::steady_clock;

    FolderWalk(
        const KeywordMatcher& matcher, const QStringList& roots, HiddenFiles hidden = HiddenFiles::Listed);
    ~FolderWalk();
    FolderWalk(const FolderWalk&) = delete;
    FolderWalk& operator=(const FolderWalk&) = delete;

    // Walks on until the deadline has passed (taking at least one entry) or the walk is
    // done, appending the matches to found in walk order. Returns false once it is done.
    bool step(Clock::time_point deadline, QList<FoundFile>& found);
    // The whole walk at once.
    QList<FoundFile> runToEnd();

    bool done() const { return done_; }
    // The folder being read, for a status line.
    QString currentFolder() const;
    // The folders passed over since the last call, in walk order.
    QList<UnreadableFolder> takeUnreadable();

    static constexpr int kHeldFolders = 64;

private:
    struct Subfolder {
        QString name;
        QByteArray raw;
    };
    // A folder whose subfolders are still to visit. `name` is its name in its parent (the
    // root's whole path for the first level); `fd` is -1 while not held.
    struct Level {
        QByteArray folder;
        QByteArray name;
        int fd = -1;
        dev_t device = 0;
        ino_t inode = 0;
        QList<Subfolder> subfolders;
        qsizetype next = 0;
    };
    enum class Read { Finished, OutOfTime };

    bool openNextFolder();
    bool openRoot(const QString& root);
    bool enterFolder(int fd, const QByteArray& folder);
    int parentDescriptor();
    int openAgain(std::size_t level);
    void hold(Level& level, int fd);
    void releaseLevel(Level& level);
    void passOver(const QByteArray& folder, int error);
    Read readEntries(Clock::time_point deadline);
    void takeEntry(const dirent& entry);
    void finishFolder(QList<FoundFile>& found);
    void closeFolder();
    void sortByName(QList<Subfolder>& entries) const;

    KeywordMatcher matcher_;
    QStringList roots_;
    HiddenFiles hidden_;
    qsizetype nextRoot_ = 0;
    QString root_;
    dev_t rootDevice_ = 0;
    std::vector<Level> levels_;
    int heldLevels_ = 0;
    QCollator collator_;
    bool done_ = false;
    QList<UnreadableFolder> unreadable_;

    // The folder being read.
    DIR* dir_ = nullptr;
    QByteArray folder_;
    QByteArray folderName_;
    dev_t folderDevice_ = 0;
    ino_t folderInode_ = 0;
    QList<Subfolder> subfolders_;
    QList<Subfolder> matched_;
};

// The tree's order of folder names: case ignored, runs of digits by value ("a2" before "a10").
QCollator folderTreeCollator();

} // namespace orvin
