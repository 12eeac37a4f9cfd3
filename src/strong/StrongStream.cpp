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

void push(State& state, unsigned char* sealed, const unsigned char* plain, qsizetype size, unsigned char tag,
    const QByteArray& ad)
{
    crypto_secretstream_xchacha20poly1305_push(&state, sealed, nullptr, plain, size_t(size),
        ad.isEmpty() ? nullptr : bytes(ad), size_t(ad.size()), tag);
}

// Authenticates `sealed` and writes its plain bytes; false when it does not authenticate.
bool pull(State& state, unsigned char* plain, const unsigned char* sealed, qsizetype size, unsigned char& tag,
    const QByteArray& ad)
{
    return size >= kTagSize
        && crypto_secretstream_xchacha20poly1305_pull(&state, plain, nullptr, &tag, sealed, size_t(size),
               ad.isEmpty() ? nullptr : bytes(ad), size_t(ad.size()))
        == 0;
}

QByteArray sealRecord(State& state, const QByteArray& plain, const QByteArray& ad)
{
    QByteArray sealed(plain.size() + kTagSize, Qt::Uninitialized);
    push(state, bytes(sealed), bytes(plain), plain.size(), kMessage, ad);
    return sealed;
}

// The plain bytes of one record, or nothing when it does not authenticate.
std::optional<QByteArray> openRecord(
    State& state, const QByteArray& sealed, unsigned char& tag, const QByteArray& ad)
{
    QByteArray plain(std::max(sealed.size() - kTagSize, qsizetype(0)), Qt::Uninitialized);
    if (!pull(state, bytes(plain), bytes(sealed), sealed.size(), tag, ad))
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
    ChunkPipeline pipeline(io, kChunkSize, kChunkSize + kTagSize);
    quint64 done = 0;
    for (;;) {
        auto piece = pipeline.next();
        if (!piece || piece->failed)
            return StreamResult::ReadFailed;
        const qsizetype size = piece->bytes.size();
        done += quint64(size);
        const bool last = done == metadata.size;
        if (done > metadata.size || (!last && size < kChunkSize))
            return StreamResult::Changed;
        ChunkBuffer sealed = pipeline.outputBuffer();
        sealed.resize(size + kTagSize);
        push(state, sealed.bytes(), piece->bytes.bytes(), size, last ? kFinal : kMessage, {});
        pipeline.recycle(std::move(piece->bytes));
        if (!pipeline.write(std::move(sealed)))
            return StreamResult::WriteFailed;
        if (last) {
            const auto after = pipeline.next();
            if (after && (after->failed || after->bytes.size() > 0))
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
    ChunkPipeline pipeline(io, kChunkSize + kTagSize, kChunkSize);
    quint64 done = 0;
    bool final = false;
    for (;;) {
        auto piece = pipeline.next();
        if (piece && piece->failed)
            return StreamResult::ReadFailed;
        if (!piece || piece->bytes.size() == 0)
            break;
        if (final)
            return StreamResult::Refused;
        const qsizetype size = piece->bytes.size();
        ChunkBuffer plain = pipeline.outputBuffer();
        plain.resize(size - kTagSize);
        unsigned char tag = 0;
        if (!pull(state, plain.bytes(), piece->bytes.bytes(), size, tag, {})
            || (tag != kFinal && (tag != kMessage || size != kChunkSize + kTagSize)))
            return StreamResult::Refused;
        pipeline.recycle(std::move(piece->bytes));
        final = tag == kFinal;
        done += quint64(plain.size());
        if (done > metadata.size)
            return StreamResult::Refused;
        if (!pipeline.write(std::move(plain)))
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
    const QByteArray sealedMetadata = sealRecord(stream.state, plainMetadata, head + length);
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
