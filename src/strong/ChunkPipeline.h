#pragma once

#include "strong/BoundedQueue.h"
#include "strong/StrongStream.h"

#include <QByteArray>

#include <atomic>
#include <thread>

namespace orvin::strong {

// Reads pieces of a fixed size on one thread and writes finished pieces on another, so that
// reading, the caller's work and writing overlap. A few pieces wait in each direction at
// most, which bounds the memory whatever the file's size.
class ChunkPipeline {
public:
    struct Piece {
        QByteArray bytes;
        bool failed = false; // the read failed
    };

    ChunkPipeline(const StreamIo& io, qint64 pieceSize);
    ~ChunkPipeline();
    ChunkPipeline(const ChunkPipeline&) = delete;
    ChunkPipeline& operator=(const ChunkPipeline&) = delete;

    // The next piece read; a piece shorter than pieceSize is the last one (empty at the end).
    std::optional<Piece> next() { return input_.pop(); }
    // Hands bytes to the writer; false once a write has failed.
    bool write(QByteArray bytes);
    // Waits until everything handed over is written; false when a write failed.
    bool finish();

private:
    void readAll(qint64 pieceSize);
    void writeAll();

    const StreamIo& io_;
    BoundedQueue<Piece> input_{3};
    BoundedQueue<QByteArray> output_{3};
    std::atomic<bool> writeFailed_{false};
    std::thread reader_;
    std::thread writer_;
};

} // namespace orvin::strong
