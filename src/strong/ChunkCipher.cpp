#include "strong/ChunkCipher.h"

#include "platform/SecureWipe.h"

#include <openssl/evp.h>

#include <array>
#include <cstring>
#include <new>

namespace orvin::strong {
namespace {

constexpr int kMacSize = 16;
constexpr int kBlockSize = 64; // the tag's block: the tag, then zeros
// The stream's nonce: a 4-byte record counter, then 8 bytes that every record's MAC changes.
constexpr int kCounterSize = 4;
constexpr int kInnerNonceSize = 8;
static_assert(ChunkCipher::kOverhead == 1 + kMacSize);
static_assert(sizeof(ChunkCipher::State::nonce) == kCounterSize + kInnerNonceSize);

unsigned char* counterOf(ChunkCipher::State& state)
{
    return state.nonce;
}

unsigned char* innerNonceOf(ChunkCipher::State& state)
{
    return state.nonce + kCounterSize;
}

// libsodium pads the message to 16 bytes before the MAC with size % 16 zeros, the AEAD with
// -size % 16: the same where size % 16 is 0 or 8.
bool sameAsTheAead(qsizetype size)
{
    return size % 8 == 0;
}

constexpr int kEncrypt = 1;
constexpr int kDecrypt = 0;

// OpenSSL's update takes an int; records are at most a chunk and its tag.
int asInt(qsizetype size)
{
    return int(size);
}

} // namespace

ChunkCipher ChunkCipher::forSealing(const SecretKey& key, unsigned char* streamHeader)
{
    State state;
    crypto_secretstream_xchacha20poly1305_init_push(&state, streamHeader, key.data());
    ChunkCipher cipher(state);
    secure::wipe(&state, sizeof state);
    return cipher;
}

std::optional<ChunkCipher> ChunkCipher::forOpening(const SecretKey& key, const unsigned char* streamHeader)
{
    State state;
    if (crypto_secretstream_xchacha20poly1305_init_pull(&state, streamHeader, key.data()) != 0)
        return std::nullopt;
    std::optional<ChunkCipher> cipher(std::in_place, state);
    secure::wipe(&state, sizeof state);
    return cipher;
}

ChunkCipher::ChunkCipher(const State& state)
    : state_(state)
    , context_(EVP_CIPHER_CTX_new())
{
    if (!context_
        || EVP_CipherInit_ex(context_, EVP_chacha20_poly1305(), nullptr, nullptr, nullptr, 1) != 1) {
        EVP_CIPHER_CTX_free(context_);
        throw std::bad_alloc(); // OpenSSL fails here only without memory
    }
}

ChunkCipher::ChunkCipher(ChunkCipher&& other) noexcept
    : state_(other.state_)
    , context_(other.context_)
{
    other.context_ = nullptr;
}

ChunkCipher::~ChunkCipher()
{
    secure::wipe(&state_, sizeof state_);
    EVP_CIPHER_CTX_free(context_); // wipes the key schedule it holds
}

void ChunkCipher::push(unsigned char* sealed, const unsigned char* plain, qsizetype size, unsigned char tag,
    const unsigned char* ad, qsizetype adSize)
{
    if (!sameAsTheAead(size)) {
        crypto_secretstream_xchacha20poly1305_push(
            &state_, sealed, nullptr, plain, size_t(size), ad, size_t(adSize), tag);
        return;
    }
    std::array<unsigned char, kBlockSize> block{};
    block[0] = tag;
    unsigned char* const mac = sealed + 1 + size;
    crypt(kEncrypt, block.data(), sealed + 1, plain, size, ad, adSize);
    int written = 0;
    EVP_CipherFinal_ex(context_, block.data(), &written); // a stream cipher: nothing is left
    EVP_CIPHER_CTX_ctrl(context_, EVP_CTRL_AEAD_GET_TAG, kMacSize, mac);
    sealed[0] = block[0];
    secure::wipe(block.data(), block.size());
    advance(mac, tag);
}

bool ChunkCipher::pull(unsigned char* plain, const unsigned char* sealed, qsizetype size, unsigned char& tag,
    const unsigned char* ad, qsizetype adSize)
{
    if (size < kOverhead)
        return false;
    const qsizetype plainSize = size - kOverhead;
    if (!sameAsTheAead(plainSize)) {
        if (crypto_secretstream_xchacha20poly1305_pull(
                &state_, plain, nullptr, &tag, sealed, size_t(size), ad, size_t(adSize))
            == 0)
            return true;
        secure::wipe(plain, size_t(plainSize));
        return false;
    }
    const unsigned char* const mac = sealed + 1 + plainSize;
    // The tag's block as it was sealed: its first byte came with the record, the rest is
    // the key stream over zeros.
    std::array<unsigned char, kBlockSize> block{};
    crypto_stream_chacha20_ietf_xor_ic(block.data(), block.data(), kBlockSize, state_.nonce, 1, state_.k);
    block[0] = sealed[0];
    std::array<unsigned char, kMacSize> expected;
    std::memcpy(expected.data(), mac, kMacSize);
    crypt(kDecrypt, block.data(), plain, sealed + 1, plainSize, ad, adSize);
    int written = 0;
    EVP_CIPHER_CTX_ctrl(context_, EVP_CTRL_AEAD_SET_TAG, kMacSize, expected.data());
    const unsigned char recordTag = block[0];
    const bool authentic = EVP_CipherFinal_ex(context_, block.data(), &written) == 1;
    secure::wipe(block.data(), block.size());
    if (!authentic) {
        secure::wipe(plain, size_t(plainSize));
        return false;
    }
    tag = recordTag;
    advance(expected.data(), tag);
    return true;
}

void ChunkCipher::crypt(int direction, unsigned char* block, unsigned char* out, const unsigned char* in,
    qsizetype size, const unsigned char* ad, qsizetype adSize)
{
    int written = 0;
    // The calls cannot fail with a cipher, key and nonce of the right kind.
    EVP_CipherInit_ex(context_, nullptr, nullptr, state_.k, state_.nonce, direction);
    if (adSize > 0)
        EVP_CipherUpdate(context_, nullptr, &written, ad, asInt(adSize));
    EVP_CipherUpdate(context_, block, &written, block, kBlockSize);
    EVP_CipherUpdate(context_, out, &written, in, asInt(size));
}

void ChunkCipher::advance(const unsigned char* mac, unsigned char tag)
{
    unsigned char* inner = innerNonceOf(state_);
    for (int i = 0; i < kInnerNonceSize; ++i)
        inner[i] ^= mac[i];
    sodium_increment(counterOf(state_), kCounterSize);
    if ((tag & crypto_secretstream_xchacha20poly1305_TAG_REKEY) != 0
        || sodium_is_zero(counterOf(state_), kCounterSize))
        crypto_secretstream_xchacha20poly1305_rekey(&state_);
}

} // namespace orvin::strong
