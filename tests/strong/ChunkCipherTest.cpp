/*
 * Checks ChunkCipher against libsodium's secretstream, record by record, under each backend: an
 * OpenSSL AEAD, a null AEAD (libsodium alone), and OpenSSL sealing on two cores. Every test starts
 * from startState, a pushed stream state whose 32-bit record counter is set directly, so the same
 * records cross the counter's wrap and REKEY tags. Sealed bytes must equal libsodium's push
 * output, and each side must open the other's records. A refused record must leave zeroed output,
 * an untouched tag and an unadvanced state. RecordOpener, opening records ahead on several
 * threads, must read a tampered stream exactly as libsodium's one-at-a-time pull does, including
 * where it stops.
 */
#include "strong/ChunkCipher.h"
#include "strong/RecordOpener.h"

#include "support/RowNames.h"
#include <gtest/gtest.h>

#include <QByteArray>

#include <functional>
#include <vector>

namespace orvin::strong {
namespace {

using orvin::test::PrintTo;

using State = ChunkCipher::State;

// One record to seal: the plain length to generate, the secretstream tag to seal it with, and
// associated data, which may be empty.
struct Record {
    qsizetype size;
    unsigned char tag;
    QByteArray ad;
};

const unsigned char* bytes(const QByteArray& array)
{
    return reinterpret_cast<const unsigned char*>(array.constData());
}

unsigned char* bytes(QByteArray& array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}

// Deterministic bytes that differ per seed, so records in one stream never repeat; for example,
// size 3 with seed 1 gives 7, 38, 69.
QByteArray plainOf(qsizetype size, int seed)
{
    QByteArray plain(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        plain[i] = char((i * 31 + seed * 7) & 0xff);
    return plain;
}

// Reference sealing by libsodium itself; it advances `state` exactly as a real stream would. Empty
// associated data is passed as nullptr with length 0.
QByteArray sodiumPush(State& state, const QByteArray& plain, const Record& record)
{
    QByteArray sealed(plain.size() + ChunkCipher::kOverhead, Qt::Uninitialized);
    crypto_secretstream_xchacha20poly1305_push(&state, bytes(sealed), nullptr, bytes(plain),
        size_t(plain.size()), record.ad.isEmpty() ? nullptr : bytes(record.ad), size_t(record.ad.size()),
        record.tag);
    return sealed;
}

// A stream's state after its header, with the record counter set to start where a test wants.
State startState(quint32 counter)
{
    // A fixed key, so both sides of every comparison derive the same stream.
    SecretKey key;
    for (std::size_t i = 0; i < kKeySize; ++i)
        key.data()[i] = static_cast<unsigned char>(i * 3 + 1);
    unsigned char header[crypto_secretstream_xchacha20poly1305_HEADERBYTES];
    State state;
    // The header goes unused: tests hand the resulting state straight to both sides instead of
    // re-initialising a pull from it.
    crypto_secretstream_xchacha20poly1305_init_push(&state, header, key.data());
    // Writes the counter little-endian into the first four nonce bytes, where libsodium keeps it;
    // 0xfffffffe becomes fe ff ff ff.
    for (int i = 0; i < 4; ++i)
        state.nonce[i] = static_cast<unsigned char>(counter >> (8 * i));
    return state;
}

// Which library seals the full chunks: OpenSSL, or libsodium alone as on an OpenSSL without
// ChaCha20-Poly1305.
struct Backend {
    const char* name;
    // nullptr makes ChunkCipher seal full chunks with libsodium alone.
    const evp_cipher_st* aead;
    bool twoCores = false;
};

class ChunkCipherBackends : public ::testing::TestWithParam<Backend> { };

// Every record is what libsodium's own stream makes from the same state, and each side opens
// what the other sealed, through a counter that wraps and a rekey asked for by a tag.
TEST_P(ChunkCipherBackends, SealsAndOpensAsLibsodiumsStreamDoes)
{
    const QByteArray ad = QByteArray("header and length bytes ").repeated(3);
    const unsigned char message = ChunkCipher::kMessage;
    const unsigned char rekey = crypto_secretstream_xchacha20poly1305_TAG_REKEY;
    // Sizes straddle 64-byte boundaries, the 1 MiB chunk size and odd tails, mix empty and
    // non-empty associated data, and place REKEY tags mid-stream with FINAL last.
    const std::vector<Record> records
        = {{0, message, ad}, {1, message, {}}, {63, message, {}}, {64, message, ad}, {65, rekey, {}},
            {1000, message, {}}, {1 << 20, message, {}}, {(1 << 20) - 1, message, QByteArray(1, 'x')},
            {(1 << 20) - 3, message, {}}, {(1 << 18) + 8, rekey, {}}, {17, ChunkCipher::kFinal, {}}};
    // 1 is where libsodium's init_push leaves the counter. 0xfffffffe wraps to zero on the second
    // record's increment, which makes libsodium rekey there.
    for (const quint32 counter : {1u, 0xfffffffeu}) {
        SCOPED_TRACE(counter);
        State reference = startState(counter);
        // Copied before anything is sealed, so libsodium's own pull follows the same sequence as
        // `ours`.
        State opener = reference;
        // Both ciphers are built while `reference` still holds the starting state; sodiumPush
        // advances `reference` only afterwards.
        ChunkCipher sealer(reference, GetParam().aead);
        if (GetParam().twoCores)
            sealer.sealOnTwoCores();
        ChunkCipher ours(reference, GetParam().aead);
        int seed = 0;
        for (const Record& record : records) {
            SCOPED_TRACE(record.size);
            const QByteArray plain = plainOf(record.size, ++seed);
            // Advances `reference`, so each later record is compared at the matching stream
            // position.
            const QByteArray expected = sodiumPush(reference, plain, record);
            QByteArray sealed(expected.size(), Qt::Uninitialized);
            sealer.push(
                bytes(sealed), bytes(plain), plain.size(), record.tag, bytes(record.ad), record.ad.size());
            ASSERT_EQ(sealed, expected);

            QByteArray opened(plain.size(), Qt::Uninitialized);
            // A sentinel, so a pull that leaves the tag unset fails the comparison.
            unsigned char tag = 0xff;
            ASSERT_TRUE(ours.pull(
                bytes(opened), bytes(expected), expected.size(), tag, bytes(record.ad), record.ad.size()));
            EXPECT_EQ(tag, record.tag);
            EXPECT_EQ(opened, plain);

            QByteArray byLibsodium(plain.size(), Qt::Uninitialized);
            tag = 0xff;
            // Closes the loop: what our sealer produced must also open under libsodium's reader.
            ASSERT_EQ(crypto_secretstream_xchacha20poly1305_pull(&opener, bytes(byLibsodium), nullptr, &tag,
                          bytes(sealed), size_t(sealed.size()),
                          record.ad.isEmpty() ? nullptr : bytes(record.ad), size_t(record.ad.size())),
                0);
            EXPECT_EQ(byLibsodium, plain);
        }
    }
}

// A record that does not authenticate leaves nothing readable and the stream where it was.
TEST_P(ChunkCipherBackends, ARefusedRecordIsWipedAndChangesNothing)
{
    for (const qsizetype size : {304, 300}) { // a multiple of 8 or not
        SCOPED_TRACE(size);
        State reference = startState(1);
        ChunkCipher opener(reference, GetParam().aead);
        const QByteArray ad("bound");
        const QByteArray plain = plainOf(size, 1);
        // Sealed by libsodium and bound to "bound" as associated data; each change below must
        // break authentication.
        const QByteArray sealed = sodiumPush(reference, plain, {plain.size(), ChunkCipher::kMessage, ad});
        struct Change {
            const char* what;
            qsizetype at; // -1: the associated data instead
        };
        for (const Change change :
            {Change{"tag byte", 0}, {"content", 150}, {"mac", sealed.size() - 1}, {"ad", -1}}) {
            SCOPED_TRACE(change.what);
            QByteArray changed = sealed;
            QByteArray changedAd = ad;
            if (change.at >= 0)
                changed[change.at] = char(changed[change.at] ^ 0x01);
            else
                changedAd[0] = 'B';
            // Prefilled with 'z', so the all-zero check below shows the output was wiped, not just
            // left untouched.
            QByteArray opened(plain.size(), 'z');
            unsigned char tag = 0xff;
            EXPECT_FALSE(opener.pull(
                bytes(opened), bytes(changed), changed.size(), tag, bytes(changedAd), changedAd.size()));
            EXPECT_EQ(opened, QByteArray(plain.size(), '\0'));
            EXPECT_EQ(tag, 0xff);
        }
        // After four refusals, the untouched record must still open at the same position, which
        // shows no refusal advanced the stream.
        QByteArray opened(plain.size(), Qt::Uninitialized);
        unsigned char tag = 0;
        EXPECT_TRUE(opener.pull(bytes(opened), bytes(sealed), sealed.size(), tag, bytes(ad), ad.size()));
        EXPECT_EQ(opened, plain);
    }
}

// The third row keeps OpenSSL and also turns on sealOnTwoCores.
INSTANTIATE_TEST_SUITE_P(Both, ChunkCipherBackends,
    ::testing::Values(Backend{"OpenSsl", ChunkCipher::openSslAead()}, Backend{"LibsodiumAlone", nullptr},
        Backend{"OpenSslOnTwoCores", ChunkCipher::openSslAead(), true}),
    ::testing::PrintToStringParamName());

// What a reader of one record at a time makes of a stream: each record's plain bytes and tag
// up to the first one refused, and where that was (-1: none).
struct Reading {
    std::vector<QByteArray> plain;
    std::vector<unsigned char> tags;
    int refusedAt = -1;
};

// Takes the state by value, so the caller's starting state can be reused for every change. A
// record shorter than kOverhead is refused before libsodium sees it, and the plain size is clamped
// to zero for it.
Reading sodiumReading(State state, const std::vector<QByteArray>& sealed)
{
    Reading reading;
    for (const QByteArray& record : sealed) {
        QByteArray plain(std::max(record.size() - ChunkCipher::kOverhead, qsizetype(0)), Qt::Uninitialized);
        unsigned char tag = 0;
        if (record.size() < ChunkCipher::kOverhead
            || crypto_secretstream_xchacha20poly1305_pull(
                   &state, bytes(plain), nullptr, &tag, bytes(record), size_t(record.size()), nullptr, 0)
                != 0) {
            // Counts the records read before the refusal; a refused first record gives 0.
            reading.refusedAt = int(reading.plain.size());
            break;
        }
        reading.plain.push_back(plain);
        reading.tags.push_back(tag);
    }
    return reading;
}

// The buffer is never constructed with zero capacity, even for an empty record; it is then resized
// down to the actual byte count.
ChunkBuffer bufferOf(const QByteArray& bytes)
{
    ChunkBuffer buffer(std::max(bytes.size(), qsizetype(1)));
    std::copy(bytes.cbegin(), bytes.cend(), buffer.data());
    buffer.resize(bytes.size());
    return buffer;
}

// Keeps RecordOpener filled while it has room, then takes records in order from next(). It stops
// when next() yields nothing or at the first record that fails authentication.
Reading parallelReading(
    const State& state, const evp_cipher_st* aead, int threads, const std::vector<QByteArray>& sealed)
{
    ChunkCipher stream(state, aead);
    RecordOpener opener(stream, threads);
    Reading reading;
    std::size_t submitted = 0;
    for (;;) {
        for (; submitted < sealed.size() && opener.hasRoom(); ++submitted)
            opener.submit(
                bufferOf(sealed[submitted]), ChunkBuffer(std::max(sealed[submitted].size(), qsizetype(1))));
        const auto record = opener.next();
        if (!record)
            return reading;
        if (!record->authentic) {
            reading.refusedAt = int(reading.plain.size());
            return reading;
        }
        reading.plain.emplace_back(record->plain.data(), record->plain.size());
        reading.tags.push_back(record->tag);
    }
}

struct RecordChange {
    const char* name;
    std::function<void(std::vector<QByteArray>& records)> change;
};

// The stream below: a REKEY tag at record 5, and from a counter that wraps after record 1.
constexpr int kRekeyRecord = 5;
// With the records below, index 6 holds 333 bytes, so "one shortened" still authenticates to a
// wrong length. Offset size-9 in record 1 falls inside its 16-byte MAC. Records 3 and 4 hold 0 and
// 64 bytes, so the swap exchanges records of different lengths.
const RecordChange kRecordChanges[] = {
    {"none", [](auto&) {}},
    {"content of the first", [](auto& r) { r[0][20] = char(r[0][20] ^ 1); }},
    {"content of a later one", [](auto& r) { r[7][3] = char(r[7][3] ^ 1); }},
    {"tag byte of the rekeying one", [](auto& r) { r[kRekeyRecord][0] = char(r[kRekeyRecord][0] ^ 1); }},
    {"tag byte made a rekey",
        [](auto& r) { r[2][0] = char(r[2][0] ^ crypto_secretstream_xchacha20poly1305_TAG_REKEY); }},
    {"MAC before the rekey",
        [](auto& r) { r[kRekeyRecord - 1].back() = char(r[kRekeyRecord - 1].back() ^ 1); }},
    {"MAC before the wrap", [](auto& r) { r[1][r[1].size() - 9] = char(r[1][r[1].size() - 9] ^ 1); }},
    {"two swapped", [](auto& r) { std::swap(r[3], r[4]); }},
    {"one dropped", [](auto& r) { r.erase(r.begin() + 6); }},
    {"one shortened", [](auto& r) { r[6].chop(1); }},
    {"one shorter than a tag", [](auto& r) { r[6].truncate(5); }},
};

struct Opening {
    const char* name;
    const evp_cipher_st* aead;
    int threads;
};

class ParallelOpening : public ::testing::TestWithParam<Opening> { };

// Records opened ahead from states worked out of the sealed bytes give what libsodium's own
// reader gives, record after record: the same bytes and tags, and a refusal at the same
// record, whatever was changed and wherever the counter wraps or a tag rekeys the stream.
TEST_P(ParallelOpening, ReadsAsLibsodiumsStreamDoesOneRecordAtATime)
{
    const unsigned char message = ChunkCipher::kMessage;
    // Index 3 is an empty record, index 5 carries REKEY as kRekeyRecord says, and FINAL comes last
    // with 100 bytes.
    const std::vector<Record> records = {{4096, message, {}}, {1000, message, {}}, {4095, message, {}},
        {0, message, {}}, {64, message, {}}, {4096, crypto_secretstream_xchacha20poly1305_TAG_REKEY, {}},
        {333, message, {}}, {4096, message, {}}, {8, message, {}}, {100, ChunkCipher::kFinal, {}}};
    for (const quint32 counter : {1u, 0xfffffffeu}) {
        SCOPED_TRACE(counter);
        const State start = startState(counter);
        // `start` stays untouched for both readers; only this copy advances while sealing.
        State sealer = start;
        std::vector<QByteArray> sealed;
        int seed = 0;
        for (const Record& record : records)
            sealed.push_back(sodiumPush(sealer, plainOf(record.size, ++seed), record));
        for (const RecordChange& change : kRecordChanges) {
            SCOPED_TRACE(change.name);
            std::vector<QByteArray> changed = sealed;
            change.change(changed);
            // libsodium's sequential reading of the changed stream is the expectation the parallel
            // reader must match.
            const Reading expected = sodiumReading(start, changed);
            // Every change in kRecordChanges must be caught by libsodium somewhere; only "none"
            // reads through.
            EXPECT_EQ(expected.refusedAt < 0, std::string(change.name) == "none");
            const Reading got = parallelReading(start, GetParam().aead, GetParam().threads, changed);
            EXPECT_EQ(got.refusedAt, expected.refusedAt);
            EXPECT_EQ(got.tags, expected.tags);
            EXPECT_TRUE(got.plain == expected.plain) << "the plain bytes differ";
        }
    }
}

// Thread counts 1, 2 and 3 vary how far RecordOpener opens ahead of the record being read.
INSTANTIATE_TEST_SUITE_P(BackendsAndThreads, ParallelOpening,
    ::testing::Values(Opening{"OpenSslOneThread", ChunkCipher::openSslAead(), 1},
        Opening{"OpenSslThreeThreads", ChunkCipher::openSslAead(), 3},
        Opening{"LibsodiumAloneTwoThreads", nullptr, 2}),
    ::testing::PrintToStringParamName());

} // namespace
} // namespace orvin::strong
