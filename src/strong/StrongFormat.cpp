/*
 * Turns the strong header and the metadata record into bytes and back, and checks the cost a
 * header asks. Encoding writes fixed fields in order, with numbers little-endian through putU32
 * and putU64. Decoding reads the same order through Reader, which turns any short read into one
 * failure checked at the end, then refuses any field this version does not know.
 * withinReaderLimits is kept apart from decodeHeader, so a header can parse and still be refused
 * for its cost.
 */
#include "strong/StrongFormat.h"

#include "platform/NativeName.h"

#include <QtEndian>

#include <cstring>

namespace orvin::strong {
namespace {

// The most a file may ask of a reader: 256 MiB of memory, 256 passes, and four times the
// work the writer does (passes times memory), so that a crafted header costs at most about a
// second or two before anything is authenticated.
constexpr quint32 kMaxOpsLimit = 256;
constexpr quint32 kMaxMemLimitKiB = 256 * 1024;
// The product bound binds before the per-field ones. With the default 14 passes of 65536 KiB it is
// 4 × 14 × 65536 = 3670016 KiB, so 56 passes at 64 MiB pass and 57 do not, though 256 passes and
// 256 MiB would each pass alone.
constexpr quint64 kMaxWorkKiB = 4 * quint64(KdfParams{}.opsLimit) * KdfParams{}.memLimitKiB;
// What Argon2id itself needs.
constexpr quint32 kMinMemLimitKiB = 8;
constexpr qsizetype kMaxNameBytes = 4096;

void putU32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void putU64(QByteArray& out, quint64 value)
{
    char bytes[8];
    qToLittleEndian(value, bytes);
    out.append(bytes, 8);
}

// Reads fixed fields front to back; any read past the end marks the whole parse failed.
class Reader {
public:
    explicit Reader(const QByteArray& bytes)
        : bytes_(bytes)
    {
    }
    bool take(void* out, qsizetype size)
    {
        // Comparing against what is left, rather than adding to at_, cannot overflow. Once failed,
        // every later take fails too and copies nothing.
        if (failed_ || size > bytes_.size() - at_)
            return !(failed_ = true);
        std::memcpy(out, bytes_.constData() + at_, static_cast<size_t>(size));
        at_ += size;
        return true;
    }
    template <class T> T number()
    {
        // Zeroed first, so a failed read yields 0 and the caller need only look at failed() or
        // atEnd() once.
        unsigned char raw[sizeof(T)] = {};
        take(raw, sizeof(T));
        return qFromLittleEndian<T>(raw);
    }
    bool atEnd() const { return !failed_ && at_ == bytes_.size(); }
    bool failed() const { return failed_; }

private:
    const QByteArray& bytes_;
    qsizetype at_ = 0;
    bool failed_ = false;
};

} // namespace

QByteArray encodeHeader(const Header& header)
{
    QByteArray out(kMagic, sizeof kMagic);
    out.append(char(kVersion));
    out.append(char(kKdfArgon2id));
    out.append(char(header.keySources));
    out.append('\0');
    putU32(out, header.kdf.opsLimit);
    putU32(out, header.kdf.memLimitKiB);
    out.append(reinterpret_cast<const char*>(header.salt.data()), kSaltSize);
    putU32(out, header.chunkSize);
    out.append(reinterpret_cast<const char*>(header.streamHeader.data()), kStreamHeaderSize);
    return out;
}

std::optional<Header> decodeHeader(const QByteArray& bytes)
{
    // The fields add up to the 64 bytes exactly (8 magic, 4 single bytes, 8 cost, 16 salt, 4 chunk
    // size, 24 stream header), so atEnd below holds for any buffer of that size.
    if (bytes.size() != kHeaderSize || !hasMagic(bytes))
        return std::nullopt;
    Reader reader(bytes);
    char magic[sizeof kMagic];
    reader.take(magic, sizeof magic);
    Header header;
    const auto version = reader.number<quint8>();
    const auto kdf = reader.number<quint8>();
    header.keySources = reader.number<quint8>();
    const auto reserved = reader.number<quint8>();
    header.kdf.opsLimit = reader.number<quint32>();
    header.kdf.memLimitKiB = reader.number<quint32>();
    reader.take(header.salt.data(), kSaltSize);
    header.chunkSize = reader.number<quint32>();
    reader.take(header.streamHeader.data(), kStreamHeaderSize);
    // Sources 1, 2 or 3 mean a password, a key file or both; 0 names no input and is refused.
    const bool sources
        = header.keySources >= kPasswordSource && header.keySources <= (kPasswordSource | kKeyFileSource);
    if (!reader.atEnd() || version != kVersion || kdf != kKdfArgon2id || reserved != 0 || !sources
        || header.kdf.opsLimit < 1 || header.kdf.memLimitKiB < kMinMemLimitKiB
        || header.chunkSize != kChunkSize)
        return std::nullopt;
    return header;
}

bool withinReaderLimits(const KdfParams& kdf)
{
    // The product is taken in 64 bits, since two 32-bit limits multiplied can overflow 32.
    return kdf.opsLimit <= kMaxOpsLimit && kdf.memLimitKiB <= kMaxMemLimitKiB
        && quint64(kdf.opsLimit) * kdf.memLimitKiB <= kMaxWorkKiB;
}

QByteArray encodeMetadata(const Metadata& metadata)
{
    const QByteArray name = platform::nativePath(metadata.fileName).left(kMaxNameBytes);
    QByteArray out;
    putU32(out, quint32(name.size()));
    out.append(name);
    putU64(out, quint64(metadata.modifiedSeconds));
    putU32(out, metadata.modifiedNanoseconds);
    putU64(out, metadata.size);
    return out;
}

std::optional<Metadata> decodeMetadata(const QByteArray& bytes)
{
    Reader reader(bytes);
    const auto nameSize = reader.number<quint32>();
    // The length is checked before the buffer is made, so a crafted length cannot ask for more
    // than 4096 bytes.
    if (reader.failed() || nameSize > kMaxNameBytes)
        return std::nullopt;
    QByteArray name(qsizetype(nameSize), Qt::Uninitialized);
    reader.take(name.data(), name.size());
    Metadata metadata;
    metadata.fileName = platform::nameFromNative(name);
    metadata.modifiedSeconds = qint64(reader.number<quint64>());
    metadata.modifiedNanoseconds = reader.number<quint32>();
    metadata.size = reader.number<quint64>();
    // Trailing bytes, or a nanosecond count of a second or more, make the record unreadable.
    if (!reader.atEnd() || metadata.modifiedNanoseconds >= 1000000000u)
        return std::nullopt;
    return metadata;
}

bool hasMagic(const QByteArray& start)
{
    return start.size() >= qsizetype(sizeof kMagic)
        && std::memcmp(start.constData(), kMagic, sizeof kMagic) == 0;
}

} // namespace orvin::strong
