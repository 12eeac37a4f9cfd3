/*
 * Owns one heap array of fixed capacity and wipes all of it, not only the bytes in use, when the
 * buffer is destroyed or assigned over.
 */
#include "strong/ChunkBuffer.h"

#include "platform/SecureWipe.h"

#include <utility>

namespace orvin::strong {

ChunkBuffer::ChunkBuffer(qsizetype capacity)
    : bytes_(new char[std::size_t(capacity)])
    , capacity_(capacity)
    , size_(capacity)
{
}

ChunkBuffer::~ChunkBuffer()
{
    wipe();
}

// The moved-from buffer is left with no array and zero capacity, so its own wipe does nothing.
ChunkBuffer::ChunkBuffer(ChunkBuffer&& other) noexcept
    : bytes_(std::move(other.bytes_))
    , capacity_(std::exchange(other.capacity_, 0))
    , size_(std::exchange(other.size_, 0))
{
}

ChunkBuffer& ChunkBuffer::operator=(ChunkBuffer&& other) noexcept
{
    if (this != &other) {
        wipe();
        bytes_ = std::move(other.bytes_);
        capacity_ = std::exchange(other.capacity_, 0);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void ChunkBuffer::wipe()
{
    if (bytes_)
        secure::wipe(bytes_.get(), std::size_t(capacity_));
}

} // namespace orvin::strong
