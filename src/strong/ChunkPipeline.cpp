/*
 * Two threads move bytes between io_ and the caller. The reader fills pieces into the input queue
 * until a read comes short or fails. The writer writes each handed-over buffer in order, then
 * keeps it as an output spare, so buffers are reused rather than allocated for each piece.
 */
#include "strong/ChunkPipeline.h"

namespace orvin::strong {
namespace {

ChunkBuffer spareOrNew(BoundedQueue<ChunkBuffer>& spares, qsizetype size)
{
    auto spare = spares.tryPop();
    ChunkBuffer buffer = spare ? std::move(*spare) : ChunkBuffer(size);
    // A reused buffer keeps the size it was left at, often shorter, so it is sized again.
    buffer.resize(size);
    return buffer;
}

} // namespace

ChunkPipeline::ChunkPipeline(const StreamIo& io, qsizetype pieceSize, qsizetype outputSize)
    : io_(io)
    , outputSize_(outputSize)
    , reader_([this, pieceSize] { readAll(pieceSize); })
    , writer_([this] { writeAll(); })
{
}

ChunkPipeline::~ChunkPipeline()
{
    input_.close();
    output_.close();
    reader_.join();
    // finish() may already have joined the writer.
    if (writer_.joinable())
        writer_.join();
}

void ChunkPipeline::readAll(qsizetype pieceSize)
{
    for (;;) {
        Piece piece{spareOrNew(spareInput_, pieceSize)};
        qsizetype filled = 0;
        while (filled < pieceSize) {
            const qint64 got = io_.read(piece.bytes.data() + filled, pieceSize - filled);
            if (got < 0)
                piece.failed = true;
            if (got <= 0)
                break;
            filled += qsizetype(got);
        }
        piece.bytes.resize(filled);
        // A full piece is followed by another read, so input whose length is a multiple of
        // pieceSize ends with an empty piece.
        const bool last = piece.failed || filled < pieceSize;
        if (!input_.push(std::move(piece)) || last)
            break;
    }
    input_.close();
}

void ChunkPipeline::writeAll()
{
    while (auto bytes = output_.pop()) {
        // After a failed write, buffers are still taken and returned as spares; they are just no
        // longer written.
        if (!writeFailed_ && !io_.write(bytes->data(), bytes->size()))
            writeFailed_ = true;
        spareOutput_.push(std::move(*bytes));
    }
}

ChunkBuffer ChunkPipeline::outputBuffer()
{
    return spareOrNew(spareOutput_, outputSize_);
}

bool ChunkPipeline::write(ChunkBuffer bytes)
{
    return !writeFailed_ && output_.push(std::move(bytes));
}

bool ChunkPipeline::finish()
{
    output_.close();
    writer_.join();
    return !writeFailed_;
}

} // namespace orvin::strong
