#include "strong/StrongStream.h"

#include "platform/SecureWipe.h"
#include "strong/ChunkPipeline.h"

#include <QtEndian>

#include <sodium.h>

namespace orvin::strong {
namespace {

using State = crypto_secretstream_xchacha20poly1305_state;
constexpr unsigned char kMessage = crypto_secretstream_xchacha20poly1305_TAG_MESSAGE;
constexpr unsigned char kFinal = crypto_secretstream_xchacha20poly1305_TAG_FINAL;
static_assert(kTagSize == crypto_secretstream_xchacha20poly1305_ABYTES);
static_assert(kStreamHeaderSize == crypto_secretstream_xchacha20poly1305_HEADERBYTES);

// The stream state holds the key; it is wiped however the run ends.
struct StreamState {
    State state;
    ~StreamState() { secure::wipe(&state, sizeof state); }
};

const unsigned char* bytes(const QByteArray& array)
{
    return reinterpret_cast<const unsigned char*>(array.constData());
}

unsigned char* bytes(QByteArray& array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}

QByteArray sealRecord(State& state, const QByteArray& plain, unsigned char tag, const QByteArray& ad = {})
{
    QByteArray sealed(plain.size() + kTagSize, Qt::Uninitialized);
    crypto_secretstream_xchacha20poly1305_push(&state, bytes(sealed), nullptr, bytes(plain),
        size_t(plain.size()), ad.isEmpty() ? nullptr : bytes(ad), size_t(ad.size()), tag);
    return sealed;
}

// The plain bytes of one record, or nothing when it does not authenticate.
std::optional<QByteArray> openRecord(
    State& state, const QByteArray& sealed, unsigned char& tag, const QByteArray& ad = {})
{
    if (sealed.size() < kTagSize)
        return std::nullopt;
    QByteArray plain(sealed.size() - kTagSize, Qt::Uninitialized);
    if (crypto_secretstream_xchacha20poly1305_pull(&state, bytes(plain), nullptr, &tag, bytes(sealed),
            size_t(sealed.size()), ad.isEmpty() ? nullptr : bytes(ad), size_t(ad.size()))
        != 0)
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

StreamResult sealContent(State& state, const Metadata& metadata, const StreamIo& io)
{
    ChunkPipeline pipeline(io, kChunkSize);
    quint64 done = 0;
    for (;;) {
        auto piece = pipeline.next();
        if (!piece || piece->failed)
            return StreamResult::ReadFailed;
        done += quint64(piece->bytes.size());
        const bool last = done == metadata.size;
        if (done > metadata.size || (!last && piece->bytes.size() < kChunkSize))
            return StreamResult::Changed;
        const bool written = pipeline.write(sealRecord(state, piece->bytes, last ? kFinal : kMessage));
        secure::wipe(piece->bytes);
        if (!written)
            return StreamResult::WriteFailed;
        if (last) {
            const auto after = pipeline.next();
            if (after && (after->failed || !after->bytes.isEmpty()))
                return after->failed ? StreamResult::ReadFailed : StreamResult::Changed;
            break;
        }
        if (!io.between(done))
            return StreamResult::Stopped;
    }
    if (!pipeline.finish())
        return StreamResult::WriteFailed;
    io.between(done);
    return StreamResult::Done;
}

StreamResult openContent(State& state, const Metadata& metadata, const StreamIo& io)
{
    ChunkPipeline pipeline(io, kChunkSize + kTagSize);
    quint64 done = 0;
    bool final = false;
    for (;;) {
        auto piece = pipeline.next();
        if (piece && piece->failed)
            return StreamResult::ReadFailed;
        if (!piece || piece->bytes.isEmpty())
            break;
        if (final)
            return StreamResult::Refused;
        unsigned char tag = 0;
        auto plain = openRecord(state, piece->bytes, tag);
        if (!plain || (tag != kFinal && (tag != kMessage || piece->bytes.size() != kChunkSize + kTagSize)))
            return StreamResult::Refused;
        final = tag == kFinal;
        done += quint64(plain->size());
        if (done > metadata.size)
            return StreamResult::Refused;
        if (!pipeline.write(std::move(*plain)))
            return StreamResult::WriteFailed;
        if (!io.between(done))
            return StreamResult::Stopped;
    }
    if (!final || done != metadata.size)
        return StreamResult::Refused;
    return pipeline.finish() ? StreamResult::Done : StreamResult::WriteFailed;
}

} // namespace

StreamResult seal(const SecretKey& key, Header header, const Metadata& metadata, const StreamIo& io)
{
    StreamState stream;
    crypto_secretstream_xchacha20poly1305_init_push(&stream.state, header.streamHeader.data(), key.data());
    const QByteArray head = encodeHeader(header);
    QByteArray plainMetadata = encodeMetadata(metadata);
    const QByteArray length = lengthField(plainMetadata.size() + kTagSize);
    const QByteArray sealedMetadata = sealRecord(stream.state, plainMetadata, kMessage, head + length);
    secure::wipe(plainMetadata);
    if (!io.write(head.constData(), head.size()) || !io.write(length.constData(), length.size())
        || !io.write(sealedMetadata.constData(), sealedMetadata.size()))
        return StreamResult::WriteFailed;
    return sealContent(stream.state, metadata, io);
}

std::optional<Header> readHeader(const StreamIo& io)
{
    const auto head = readExactly(io, kHeaderSize);
    return head ? decodeHeader(*head) : std::nullopt;
}

StreamResult open(const SecretKey& key, const Header& header, const StreamIo& io, Metadata& metadata)
{
    StreamState stream;
    if (crypto_secretstream_xchacha20poly1305_init_pull(&stream.state, header.streamHeader.data(), key.data())
        != 0)
        return StreamResult::Refused;
    const auto length = readExactly(io, 4);
    if (!length)
        return StreamResult::Refused;
    const quint32 sealedSize = qFromLittleEndian<quint32>(length->constData());
    if (sealedSize < kTagSize || sealedSize > kMaxMetadataSize + kTagSize)
        return StreamResult::Refused;
    const auto sealed = readExactly(io, qsizetype(sealedSize));
    unsigned char tag = 0;
    auto plain
        = sealed ? openRecord(stream.state, *sealed, tag, encodeHeader(header) + *length) : std::nullopt;
    const auto decoded = plain && tag == kMessage ? decodeMetadata(*plain) : std::nullopt;
    if (plain)
        secure::wipe(*plain);
    if (!decoded)
        return StreamResult::Refused;
    metadata = *decoded;
    return openContent(stream.state, metadata, io);
}

} // namespace orvin::strong
