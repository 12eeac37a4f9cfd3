/*
 * Takes an exclusive flock on a lock file in the constructor and drops it by closing the
 * descriptor in the destructor.
 */
#include "platform/FileLock.h"

#include "platform/NativeName.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace orvin::platform {

FileLock::FileLock(const QString& lockPath)
{
    const int fd
        = ::open(platform::nativePath(lockPath).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // flock waits for other holders, and a signal during the wait gives EINTR, so the call is
    // repeated instead of going on without the lock.
    int result = 0;
    do
        result = ::flock(fd, LOCK_EX);
    while (result != 0 && errno == EINTR);
    // On failure fd_ stays -1, so locked() reports false.
    if (result != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

FileLock::~FileLock()
{
    if (fd_ >= 0)
        ::close(fd_); // closing the last descriptor releases the lock
}

} // namespace orvin::platform
