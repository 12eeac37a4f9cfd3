#include "strong/ChunkPipeline.h"

#include "platform/SecureWipe.h"

namespace orvin::strong {

ChunkPipeline::ChunkPipeline(const StreamIo& io, qint64 pieceSize)
    : io_(io)
    , reader_([this, pieceSize] { readAll(pieceSize); })
    , writer_([this] { writeAll(); })
{
}

ChunkPipeline::~ChunkPipeline()
{
    input_.close();
    output_.close();
    reader_.join();
    if (writer_.joinable())
        writer_.join();
    while (auto piece = input_.pop())
        secure::wipe(piece->bytes);
}

void ChunkPipeline::readAll(qint64 pieceSize)
{
    for (;;) {
        Piece piece{QByteArray(pieceSize, Qt::Uninitialized)};
        qint64 filled = 0;
        while (filled < pieceSize) {
            const qint64 got = io_.read(piece.bytes.data() + filled, pieceSize - filled);
            if (got < 0)
                piece.failed = true;
            if (got <= 0)
                break;
            filled += got;
        }
        piece.bytes.truncate(filled);
        const bool last = piece.failed || filled < pieceSize;
        if (!input_.push(std::move(piece)) || last)
            break;
    }
    input_.close();
}

void ChunkPipeline::writeAll()
{
    while (auto bytes = output_.pop()) {
        if (!writeFailed_ && !io_.write(bytes->constData(), bytes->size()))
            writeFailed_ = true;
        secure::wipe(*bytes);
    }
}

bool ChunkPipeline::write(QByteArray bytes)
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
