#include "strong/ChunkCipher.h"

#include "support/RowNames.h"
#include <gtest/gtest.h>

#include <QByteArray>

#include <vector>

namespace orvin::strong {
namespace {

using orvin::test::PrintTo;

using State = ChunkCipher::State;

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

QByteArray plainOf(qsizetype size, int seed)
{
    QByteArray plain(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        plain[i] = char((i * 31 + seed * 7) & 0xff);
    return plain;
}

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
    SecretKey key;
    for (std::size_t i = 0; i < kKeySize; ++i)
        key.data()[i] = static_cast<unsigned char>(i * 3 + 1);
    unsigned char header[crypto_secretstream_xchacha20poly1305_HEADERBYTES];
    State state;
    crypto_secretstream_xchacha20poly1305_init_push(&state, header, key.data());
    for (int i = 0; i < 4; ++i)
        state.nonce[i] = static_cast<unsigned char>(counter >> (8 * i));
    return state;
}

// Which library seals the full chunks: OpenSSL, or libsodium alone as on an OpenSSL without
// ChaCha20-Poly1305.
struct Backend {
    const char* name;
    const evp_cipher_st* aead;
};

class ChunkCipherBackends : public ::testing::TestWithParam<Backend> { };

// Every record is what libsodium's own stream makes from the same state, and each side opens
// what the other sealed, through a counter that wraps and a rekey asked for by a tag.
TEST_P(ChunkCipherBackends, SealsAndOpensAsLibsodiumsStreamDoes)
{
    const QByteArray ad = QByteArray("header and length bytes ").repeated(3);
    const unsigned char message = ChunkCipher::kMessage;
    const unsigned char rekey = crypto_secretstream_xchacha20poly1305_TAG_REKEY;
    const std::vector<Record> records = {{0, message, ad}, {1, message, {}}, {63, message, {}},
        {64, message, ad}, {65, rekey, {}}, {1000, message, {}}, {1 << 20, message, {}},
        {(1 << 20) - 1, message, QByteArray(1, 'x')}, {17, ChunkCipher::kFinal, {}}};
    for (const quint32 counter : {1u, 0xfffffffeu}) {
        SCOPED_TRACE(counter);
        State reference = startState(counter);
        State opener = reference;
        ChunkCipher sealer(reference, GetParam().aead);
        ChunkCipher ours(reference, GetParam().aead);
        int seed = 0;
        for (const Record& record : records) {
            SCOPED_TRACE(record.size);
            const QByteArray plain = plainOf(record.size, ++seed);
            const QByteArray expected = sodiumPush(reference, plain, record);
            QByteArray sealed(expected.size(), Qt::Uninitialized);
            sealer.push(
                bytes(sealed), bytes(plain), plain.size(), record.tag, bytes(record.ad), record.ad.size());
            ASSERT_EQ(sealed, expected);

            QByteArray opened(plain.size(), Qt::Uninitialized);
            unsigned char tag = 0xff;
            ASSERT_TRUE(ours.pull(
                bytes(opened), bytes(expected), expected.size(), tag, bytes(record.ad), record.ad.size()));
            EXPECT_EQ(tag, record.tag);
            EXPECT_EQ(opened, plain);

            QByteArray byLibsodium(plain.size(), Qt::Uninitialized);
            tag = 0xff;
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
            QByteArray opened(plain.size(), 'z');
            unsigned char tag = 0xff;
            EXPECT_FALSE(opener.pull(
                bytes(opened), bytes(changed), changed.size(), tag, bytes(changedAd), changedAd.size()));
            EXPECT_EQ(opened, QByteArray(plain.size(), '\0'));
            EXPECT_EQ(tag, 0xff);
        }
        QByteArray opened(plain.size(), Qt::Uninitialized);
        unsigned char tag = 0;
        EXPECT_TRUE(opener.pull(bytes(opened), bytes(sealed), sealed.size(), tag, bytes(ad), ad.size()));
        EXPECT_EQ(opened, plain);
    }
}

INSTANTIATE_TEST_SUITE_P(Both, ChunkCipherBackends,
    ::testing::Values(Backend{"OpenSsl", ChunkCipher::openSslAead()}, Backend{"LibsodiumAlone", nullptr}),
    ::testing::PrintToStringParamName());

} // namespace
} // namespace orvin::strong
