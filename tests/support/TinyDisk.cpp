/*
 * Mounts a tmpfs of the given size over a temporary folder, but only when running as root, and
 * unmounts it on destruction. fill() writes a ballast file until free space drops to the asked
 * limit.
 */
#include "support/TinyDisk.h"

#include <QByteArray>
#include <QFile>
#include <QStorageInfo>

#include <sys/mount.h>
#include <unistd.h>

namespace orvin::test {

TinyDisk::TinyDisk(int kibibytes)
{
    if (::geteuid() != 0 || !dir_.isValid())
        return;
    // 64 kibibytes, for example, gives the mount option "size=64k".
    const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k";
    mounted_
        = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

TinyDisk::~TinyDisk()
{
    // MNT_DETACH lets the unmount go through while files are still open. It runs before dir_ is
    // destroyed, so the folder is no longer a mount point when it is removed.
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

void TinyDisk::fill(qint64 leaveBytes) const
{
    QFile ballast(path() + QStringLiteral("/ballast"));
    if (!ballast.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(512, 'x');
    // Stops once free space is at or below leaveBytes, or when a write comes up short because the
    // disk is full. Unbuffered writes reach the file system before each free-space check.
    while (QStorageInfo(path()).bytesAvailable() > leaveBytes && ballast.write(block) == block.size()) {
        QStorageInfo info(path());
        info.refresh();
    }
}

} // namespace orvin::test
