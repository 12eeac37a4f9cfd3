#include "platform/FileMove.h"

#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orvin::platform {
namespace {

MoveResult copyAcross(const QString& from, const QString& to, QString* error)
{
    QFile source(from);
    AtomicFile target(to);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !target.open()) {
        if (error)
            *error = source.isOpen() ? target.errorString() : source.errorString();
        return MoveResult::Failed;
    }
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = source.read(block.data(), block.size());
        if (got < 0 || (got > 0 && !target.write(block.constData(), got))) {
            if (error)
                *error = got < 0 ? source.errorString() : target.errorString();
            return MoveResult::Failed;
        }
        if (got == 0)
            break;
    }
    // The name was free a moment ago; the atomic commit would replace a file that
    // appeared since, so check once more as late as possible.
    if (QFileInfo::exists(to))
        return MoveResult::Taken;
    if (!target.commit()) {
        if (error)
            *error = target.errorString();
        return MoveResult::Failed;
    }
    QFile::remove(from);
    return MoveResult::Moved;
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
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return MoveResult::Failed;
}

} // namespace orvin::platform
