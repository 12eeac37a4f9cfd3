/*
 * Owns one descriptor: a move hands it over and leaves -1 behind, so only one FileHold ever closes
 * it, either in release or in the destructor.
 */
#include "platform/FileHold.h"

#include <utility>

#include <unistd.h>

namespace orvin::platform {

FileHold::FileHold(int fd)
    : fd_(fd)
{
}

FileHold::~FileHold()
{
    release();
}

FileHold::FileHold(FileHold&& other) noexcept
    : fd_(std::exchange(other.fd_, -1))
{
}

FileHold& FileHold::operator=(FileHold&& other) noexcept
{
    // Without this check, a self-move would close the descriptor and then take the -1 it had just
    // set.
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void FileHold::release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace orvin::platform
