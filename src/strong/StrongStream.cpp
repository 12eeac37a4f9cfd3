#include "strong/StrongStream.h"

#include "platform/SecureWipe.h"
#include "strong/ChunkCipher.h"
#include "strong/ChunkPipeline.h"
#include "strong/RecordOpener.h"

#include <QtEndian>

#include <thread>

namespace orvin::strong {
namespace {

constexpr unsigned char kMessage = ChunkCipher::kMessage;
constexpr unsigned char kFinal = ChunkCipher::kFinal;
static_assert(kTagSize == ChunkCipher::kOverhead);
static_assert(kStreamHeaderSize == crypto_secretstream_xchacha20poly1305_HEADERBYTES);

const unsigned char* bytes(const QByteArray& array)
{
    return reinterpret_cast<const unsigned char*>(array.constData());
}

unsigned char* bytes(QByteArray& array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}

QByteArray sealRecord(ChunkCipher& cipher, const QByteArray& plain, const QByteArray& ad)
{
    QByteArray sealed(plain.size() + kTagSize, Qt::Uninitialized);
    cipher.push(bytes(sealed), bytes(plain), plain.size(), kMessage, bytes(ad), ad.size());
    return sealed;
}

// The plain bytes of one record, or nothing when it does not authenticate.
std::optional<QByteArray> openRecord(
    ChunkCipher& cipher, const QByteArray& sealed, unsigned char& tag, const QByteArray& ad)
{
    QByteArray plain(std::max(sealed.size() - kTagSize, qsizetype(0)), Qt::Uninitialized);
    if (!cipher.pull(bytes(plain), bytes(sealed), sealed.size(), tag, bytes(ad), ad.size()))
        return std::nullopt;
    return plain;
}

QByteArray lengthField(qsizetype length)
{
    QByteArray field(4, '\0');
    qToLittleEndian(quint32(length), field.data());
    return field;
}

// Reads exactly `size` bytes on the caller's thread; nothing when the source ends first.
std::optional<QByteArray> readExactly(const StreamIo& io, qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < size) {
        const qint64 got = io.read(data.data() + filled, size - filled);
        if (got <= 0)
            return std::nullopt;
        filled += got;
    }
    return data;
}

// Full chunks are MESSAGE records; the FINAL record is always shorter than a chunk, empty
// when the content ends on a chunk's edge.
StreamResult sealContent(ChunkCipher& cipher, const Metadata& metadata, const StreamIo& io)
{
    ChunkPipeline pipeline(io, kChunkSize, kChunkSize + kTagSize);
    quint64 done = 0;
    for (;;) {
        auto piece = pipeline.next();
        if (!piece || piece->failed)
            return StreamResult::ReadFailed;
        const qsizetype size = piece->bytes.size();
        done += quint64(size);
        const bool last = size < kChunkSize;
        if (done > metadata.size || (last && done != metadata.size))
            return StreamResult::Changed;
        ChunkBuffer sealed = pipeline.outputBuffer();
        sealed.resize(size + kTagSize);
        cipher.push(sealed.bytes(), piece->bytes.bytes(), size, last ? kFinal : kMessage);
        pipeline.recycle(std::move(piece->bytes));
        if (!pipeline.write(std::move(sealed)))
            return StreamResult::WriteFailed;
        if (last)
            break;
        if (!io.between(done))
            return StreamResult::Stopped;
    }
    if (!pipeline.finish())
        return StreamResult::WriteFailed;
    io.between(done);
    return StreamResult::Done;
}

// Every MESSAGE record is a full chunk. A FINAL record is shorter, or a full chunk in files
// written before the empty FINAL record was used for content that ends on a chunk's edge.
// Records are opened on every core; they are judged and written in their order, so that the
// first one refused ends the stream as it would one record at a time, and a read that failed
// counts only once every record before it is judged.
StreamResult openContent(ChunkCipher& cipher, const Metadata& metadata, const StreamIo& io)
{
    static_assert(RecordOpener::inFlight(RecordOpener::kMaxThreads) + 1 <= ChunkPipeline::kMostHeldByCaller);
    ChunkPipeline pipeline(io, kChunkSize + kTagSize, kChunkSize);
    RecordOpener opener(cipher);
    bool readFailed = false;
    bool readAll = false;
    quint64 done = 0;
    bool final = false;
    for (;;) {
        while (!readAll && opener.hasRoom()) {
            auto piece = pipeline.next();
            readFailed = piece && piece->failed;
            readAll = readFailed || !piece || piece->bytes.size() == 0;
            if (!readAll)
                opener.submit(std::move(piece->bytes), pipeline.outputBuffer());
        }
        auto record = opener.next();
        if (!record)
            break;
        if (final)
            return StreamResult::Refused;
        const qsizetype size = record->sealed.size();
        const unsigned char tag = record->tag;
        if (!record->authentic || (tag != kFinal && (tag != kMessage || size != kChunkSize + kTagSize)))
            return StreamResult::Refused;
        pipeline.recycle(std::move(record->sealed));
        final = tag == kFinal;
        done += quint64(record->plain.size());
        if (done > metadata.size)
            return StreamResult::Refused;
        if (!pipeline.write(std::move(record->plain)))
            return StreamResult::WriteFailed;
        if (!io.between(done))
            return StreamResult::Stopped;
    }
    if (readFailed)
        return StreamResult::ReadFailed;
    if (!final || done != metadata.size)
        return StreamResult::Refused;
    return pipeline.finish() ? StreamResult::Done : StreamResult::WriteFailed;
}

} // namespace

StreamResult seal(const SecretKey& key, Header header, const Metadata& metadata, const StreamIo& io)
{
    ChunkCipher cipher = ChunkCipher::forSealing(key, header.streamHeader.data());
    if (std::thread::hardware_concurrency() > 1)
        cipher.sealOnTwoCores();
    const QByteArray head = encodeHeader(header);
    QByteArray plainMetadata = encodeMetadata(metadata);
    const QByteArray length = lengthField(plainMetadata.size() + kTagSize);
    const QByteArray sealedMetadata = sealRecord(cipher, plainMetadata, head + length);
    secure::wipe(plainMetadata);
    if (!io.write(head.constData(), head.size()) || !io.write(length.constData(), length.size())
        || !io.write(sealedMetadata.constData(), sealedMetadata.size()))
        return StreamResult::WriteFailed;
    return sealContent(cipher, metadata, io);
}

std::optional<Header> readHeader(const StreamIo& io)
{
    const auto head = readExactly(io, kHeaderSize);
    return head ? decodeHeader(*head) : std::nullopt;
}

StreamResult open(const SecretKey& key, const Header& header, const StreamIo& io, Metadata& metadata)
{
    auto cipher = ChunkCipher::forOpening(key, header.streamHeader.data());
    if (!cipher)
        return StreamResult::Refused;
    const auto length = readExactly(io, 4);
    if (!length)
        return StreamResult::Refused;
    const quint32 sealedSize = qFromLittleEndian<quint32>(length->constData());
    if (sealedSize < kTagSize || sealedSize > kMaxMetadataSize + kTagSize)
        return StreamResult::Refused;
    const auto sealed = readExactly(io, qsizetype(sealedSize));
    unsigned char tag = 0;
    auto plain = sealed ? openRecord(*cipher, *sealed, tag, encodeHeader(header) + *length) : std::nullopt;
    const auto decoded = plain && tag == kMessage ? decodeMetadata(*plain) : std::nullopt;
    if (plain)
        secure::wipe(*plain);
    if (!decoded)
        return StreamResult::Refused;
    metadata = *decoded;
    return openContent(*cipher, metadata, io);
}

} // namespace orvin::strong
