#pragma once

#include "platform/FileHold.h"
#include "platform/FileMove.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

#include <sys/types.h>
#include <time.h>

namespace orvin {

// Writes a file so that a reader sees either the old content or the whole new content:
// the bytes go to a new file under a hidden unique name in the target's folder, created
// exclusively (never through a link or a file someone else made), which is synced and then
// renamed into place, and the folder itself is synced after the rename.
//
// Two processes writing the same target each stage their own file, and a link planted at the
// target is replaced, never written through.
class AtomicFile {
public:
    explicit AtomicFile(const QString& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool open();
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& data) { return write(data.constData(), data.size()); }
    // Gives the staged file its modification time through its descriptor.
    bool setModifiedTime(const timespec& time);
    // The permission bits the file gets when it is finished, instead of those of the file it
    // replaces (or what the umask allows).
    void keepMode(mode_t mode) { mode_ = mode & 0777; }
    // Syncs, renames over the target and syncs the folder. On failure the target is untouched.
    bool commit() { return commitOver(path_); }
    // The same with another target in the same file system.
    bool commitOver(const QString& target);
    // The same, the descriptor and its lock kept in `hold`: the file stays this program's,
    // never taken for one a killed run left, until the hold is released.
    bool commitHeld(const QString& target, platform::FileHold& hold);
    // Syncs and moves the staged file to `target` (any folder) unless that name is taken; after
    // Taken the staged file is still there for another name. Across file systems the copy
    // keeps the modification time.
    platform::MoveResult commitNew(
        const QString& target, platform::FolderSync folderSync = platform::FolderSync::Now);
    void cancel();

    QString path() const { return path_; }
    // The staged file while it is open: complete once synced, before it gets its name.
    QString stagedPath() const { return staged_; }
    // Syncs the staged file's bytes to the disk.
    bool finish();
    // Syncs many staged files at once (see finishTogether).
    friend QList<bool> finishTogether(const QList<AtomicFile*>& files);
    QString errorString() const { return error_; }

private:
    bool fail(const QString& error);
    bool seal();
    bool renameOver(const QString& target, platform::FileHold* hold);
    bool writeBehind(qint64 windowEnd);

    QString path_;
    QString staged_;
    QString error_;
    int fd_ = -1;
    bool synced_ = false;
    std::optional<mode_t> mode_;
    // Write-behind of a long stream: bytes written, where the disk was last told to start
    // writing, and up to where it is known to have finished.
    qint64 written_ = 0;
    qint64 started_ = 0;
    qint64 settled_ = 0;
};

// finish() for many staged files, at about the cost of one: each gets its final permissions,
// then one sync of each file system that holds them makes them all durable. Where that sync
// fails, each of its files is synced by itself, so that the failure falls on the files it
// belongs to. Whether each file is synced; one that is not has been cancelled with its error.
QList<bool> finishTogether(const QList<AtomicFile*>& files);
// The pattern of the names AtomicFile stages under for targets named `baseName` with any
// suffix: ".protect-*" for "protect.part".
QString stagedNamesFor(const QString& baseName);

// Removes the staged files a killed process left in `folder` (names matching `pattern`, e.g.
// ".protect-*"). A staged file is locked while its writer lives, so one that is still
// being written is left alone. Returns how many were removed.
int removeAbandonedStagedFiles(const QString& folder, const QString& pattern);

// One-shot form of AtomicFile for small files. Returns false with the reason in *error.
bool saveFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// fsync of the folder that holds path, so that a rename or a new entry survives a crash.
bool syncParentFolder(const QString& path);
// fsync of the folder itself.
bool syncFolder(const QString& folder);

// The text of the current errno.
QString systemError();

} // namespace orvin
