#pragma once

#include "strong/BoundedQueue.h"
#include "strong/ChunkBuffer.h"
#include "strong/StrongStream.h"

#include <atomic>
#include <thread>

namespace orvin::strong {

// Reads pieces of a fixed size on one thread and writes finished pieces on another, so that
// reading, the caller's work and writing overlap. A few pieces wait in each direction at
// most, which bounds the memory whatever the file's size, and the buffers go round: a piece
// the caller is done with is read into again, a written one is the caller's next output.
class ChunkPipeline {
public:
    struct Piece {
        ChunkBuffer bytes;
        bool failed = false; // the read failed
    };

    ChunkPipeline(const StreamIo& io, qsizetype pieceSize, qsizetype outputSize);
    ~ChunkPipeline();
    ChunkPipeline(const ChunkPipeline&) = delete;
    ChunkPipeline& operator=(const ChunkPipeline&) = delete;

    // The next piece read; a piece shorter than pieceSize is the last one (empty at the end).
    std::optional<Piece> next() { return input_.pop(); }
    // Gives a piece from next() back to be read into again.
    void recycle(ChunkBuffer buffer) { spareInput_.push(std::move(buffer)); }
    // Room for the next output: a buffer the writer is done with, or a new one.
    ChunkBuffer outputBuffer();
    // Hands bytes to the writer; false once a write has failed.
    bool write(ChunkBuffer bytes);
    // Waits until everything handed over is written; false when a write failed.
    bool finish();

    // How many buffers of each kind the caller may hold at once (taken and not handed back).
    static constexpr std::size_t kMostHeldByCaller = 10;

private:
    void readAll(qsizetype pieceSize);
    void writeAll();

    static constexpr std::size_t kQueued = 3;
    // Every buffer there can be (in a queue, with a thread or with the caller), so that handing
    // one back never waits.
    static constexpr std::size_t kSpares = kQueued + 1 + kMostHeldByCaller;

    const StreamIo& io_;
    const qsizetype outputSize_;
    BoundedQueue<Piece> input_{kQueued};
    BoundedQueue<ChunkBuffer> output_{kQueued};
    BoundedQueue<ChunkBuffer> spareInput_{kSpares};
    BoundedQueue<ChunkBuffer> spareOutput_{kSpares};
    std::atomic<bool> writeFailed_{false};
    std::thread reader_;
    std::thread writer_;
};

} // namespace orvin::strong
