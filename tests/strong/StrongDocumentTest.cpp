// A reader of `.orv` files written from docs/strong-format.md with libsodium alone, as someone
// without this program would write one. It shares no code with the program's reader, so the
// files the writer makes are held to the document, not to the program's own reading of it.
#include "strong/MemoryStream.h"
#include "strong/StrongKey.h"
#include "strong/StrongStream.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <sodium.h>

#include <optional>

namespace orvin::strong {
namespace {

const unsigned char* u8(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

unsigned char* u8(QByteArray& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

// What the document says, in its own numbers.
constexpr qsizetype kDocChunk = 1048576;
// libsodium secretstream's per-record overhead: one encrypted tag byte plus a 16-byte MAC.
constexpr qsizetype kDocAbytes = 17;
// The metadata record may hold at most 8192 plain bytes plus its overhead.
constexpr quint32 kDocMaxSealedMetadata = 8192 + 17;
constexpr quint32 kDocMaxName = 4096;

struct DocFile {
    QString name;
    qint64 seconds = 0;
    quint32 nanoseconds = 0;
    QByteArray content;
};

// The stream key by the document: the secret is BLAKE2b-256 of the password's UTF-8 bytes,
// keyed with the key file's digest when there is one; Argon2id v1.3 with one lane stretches it.
std::optional<QByteArray> docKey(
    const QByteArray& header, const QByteArray& password, const std::optional<QByteArray>& keyFile)
{
    // The digest is passed as a BLAKE2b key only when a key file is given; otherwise the password
    // is hashed unkeyed.
    QByteArray digest(32, '\0');
    if (keyFile)
        crypto_generichash(u8(digest), 32, u8(*keyFile), size_t(keyFile->size()), nullptr, 0);
    QByteArray secret(32, '\0');
    crypto_generichash(u8(secret), 32, u8(password), size_t(password.size()), keyFile ? u8(digest) : nullptr,
        keyFile ? 32 : 0);
    // The header stores Argon2id passes at offset 12, memory in KiB at 16 and the salt from 20.
    // With kdf {1, 8}, this is one pass over 8192 bytes.
    const quint32 passes = qFromLittleEndian<quint32>(header.constData() + 12);
    const quint32 memoryKiB = qFromLittleEndian<quint32>(header.constData() + 16);
    QByteArray key(32, '\0');
    if (crypto_pwhash_argon2id(u8(key), 32, secret.constData(), size_t(secret.size()), u8(header) + 20,
            passes, size_t(memoryKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        return std::nullopt;
    return key;
}

// Opens a whole file by the document; nothing on anything the document does not allow.
std::optional<DocFile> docOpen(
    const QByteArray& file, const QByteArray& password, const std::optional<QByteArray>& keyFile = {})
{
    // 68 is the 64-byte header plus the 4-byte sealed-metadata length. Bytes 8 and 9 must be 1,
    // byte 11 must be 0, and the chunk size stored at offset 36 must match the document's.
    if (file.size() < 68 || !file.startsWith(QByteArray("\x89ORVS\r\n\x1a", 8)) || file[8] != 1
        || file[9] != 1 || file[11] != 0 || qFromLittleEndian<quint32>(file.constData() + 36) != kDocChunk)
        return std::nullopt;
    // A bit mask of key sources: 1 for a password, 2 for a key file, 3 for both. It must equal
    // byte 10.
    const int sources = (password.isEmpty() ? 0 : 1) | (keyFile ? 2 : 0);
    if (file[10] != sources)
        return std::nullopt;
    const QByteArray header = file.left(64);
    const auto key = docKey(header, password, keyFile);
    if (!key)
        return std::nullopt;
    crypto_secretstream_xchacha20poly1305_state state;
    // The 24-byte secretstream header sits at offset 40, ending exactly at 64.
    if (crypto_secretstream_xchacha20poly1305_init_pull(&state, u8(header) + 40, u8(*key)) != 0)
        return std::nullopt;

    const quint32 sealedSize = qFromLittleEndian<quint32>(file.constData() + 64);
    if (sealedSize < kDocAbytes || sealedSize > kDocMaxSealedMetadata
        || file.size() < 68 + qint64(sealedSize))
        return std::nullopt;
    QByteArray metadata(sealedSize - kDocAbytes, '\0');
    unsigned char tag = 0xff;
    // The metadata record is authenticated together with the whole header and its own length
    // field, so changing either is refused.
    const QByteArray ad = file.left(68);
    if (crypto_secretstream_xchacha20poly1305_pull(
            &state, u8(metadata), nullptr, &tag, u8(file) + 68, sealedSize, u8(ad), size_t(ad.size()))
            != 0
        || tag != crypto_secretstream_xchacha20poly1305_TAG_MESSAGE || metadata.size() < 4)
        return std::nullopt;
    // The layout is a 4-byte name length, the UTF-8 name, 8-byte signed seconds, 4-byte
    // nanoseconds and an 8-byte content size. A 7-byte name must make exactly 31 bytes.
    const quint32 nameSize = qFromLittleEndian<quint32>(metadata.constData());
    if (nameSize > kDocMaxName || metadata.size() != qsizetype(4 + nameSize + 8 + 4 + 8))
        return std::nullopt;
    DocFile opened;
    opened.name = QString::fromUtf8(metadata.mid(4, nameSize));
    opened.seconds = qFromLittleEndian<qint64>(metadata.constData() + 4 + nameSize);
    opened.nanoseconds = qFromLittleEndian<quint32>(metadata.constData() + 12 + nameSize);
    const quint64 size = qFromLittleEndian<quint64>(metadata.constData() + 16 + nameSize);
    if (opened.nanoseconds >= 1000000000u)
        return std::nullopt;

    // Content records carry no associated data; every MESSAGE record is a full chunk, the one
    // FINAL record is shorter and the last thing in the file.
    qsizetype at = 68 + sealedSize;
    for (;;) {
        const qsizetype recordSize = std::min<qsizetype>(kDocChunk + kDocAbytes, file.size() - at);
        // Fewer than 17 bytes left means the stream ended without its FINAL record. Empty content
        // therefore still needs one 17-byte FINAL record.
        if (recordSize < kDocAbytes)
            return std::nullopt;
        QByteArray plain(recordSize - kDocAbytes, '\0');
        if (crypto_secretstream_xchacha20poly1305_pull(
                &state, u8(plain), nullptr, &tag, u8(file) + at, size_t(recordSize), nullptr, 0)
            != 0)
            return std::nullopt;
        at += recordSize;
        opened.content += plain;
        if (tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL) {
            // A FINAL record must be shorter than a chunk and end the file, so content of exactly
            // one chunk is a full MESSAGE record followed by an empty FINAL record.
            if (plain.size() == kDocChunk || at != file.size())
                return std::nullopt;
            break;
        }
        if (tag != crypto_secretstream_xchacha20poly1305_TAG_MESSAGE || plain.size() != kDocChunk)
            return std::nullopt;
    }
    // The size in the metadata must match what the records delivered.
    if (quint64(opened.content.size()) != size)
        return std::nullopt;
    return opened;
}

// The content in the old form: the last full chunk sealed FINAL, with no empty record after.
QByteArray sealWithAFullFinalRecord(const QByteArray& content, const QByteArray& password)
{
    Header header;
    header.kdf = {1, 8};
    header.salt.fill(3);
    const Metadata metadata{QStringLiteral("old.bin"), 5, 6, quint64(content.size())};
    const SecretKey key
        = *deriveKey({QString::fromUtf8(password), {}}, kPasswordSource, header.kdf, header.salt);
    crypto_secretstream_xchacha20poly1305_state state;
    // The push state is initialised before encodeHeader, because that call fills
    // header.streamHeader, which the encoded header must carry.
    crypto_secretstream_xchacha20poly1305_init_push(&state, header.streamHeader.data(), key.data());
    QByteArray file = encodeHeader(header);
    const QByteArray plainMetadata = encodeMetadata(metadata);
    QByteArray length(4, '\0');
    // The length counts the sealed metadata, that is, the plain metadata plus its overhead.
    qToLittleEndian(quint32(plainMetadata.size() + kDocAbytes), length.data());
    const QByteArray ad = file + length;
    QByteArray sealed(plainMetadata.size() + kDocAbytes, '\0');
    crypto_secretstream_xchacha20poly1305_push(&state, u8(sealed), nullptr, u8(plainMetadata),
        size_t(plainMetadata.size()), u8(ad), size_t(ad.size()),
        crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
    file += length + sealed;
    // Every record is a full chunk, and the one whose end reaches the content's end is tagged
    // FINAL. For two chunks, the record at 0 is MESSAGE and the record at kDocChunk is FINAL.
    for (qsizetype at = 0; at < content.size(); at += kDocChunk) {
        const bool last = at + kDocChunk >= content.size();
        QByteArray record(kDocChunk + kDocAbytes, '\0');
        crypto_secretstream_xchacha20poly1305_push(&state, u8(record), nullptr, u8(content) + at, kDocChunk,
            nullptr, 0,
            last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL
                 : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
        file += record;
    }
    return file;
}

// The i/977 term shifts the pattern slowly, so content does not repeat every 256 bytes.
QByteArray patterned(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 977) & 0xff);
    return bytes;
}

struct KeyCase {
    const char* name;
    QByteArray password;
    std::optional<QByteArray> keyFile;
};

// The non-ASCII password checks that the document's UTF-8 hashing and the writer agree.
const KeyCase kKeyCases[] = {
    {"Password", "päss wörd", std::nullopt},
    {"KeyFileAlone", {}, QByteArray("a key file of more than thirty-two bytes, any bytes")},
    {"PasswordAndKeyFile", "päss wörd", QByteArray("a key file of more than thirty-two bytes, any bytes")},
};

struct WriterCase {
    qint64 size;
    KeyCase key;
};

// Gives each row a readable description in gtest output.
void PrintTo(const WriterCase& row, std::ostream* os)
{
    *os << row.size << " bytes, " << row.key.name;
}

class WriterFollowsTheDocument : public ::testing::TestWithParam<WriterCase> { };

TEST_P(WriterFollowsTheDocument, AnIndependentReaderOpensWhatItWrites)
{
    const auto& [size, keyCase] = GetParam();
    KeyInput input{QString::fromUtf8(keyCase.password), {}};
    QTemporaryDir dir;
    if (keyCase.keyFile) {
        QFile keyFile(dir.filePath(QStringLiteral("key")));
        ASSERT_TRUE(keyFile.open(QIODevice::WriteOnly));
        keyFile.write(*keyCase.keyFile);
        keyFile.close();
        // The writer gets the key file's digest from digestKeyFile, while docOpen hashes the raw
        // bytes itself.
        input.keyFileDigest = digestKeyFile(keyFile.fileName())->digest;
    }
    Header header;
    header.keySources = input.sources();
    header.kdf = {2, 64};
    header.salt.fill(0x42);
    const QByteArray content = patterned(size);
    // Seconds one year before the epoch and the largest valid nanosecond count test the signed
    // field and the nanosecond range check.
    const Metadata metadata{QStringLiteral("née.bin"), -86400 * 365, 999999999, quint64(size)};
    test::MemoryStream stream(content);
    const auto key = deriveKey(input, header.keySources, header.kdf, header.salt);
    ASSERT_TRUE(key);
    ASSERT_EQ(seal(*key, header, metadata, stream.io()), StreamResult::Done);

    // The reader written from the document, not the program's reader, must accept the output.
    const auto opened = docOpen(stream.output, keyCase.password, keyCase.keyFile);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->content, content);
    EXPECT_EQ(opened->name, metadata.fileName);
    EXPECT_EQ(opened->seconds, metadata.modifiedSeconds) << "seconds are signed";
    EXPECT_EQ(opened->nanoseconds, metadata.modifiedNanoseconds);
}

// The sizes sit on each side of the chunk edge: empty, one byte, one short of a chunk, exactly a
// chunk, one over, and five chunks.
INSTANTIATE_TEST_SUITE_P(AcrossChunkEdges, WriterFollowsTheDocument,
    ::testing::Values(WriterCase{0, kKeyCases[0]}, WriterCase{1, kKeyCases[1]},
        WriterCase{kDocChunk - 1, kKeyCases[2]}, WriterCase{kDocChunk, kKeyCases[0]},
        WriterCase{kDocChunk + 1, kKeyCases[0]}, WriterCase{5 * kDocChunk, kKeyCases[1]}),
    [](const auto& param) {
        return "Bytes" + std::to_string(param.param.size) + "_" + param.param.key.name;
    });

TEST(StrongDocument, TheCommittedFixtureFollowsIt)
{
    // A file committed with the test data, so files already written must keep opening under the
    // document.
    QFile fixture(QStringLiteral(ORVIN_TEST_DATA "/strong/fixture.orv"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const auto opened = docOpen(fixture.readAll(), "fixture password");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->name, QStringLiteral("fixture.txt"));
    EXPECT_EQ(opened->content, "This file was protected in the strong format, version 1.\n");
}

// Files that ended on a chunk's edge were once written with a full FINAL record; they open.
TEST(StrongDocument, TheReaderStillOpensAFullFinalRecord)
{
    // Sizes are whole chunks, so every record is full and the last one carries FINAL. docOpen
    // would refuse these files; the program's own reader must accept them.
    for (const qint64 size : {kDocChunk, 2 * kDocChunk}) {
        SCOPED_TRACE(size);
        const QByteArray content = patterned(size);
        test::MemoryStream stream(sealWithAFullFinalRecord(content, "pw"));
        const auto header = readHeader(stream.io());
        ASSERT_TRUE(header);
        const auto key = deriveKey({QStringLiteral("pw"), {}}, header->keySources, header->kdf, header->salt);
        Metadata metadata;
        EXPECT_EQ(open(*key, *header, stream.io(), metadata), StreamResult::Done);
        EXPECT_EQ(stream.output, content);
    }
}

} // namespace
} // namespace orvin::strong
