#pragma once

#include <QtGlobal>

#include <memory>

namespace orvin::strong {

// Room for one chunk, wiped when the buffer is destroyed or replaced. A stream's chunks pass
// between the reading, sealing and writing threads in a few of these, used again and again,
// so that a long file costs no allocation, page fault or wipe per chunk.
class ChunkBuffer {
public:
    explicit ChunkBuffer(qsizetype capacity);
    ~ChunkBuffer();
    ChunkBuffer(ChunkBuffer&& other) noexcept;
    ChunkBuffer& operator=(ChunkBuffer&& other) noexcept;
    ChunkBuffer(const ChunkBuffer&) = delete;
    ChunkBuffer& operator=(const ChunkBuffer&) = delete;

    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    unsigned char* bytes() { return reinterpret_cast<unsigned char*>(bytes_.get()); }
    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(bytes_.get()); }
    qsizetype size() const { return size_; }
    qsizetype capacity() const { return capacity_; }
    // At most the capacity; the bytes kept are not touched.
    void resize(qsizetype size) { size_ = qBound(qsizetype(0), size, capacity_); }

private:
    void wipe();

    std::unique_ptr<char[]> bytes_;
    qsizetype capacity_ = 0;
    qsizetype size_ = 0;
};

} // namespace orvin::strong
