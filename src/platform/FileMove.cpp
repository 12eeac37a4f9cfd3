#include "platform/FileMove.h"

#include "platform/AtomicFile.h"
#include "platform/FileTimes.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace orvin::platform {
namespace {

// The copy gets the source's modification time before it takes its name: a protected file's
// time is part of its key, so a copy that cannot keep it fails instead.
MoveResult copyAcross(const QString& from, const QString& to, QString* error)
{
    QFile source(from);
    AtomicFile target(to);
    const auto modified = modifiedAt(from);
    auto failWith = [error](const QString& reason) {
        if (error)
            *error = reason;
        return MoveResult::Failed;
    };
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !modified)
        return failWith(source.errorString());
    if (!target.open())
        return failWith(target.errorString());
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = source.read(block.data(), block.size());
        if (got < 0)
            return failWith(source.errorString());
        if (got == 0)
            break;
        if (!target.write(block.constData(), got))
            return failWith(target.errorString());
    }
    if (!target.setModifiedTime(*modified))
        return failWith(target.errorString());
    const MoveResult moved = target.commitNew(to);
    if (moved == MoveResult::Failed)
        return failWith(target.errorString());
    if (moved == MoveResult::Moved)
        QFile::remove(from);
    return moved;
}

} // namespace

MoveResult moveNoReplace(const QString& from, const QString& to, QString* error)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return syncParentFolder(to) ? MoveResult::Moved : MoveResult::Failed;
    if (errno == EEXIST)
        return MoveResult::Taken;
    if (errno == EXDEV)
        return copyAcross(from, to, error);
    // File systems without RENAME_NOREPLACE: a hard link fails on a taken name too.
    if (errno == EINVAL || errno == ENOSYS) {
        if (::link(source.constData(), target.constData()) == 0) {
            ::unlink(source.constData());
            return syncParentFolder(to) ? MoveResult::Moved : MoveResult::Failed;
        }
        if (errno == EEXIST)
            return MoveResult::Taken;
    }
    if (error)
        *error = systemError();
    return MoveResult::Failed;
}

} // namespace orvin::platform
