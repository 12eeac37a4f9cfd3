/*
 * Tests the sealed stream format below the engine. sealBytes derives a key at the cheapest cost
 * and seals bytes into a MemoryStream. openBytes reads the header, derives again from its sources,
 * cost and salt, and opens the records into the stream's output. Round trips check file size and
 * content across chunk edges. Tamperings and wrong keys must give Refused, with only a prefix of
 * the plain text written. The fault cases check which StreamResult is reported when stops and
 * failed writes or reads occur. Further tests cover the key cache, the reader's cost limits,
 * header shapes, and an Argon2id run under a capped address space.
 */
#include "strong/StrongStream.h"
#include "strong/MemoryStream.h"
#include "strong/StrongKey.h"
#include "support/RowNames.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QtEndian>

#include <cstdio>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvin::strong {
namespace {

using orvin::test::PrintTo;

using test::MemoryStream;

// The cheapest cost the format accepts, so that the tests spend their time on the stream.
constexpr KdfParams kCheap{1, 8};

// Seeded with the size plus 7, so each size yields the same bytes on every run.
QByteArray randomBytes(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(uint(size) + 7);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char(generator.generate());
    return bytes;
}

struct Sealed {
    QByteArray file;
    Metadata metadata;
};

// A fixed salt makes the encoded header the same for a given input.
Header cheapHeader(quint8 sources = kPasswordSource)
{
    Header header;
    header.keySources = sources;
    header.kdf = kCheap;
    header.salt.fill(0x5a);
    return header;
}

// Uses the input's own sources rather than header.keySources; sealBytes makes the two agree
// through cheapHeader.
SecretKey keyFor(const KeyInput& input, const Header& header)
{
    return *deriveKey(input, input.sources(), header.kdf, header.salt);
}

Sealed sealBytes(const QByteArray& plain, const KeyInput& input = {QStringLiteral("correct horse"), {}})
{
    const Header header = cheapHeader(input.sources());
    // The last metadata field is the plain text's length, which seal checks against what the
    // stream delivers.
    Sealed sealed{{}, {QStringLiteral("report.pdf"), 1600000000, 123456789, quint64(plain.size())}};
    MemoryStream stream(plain);
    EXPECT_EQ(seal(keyFor(input, header), header, sealed.metadata, stream.io()), StreamResult::Done);
    sealed.file = stream.output;
    return sealed;
}

struct Opened {
    StreamResult result = StreamResult::Refused;
    QByteArray plain;
    Metadata metadata;
};

Opened openBytes(const QByteArray& file, const KeyInput& input = {QStringLiteral("correct horse"), {}})
{
    MemoryStream stream(file);
    Opened opened;
    // A header that does not decode, or a key that does not derive, returns the default Refused
    // with empty plain text.
    const auto header = readHeader(stream.io());
    if (!header)
        return opened;
    const auto key = deriveKey(input, header->keySources, header->kdf, header->salt);
    if (!key)
        return opened;
    opened.result = open(*key, *header, stream.io(), opened.metadata);
    // Whatever open wrote is kept even when it refuses, so the tampering and fault tests can check
    // it is a prefix.
    opened.plain = stream.output;
    return opened;
}

class StrongRoundTrip : public ::testing::TestWithParam<qint64> { };

TEST_P(StrongRoundTrip, GivesBackEveryByteAndTheMetadata)
{
    const QByteArray plain = randomBytes(GetParam());
    const Sealed sealed = sealBytes(plain);
    // The record count is size / kChunkSize + 1. For 0 bytes that is 1. For exactly kChunkSize
    // bytes it is 2, a full chunk then an empty final record. Each record adds a tag, and the
    // metadata adds a 4-byte length and its own tag.
    const qint64 records = GetParam() / kChunkSize + 1; // full chunks, then a shorter final one
    EXPECT_EQ(sealed.file.size(),
        kHeaderSize + 4 + encodeMetadata(sealed.metadata).size() + kTagSize + GetParam()
            + records * kTagSize);
    const Opened opened = openBytes(sealed.file);
    ASSERT_EQ(opened.result, StreamResult::Done);
    EXPECT_EQ(opened.plain, plain);
    EXPECT_EQ(opened.metadata, sealed.metadata);
}

// The sizes sit on either side of each chunk edge, plus one size that runs several chunks and 5
// bytes into the next.
INSTANTIATE_TEST_SUITE_P(AcrossChunkEdges, StrongRoundTrip,
    ::testing::Values(0, 1, kChunkSize - 1, kChunkSize, kChunkSize + 1, 3 * kChunkSize + 5),
    [](const auto& param) { return "Bytes" + std::to_string(param.param); });

struct Tampering {
    const char* name;
    std::function<void(QByteArray& file)> change;
};

// Where the content's records start, and the size of a whole sealed chunk.
qsizetype contentStart(const QByteArray& file)
{
    // Reads the 4-byte little-endian length that follows the header and skips past it.
    return kHeaderSize + 4 + qsizetype(qFromLittleEndian<quint32>(file.constData() + kHeaderSize));
}
constexpr qsizetype kSealedChunk = kChunkSize + kTagSize;

// The plain text is 3 * kChunkSize + 100 bytes, giving three full records and a final one of 100.
// Keeping two or three whole records must still be refused, so a missing end is detected and not
// just a broken record.
const Tampering kTamperings[] = {
    {"MagicByte", [](QByteArray& f) { f[1] = 'X'; }},
    {"KeySourcesByte", [](QByteArray& f) { f[10] = char(kPasswordSource | kKeyFileSource); }},
    {"CostByte", [](QByteArray& f) { f[12] = char(f[12] + 1); }},
    {"SaltByte", [](QByteArray& f) { f[20] = char(f[20] ^ 1); }},
    {"StreamHeaderByte", [](QByteArray& f) { f[50] = char(f[50] ^ 1); }},
    {"MetadataLength", [](QByteArray& f) { f[kHeaderSize] = char(f[kHeaderSize] + 1); }},
    {"MetadataLengthHuge",
        [](QByteArray& f) { qToLittleEndian(quint32(0xffffffffu), f.data() + kHeaderSize); }},
    {"MetadataByte", [](QByteArray& f) { f[kHeaderSize + 10] = char(f[kHeaderSize + 10] ^ 1); }},
    {"FirstChunkByte", [](QByteArray& f) { f[contentStart(f) + 99] ^= 1; }},
    {"MiddleChunkByte", [](QByteArray& f) { f[contentStart(f) + kSealedChunk + 99] ^= 1; }},
    {"MiddleChunkTagByte", [](QByteArray& f) { f[contentStart(f) + kSealedChunk] ^= 1; }},
    {"MiddleChunkMac", [](QByteArray& f) { f[contentStart(f) + 2 * kSealedChunk - 1] ^= 1; }},
    {"LastChunkByte", [](QByteArray& f) { f[f.size() - 1] = char(f[f.size() - 1] ^ 1); }},
    {"TruncatedAtChunkEdge", [](QByteArray& f) { f.truncate(contentStart(f) + 2 * kSealedChunk); }},
    {"FinalChunkDropped", [](QByteArray& f) { f.truncate(contentStart(f) + 3 * kSealedChunk); }},
    {"TruncatedInsideChunk", [](QByteArray& f) { f.chop(5); }},
    {"BytesAppended", [](QByteArray& f) { f.append("more"); }},
    {"ChunksSwapped",
        [](QByteArray& f) {
            const qsizetype start = contentStart(f);
            const QByteArray first = f.mid(start, kSealedChunk);
            f.replace(start, kSealedChunk, f.mid(start + kSealedChunk, kSealedChunk));
            f.replace(start + kSealedChunk, kSealedChunk, first);
        }},
};

class StrongTampering : public ::testing::TestWithParam<Tampering> { };

// Records are opened several at a time, but only authenticated bytes are written, in their
// order, up to the record refused.
TEST_P(StrongTampering, IsRefused)
{
    // Sealed once and shared by every parameter. Each case changes its own copy.
    static const QByteArray plain = randomBytes(3 * kChunkSize + 100);
    static const Sealed sealed = sealBytes(plain);
    QByteArray file = sealed.file;
    GetParam().change(file);
    const Opened opened = openBytes(file);
    EXPECT_EQ(opened.result, StreamResult::Refused);
    EXPECT_TRUE(plain.startsWith(opened.plain));
}

INSTANTIATE_TEST_SUITE_P(
    Everywhere, StrongTampering, ::testing::ValuesIn(kTamperings), ::testing::PrintToStringParamName());

TEST(StrongKeys, TheWrongInputIsRefused)
{
    const QByteArray digest(32, '\x11');
    const KeyInput password{QStringLiteral("pässword"), {}};
    const KeyInput keyFile{{}, digest};
    const KeyInput both{QStringLiteral("pässword"), digest};
    const struct {
        const char* name;
        KeyInput sealWith;
        KeyInput openWith;
    } cases[] = {
        {"other password", password, {QStringLiteral("password"), {}}},
        {"other key file", keyFile, {{}, QByteArray(32, '\x12')}},
        {"password without its key file", both, password},
        {"key file without its password", both, keyFile},
        {"key file for a password", password, keyFile},
    };
    const QByteArray plain = randomBytes(1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Sealed sealed = sealBytes(plain, c.sealWith);
        // The sealing input is checked to open first, so each refusal below comes from the other
        // input alone.
        EXPECT_EQ(openBytes(sealed.file, c.sealWith).plain, plain);
        EXPECT_EQ(openBytes(sealed.file, c.openWith).result, StreamResult::Refused);
    }
}

TEST(StrongKeys, TheCacheDerivesOncePerSaltAndCost)
{
    KeyCache cache({QStringLiteral("pw"), {}});
    const Salt salt = cache.runSalt();
    // runSalt hands back the same object on every call.
    EXPECT_EQ(&cache.runSalt(), &cache.runSalt());
    const auto goOn = [] { return true; };
    const auto first = cache.key(kPasswordSource, kCheap, salt, goOn);
    const auto again = cache.key(kPasswordSource, kCheap, salt, goOn);
    ASSERT_TRUE(first.key && again.key);
    EXPECT_EQ(first.key->data(), again.key->data()); // the same locked buffer, not a second derivation
    Salt other = salt;
    other[0] ^= 1;
    // Flipping one bit of the salt gives a fresh derivation in a different buffer.
    EXPECT_NE(cache.key(kPasswordSource, kCheap, other, goOn).key->data(), first.key->data());
    // A cache holding only a password answers a request for the key-file source with NoMatch
    // instead of deriving.
    EXPECT_EQ(cache.key(kKeyFileSource, kCheap, salt, goOn).outcome, Derivation::NoMatch);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVIN_TEST_ASAN
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ORVIN_TEST_ASAN)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// A machine that cannot give Argon2id its memory makes the derivation fail, not the program.
TEST(StrongKeys, WithoutTheMemoryTheDerivationFails)
{
    // Capping the address space does not work together with the address sanitizer.
    if (kSanitized)
        GTEST_SKIP() << "the address sanitizer needs an address space without limit";
    // Forked so that the cap applies only to the child. The exit status carries the result: 0 when
    // argon2id returned false, 1 when it returned true, 2 when the setup failed.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        long pages = 0;
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        if (!statm || std::fscanf(statm, "%ld", &pages) != 1)
            ::_exit(2);
        // The room is the process's current size from /proc/self/statm (pages times the page size)
        // plus 64 MiB, or 67,108,864 bytes. The 256 MiB that Argon2id is asked for below cannot
        // fit.
        const rlim_t room = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(64) << 20);
        const rlimit limit{room, room};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(2);
        const auto secret = secretOf({QStringLiteral("pw"), {}}, kPasswordSource);
        SecretKey key;
        ::_exit(argon2id(key, *secret, {1, 256 * 1024}, Salt{}) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(StrongStreamFaults, StopsAndFailedWritesAreReported)
{
    const QByteArray plain = randomBytes(4 * kChunkSize);
    const KeyInput input{QStringLiteral("pw"), {}};
    const Header header = cheapHeader();
    const Metadata metadata{QStringLiteral("a"), 0, 0, quint64(plain.size())};

    MemoryStream stopped(plain);
    // Stopping after the first step makes seal return Stopped.
    stopped.stopAfter = 1;
    EXPECT_EQ(seal(keyFor(input, header), header, metadata, stopped.io()), StreamResult::Stopped);

    MemoryStream full(plain);
    // A write that fails at offset 2 * kChunkSize makes seal return WriteFailed.
    full.failWriteAt = 2 * kChunkSize;
    EXPECT_EQ(seal(keyFor(input, header), header, metadata, full.io()), StreamResult::WriteFailed);

    // The stream is one byte shorter, then one byte longer, than the metadata's size. Both give
    // Changed.
    MemoryStream shorter(plain.left(plain.size() - 1));
    EXPECT_EQ(seal(keyFor(input, header), header, metadata, shorter.io()), StreamResult::Changed);
    MemoryStream longer(plain + "x");
    EXPECT_EQ(seal(keyFor(input, header), header, metadata, longer.io()), StreamResult::Changed);
}

// Opening answers a stop and a failed write as they come, but judges every record before a
// read that failed: a refused record comes first.
TEST(StrongStreamFaults, OpeningReportsInTheStreamsOrder)
{
    const QByteArray plain = randomBytes(4 * kChunkSize);
    const QByteArray file = sealBytes(plain).file;
    // Where the third record begins, counted from the start of the content.
    const qsizetype thirdRecord = contentStart(file) + 2 * kSealedChunk;
    QByteArray firstChanged = file;
    // One bit is flipped inside the first record, before the read that fails.
    firstChanged[contentStart(file) + 5] ^= 1;
    const struct {
        const char* name;
        QByteArray file;
        std::function<void(MemoryStream&)> fault;
        StreamResult result;
    } cases[] = {
        {"stopped", file, [](MemoryStream& m) { m.stopAfter = 1; }, StreamResult::Stopped},
        {"write failed", file, [](MemoryStream& m) { m.failWriteAt = 2 * kChunkSize; },
            StreamResult::WriteFailed},
        {"read failed", file, [&](MemoryStream& m) { m.failReadAt = thirdRecord; }, StreamResult::ReadFailed},
        {"refused before the read failed", firstChanged, [&](MemoryStream& m) { m.failReadAt = thirdRecord; },
            StreamResult::Refused},
    };
    const KeyInput input{QStringLiteral("correct horse"), {}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream stream(c.file);
        const auto header = readHeader(stream.io());
        ASSERT_TRUE(header);
        // The fault is set after the header has been read, so only the opening of records meets
        // it.
        c.fault(stream);
        Metadata metadata;
        EXPECT_EQ(open(keyFor(input, *header), *header, stream.io(), metadata), c.result);
        // Whatever the outcome, only a prefix of the plain text may have been written.
        EXPECT_TRUE(plain.startsWith(stream.output));
    }
}

struct CostCase {
    const char* name;
    KdfParams kdf;
    bool spent;
};

// A reader spends at most 256 MiB and four times the writer's work (14 passes over 64 MiB).
const CostCase kCostCases[] = {
    {"TheWritersOwnCost", KdfParams{}, true},
    {"FourTimesTheWork", {56, 64 * 1024}, true},
    {"AllTheMemoryAllowed", {14, 256 * 1024}, true},
    {"SixteenPassesOverOneGiB", {16, 1024 * 1024}, false},
    {"MoreThanFourTimesTheWork", {57, 64 * 1024}, false},
    {"AKibibyteOverTheMemory", {1, 256 * 1024 + 1}, false},
    {"MorePassesThanAllowed", {257, 8}, false},
    {"FourGiB", {1, 0xffffffffu}, false},
};

// Each row pairs a cost with whether a reader may spend it.
class StrongCost : public ::testing::TestWithParam<CostCase> { };

TEST_P(StrongCost, IsSpentOnlyWithinTheReadersLimits)
{
    Header header = cheapHeader();
    header.kdf = GetParam().kdf;
    const auto decoded = decodeHeader(encodeHeader(header));
    ASSERT_TRUE(decoded) << "the cost is judged apart from the format";
    // withinReaderLimits alone decides whether the cost is spent.
    EXPECT_EQ(withinReaderLimits(decoded->kdf), GetParam().spent);
    KeyCache cache({QStringLiteral("pw"), {}});
    // Only refused costs go to the cache, which must answer TooCostly without deriving.
    if (!GetParam().spent) {
        EXPECT_EQ(cache.key(kPasswordSource, decoded->kdf, decoded->salt, [] { return true; }).outcome,
            Derivation::TooCostly);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Headers, StrongCost, ::testing::ValuesIn(kCostCases), ::testing::PrintToStringParamName());

TEST(StrongFormat, RefusesHeadersOfAnotherShape)
{
    const struct {
        const char* name;
        std::function<void(QByteArray&)> change;
    } cases[] = {
        {"short", [](QByteArray& h) { h.chop(1); }},
        {"version 2", [](QByteArray& h) { h[8] = 2; }},
        {"another derivation", [](QByteArray& h) { h[9] = 2; }},
        {"no key source", [](QByteArray& h) { h[10] = 0; }},
        {"unknown key source", [](QByteArray& h) { h[10] = 4; }},
        {"reserved byte, as lanes would be", [](QByteArray& h) { h[11] = 4; }},
        {"no passes", [](QByteArray& h) { h[12] = h[13] = h[14] = h[15] = 0; }},
        {"under Argon2's memory", [](QByteArray& h) { qToLittleEndian(quint32(7), h.data() + 16); }},
        {"another chunk size", [](QByteArray& h) { qToLittleEndian(quint32(1 << 16), h.data() + 36); }},
    };
    // The cheap header decodes as it is, so each failure below comes from its one change.
    const QByteArray good = encodeHeader(cheapHeader());
    ASSERT_TRUE(decodeHeader(good));
    for (const auto& c : cases) {
        QByteArray header = good;
        c.change(header);
        // Every altered header is refused by decodeHeader, and the case name is printed if one is
        // not.
        EXPECT_FALSE(decodeHeader(header)) << c.name;
    }
}

} // namespace
} // namespace orvin::strong
