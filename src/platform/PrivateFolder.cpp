#include "platform/PrivateFolder.h"

#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/NativeName.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvin::platform {

QString makePrivateFolder(const QString& path)
{
    if (platform::isFolder(path))
        return {};
    const QString parent = QFileInfo(path).absolutePath();
    if (parent != path) {
        const QString reason = makePrivateFolder(parent);
        if (!reason.isEmpty())
            return reason;
    }
    if (::mkdir(platform::nativePath(path).constData(), 0700) == 0)
        return {};
    const QString reason = systemError();
    return errno == EEXIST && platform::isFolder(path) ? QString() : reason;
}

void makeOwnFolderPrivate(const QString& path)
{
    // Through a descriptor of the folder itself: a link is not followed, and the folder that
    // was looked at is the one changed.
    const int fd
        = ::open(platform::nativePath(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info { };
    if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ::fchmod(fd, info.st_mode & 07777 & ~(S_IRWXG | S_IRWXO));
    ::close(fd);
}

} // namespace orvin::platform
