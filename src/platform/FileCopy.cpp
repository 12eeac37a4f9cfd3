/*
 * Copies a file block by block into an AtomicFile, and uses that copy for moves across file
 * systems. copyInto and copyKeepingAttributes open the source unbuffered, by its name's bytes when
 * needed, and share copyOpenFile's read-write loop. copyKeepingAttributes also takes the source's
 * mode and modification time from the open descriptor and gives them to the output after its last
 * byte. moveReplacing tries a plain rename first, and falls back to copy, commit and then removal
 * of the source only when the rename reports EXDEV.
 */
#include "platform/FileCopy.h"

#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/NativeName.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace orvin {
namespace {

// Each read asks for 1 MiB, which sets how often betweenBlocks runs: a 3.5 MiB file gives four
// writes, four calls and a final zero-length read.
constexpr qint64 kCopyBlock = qint64(1) << 20;

// Stores the reason only when the caller asked for one, and always returns false, so a caller can
// end with `return failWith(...)`.
bool failWith(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// The source must already be open, while the output is opened here. A short read is simply written
// as it is, and the loop ends only when read returns 0.
bool copyOpenFile(
    QFile& source, AtomicFile& output, QString* error, const std::function<void()>& betweenBlocks)
{
    if (!output.open())
        return failWith(error, output.errorString());
    // Left unfilled, because only the first `read` bytes of it are ever written out.
    QByteArray block(kCopyBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(block.data(), block.size());
        if (read < 0)
            return failWith(error, source.errorString());
        if (read == 0)
            return true;
        if (!output.write(block.constData(), read))
            return failWith(error, output.errorString());
        // Runs only after a block was written, never after the end-of-file read.
        if (betweenBlocks)
            betweenBlocks();
    }
}

} // namespace

bool copyInto(
    const QString& from, AtomicFile& output, QString* error, const std::function<void()>& betweenBlocks)
{
    QFile source(from);
    if (!platform::openFile(source, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return failWith(error, source.errorString());
    return copyOpenFile(source, output, error, betweenBlocks);
}

bool copyKeepingAttributes(
    const QString& from, AtomicFile& output, QString* error, const std::function<void()>& betweenBlocks)
{
    QFile source(from);
    if (!platform::openFile(source, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return failWith(error, source.errorString());
    // The attributes of the file being read, not of whatever its name points to later.
    struct stat info { };
    // fstat on the descriptor opened above, so the mode and time belong to the bytes being copied.
    if (::fstat(source.handle(), &info) != 0)
        return failWith(error, systemError());
    if (!copyOpenFile(source, output, error, betweenBlocks))
        return false;
    output.keepMode(info.st_mode);
    // Set after the last write, which would change it again.
    if (!output.setModifiedTime(info.st_mtim))
        return failWith(error, output.errorString());
    return true;
}

namespace platform {

bool moveReplacing(
    const QString& from, const QString& to, QString* error, const std::function<void()>& betweenBlocks)
{
    // On one file system the rename replaces the target in one step, and syncing its folder makes
    // the new name last.
    if (std::rename(platform::nativePath(from).constData(), platform::nativePath(to).constData()) == 0) {
        if (!syncParentFolder(to))
            return failWith(error, QStringLiteral("Could not sync the folder of %1").arg(to));
        return true;
    }
    // Any error other than EXDEV (target on another file system) fails at once, with both files
    // untouched.
    if (errno != EXDEV)
        return failWith(error, QString::fromLocal8Bit(std::strerror(errno)));
    // The source is removed only after the copy has been committed under the target's name.
    AtomicFile target(to);
    if (!copyKeepingAttributes(from, target, error, betweenBlocks))
        return false;
    if (!target.commit())
        return failWith(error, target.errorString());
    return platform::removeFile(from, error);
}

} // namespace platform
} // namespace orvin
