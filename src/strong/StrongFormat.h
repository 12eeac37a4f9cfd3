#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

class QIODevice;

// The strong format: a header in the clear, then an authenticated stream. Its layout is
// documented in docs/strong-format.md; every number is little-endian.
namespace orvin::strong {

// The extension of strong files.
inline const QString kExtension = QStringLiteral("orv");

inline constexpr char kMagic[8] = {'\x89', 'O', 'R', 'V', 'S', '\r', '\n', '\x1a'};
inline constexpr quint8 kVersion = 1;
inline constexpr quint8 kKdfArgon2id = 1;
inline constexpr qsizetype kSaltSize = 16;
inline constexpr qsizetype kStreamHeaderSize = 24;
inline constexpr qsizetype kHeaderSize = 64;
inline constexpr qsizetype kTagSize = 17; // what the stream adds to every record
inline constexpr qint64 kChunkSize = qint64(1) << 20;
inline constexpr qsizetype kMaxMetadataSize = 8192;

// Which inputs the key was made from. Both together form one key.
enum KeySource : quint8 { kPasswordSource = 1, kKeyFileSource = 2 };

struct KdfParams {
    quint32 opsLimit = 14; // passes over the memory: about 0.25 s here
    quint32 memLimitKiB = 64 * 1024;
    friend bool operator==(const KdfParams&, const KdfParams&) = default;
};

using Salt = std::array<unsigned char, kSaltSize>;

struct Header {
    quint8 keySources = kPasswordSource;
    KdfParams kdf;
    Salt salt{};
    quint32 chunkSize = kChunkSize;
    std::array<unsigned char, kStreamHeaderSize> streamHeader{};
};

QByteArray encodeHeader(const Header& header);
// Nothing when the bytes are not a header this version can read. Its cost is looked at apart.
std::optional<Header> decodeHeader(const QByteArray& bytes);

// Whether a reader spends what the cost asks: a crafted header must not stall or exhaust the
// machine before anything in the file is authenticated. The limits are a small multiple of
// what the writer uses.
bool withinReaderLimits(const KdfParams& kdf);

// What the stream's first record holds: the protected file's own name, date and size.
struct Metadata {
    QString fileName;
    qint64 modifiedSeconds = 0;
    quint32 modifiedNanoseconds = 0;
    quint64 size = 0;
    friend bool operator==(const Metadata&, const Metadata&) = default;
};

QByteArray encodeMetadata(const Metadata& metadata);
std::optional<Metadata> decodeMetadata(const QByteArray& bytes);

// Whether the bytes start with the magic.
bool hasMagic(const QByteArray& start);

} // namespace orvin::strong
