/*
 * Gives a finished file its final name without replacing anything already there. It tries
 * renameat2 with RENAME_NOREPLACE through the commit table. Where that is refused it uses a hard
 * link, and when the names are on different file systems it makes an atomic copy through
 * copyAcross. The folder is synced after a rename or link, unless the caller asked to do that
 * itself.
 */
#include "platform/FileMove.h"

#include "platform/AtomicFile.h"
#include "platform/CommitCalls.h"
#include "platform/FileCopy.h"
#include "platform/FileSystem.h"
#include "platform/NativeName.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace orvin::platform {
namespace {

MoveResult copyAcross(const QString& from, const QString& to, QString* error)
{
    AtomicFile target(to);
    if (!copyKeepingAttributes(from, target, error))
        return MoveResult::Failed;
    // commitNew gives the copy the final name without replacing; Taken comes back when the name
    // was taken in the meantime.
    const MoveResult moved = target.commitNew(to);
    if (moved == MoveResult::Failed && error)
        *error = target.errorString();
    // The source is removed only once the copy is in place, so on Taken or Failed the source is
    // still there.
    if (moved == MoveResult::Moved)
        platform::removeFile(from);
    return moved;
}

} // namespace

MoveResult moveNoReplace(const QString& from, const QString& to, QString* error, FolderSync folderSync)
{
    // ByCaller skips the sync, and a failed sync turns a completed move into Failed.
    const auto synced = [&] { return folderSync == FolderSync::ByCaller || syncParentFolder(to); };
    const QByteArray source = platform::nativePath(from);
    const QByteArray target = platform::nativePath(to);
    // The check for a free name and the move are one system call, so a name taken in between gives
    // EEXIST instead of being overwritten.
    if (commitCalls().renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE)
        == 0)
        return synced() ? MoveResult::Moved : MoveResult::Failed;
    if (errno == EEXIST)
        return MoveResult::Taken;
    if (errno == EXDEV)
        return copyAcross(from, to, error);
    // File systems without RENAME_NOREPLACE: a hard link fails on a taken name too.
    if (errno == EINVAL || errno == ENOSYS) {
        // link refuses an existing name just as RENAME_NOREPLACE does, and unlinking the source
        // afterwards completes the move.
        if (commitCalls().link(source.constData(), target.constData()) == 0) {
            ::unlink(source.constData());
            return synced() ? MoveResult::Moved : MoveResult::Failed;
        }
        if (errno == EEXIST)
            return MoveResult::Taken;
    }
    if (error)
        *error = systemError();
    return MoveResult::Failed;
}

} // namespace orvin::platform
