#include "platform/OpenForWriting.h"

#include "platform/NativeName.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvin::platform {

std::optional<bool> heldOpenForWriting(const QString& path)
{
    const QByteArray name = platform::nativePath(path);
    // Only the file's owner may take a lease (root aside): for anyone else's file the answer
    // is unknown, found without opening it.
    struct stat info = {};
    if (::lstat(name.constData(), &info) != 0 || (::geteuid() != 0 && info.st_uid != ::geteuid()))
        return std::nullopt;
    // A read lease is refused with EAGAIN exactly while a writer has the file open. It is
    // given back at once; should a writer open the file in between, the lease-break notice
    // comes as SIGURG, which is ignored by default, instead of SIGIO, which ends the process.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<bool> held;
    if (::fcntl(fd, F_SETSIG, SIGURG) == 0) {
        if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
            held = false;
            ::fcntl(fd, F_SETLEASE, F_UNLCK);
        } else if (errno == EAGAIN) {
            held = true;
        }
    }
    ::close(fd);
    return held;
}

} // namespace orvin::platform
