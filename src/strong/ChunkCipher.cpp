/*
 * Seals and opens the records of a libsodium secretstream, holding the stream state itself so that
 * each record can go one of three ways. Large records without extra data can go to a helper
 * thread. Records go through OpenSSL's ChaCha20-Poly1305 when the two libraries pad alike, and
 * through libsodium's push and pull otherwise. The helper and OpenSSL ways end in advance, so
 * records taken different ways share one stream state. A failed OpenSSL call drops the context,
 * and that record and every later one go to libsodium.
 */
#include "strong/ChunkCipher.h"

#include "platform/SecureWipe.h"
#include "strong/RecordSealer.h"

#include <openssl/evp.h>

#include <array>
#include <cstring>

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
    // Example: 24 bytes need 8 zeros either way, but 20 bytes need 4 from libsodium and 12 from
    // the AEAD, so such a record goes to libsodium.
    return size % 8 == 0;
}

// Shorter records are not worth handing to another thread.
constexpr qsizetype kSplitFrom = 128 * 1024;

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
    // init_push writes the stream header for the caller to store; the state is copied into the
    // cipher and the local copy is wiped.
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

ChunkCipher::ChunkCipher(const State& state, const evp_cipher_st* aead)
    : state_(state)
    , aead_(aead)
    , context_(aead ? EVP_CIPHER_CTX_new() : nullptr)
{
    // A context that cannot be set up is freed, leaving context_ null so that every record goes to
    // libsodium.
    if (context_ && EVP_CipherInit_ex(context_, aead, nullptr, nullptr, nullptr, kEncrypt) != 1)
        dropOpenSsl();
}

ChunkCipher::ChunkCipher(ChunkCipher&& other) noexcept
    : state_(other.state_)
    , aead_(other.aead_)
    , context_(other.context_)
    , twoCores_(other.twoCores_)
    , sealer_(std::move(other.sealer_))
{
    other.context_ = nullptr;
}

ChunkCipher::~ChunkCipher()
{
    secure::wipe(&state_, sizeof state_);
    EVP_CIPHER_CTX_free(context_); // wipes the key schedule it holds
}

ChunkCipher ChunkCipher::copy() const
{
    // A second cipher at the same point of the stream with a context of its own; it starts on one
    // core and gets OpenSSL only if this cipher still has it.
    return ChunkCipher(state_, context_ ? aead_ : nullptr);
}

void ChunkCipher::skip(const unsigned char* sealed, qsizetype size)
{
    if (size < kOverhead)
        return;
    // Steps the state past a record without opening it. Only the tag byte is decrypted, with the
    // key stream at block 1, so that advance sees a rekey tag; the MAC is not checked.
    unsigned char tag = sealed[0];
    crypto_stream_chacha20_ietf_xor_ic(&tag, &tag, 1, state_.nonce, 1, state_.k);
    advance(sealed + size - kMacSize, tag);
}

const evp_cipher_st* ChunkCipher::openSslAead()
{
#if defined(OPENSSL_NO_CHACHA) || defined(OPENSSL_NO_POLY1305)
    return nullptr;
#else
    return EVP_chacha20_poly1305(); // a provider without it fails the context's set-up instead
#endif
}

void ChunkCipher::sealOnTwoCores()
{
    twoCores_ = true;
}

void ChunkCipher::push(unsigned char* sealed, const unsigned char* plain, qsizetype size, unsigned char tag,
    const unsigned char* ad, qsizetype adSize)
{
    if (twoCores_ && adSize == 0 && size >= kSplitFrom) {
        if (!sealer_)
            sealer_ = RecordSealer::start(); // the helper thread only for a file that needs it
        // The helper seals with this state's key and nonce, and the MAC follows the 1 + size bytes
        // of tag and text; advance moves the state on from that MAC.
        if (sealer_ && sealer_->seal(state_.k, state_.nonce, sealed, plain, size, tag)) {
            advance(sealed + 1 + size, tag);
            return;
        }
        twoCores_ = false; // OpenSSL lacks a part or a call failed: the ways below
        sealer_.reset();
    }
    // If OpenSSL fails on this record, the state has not moved, so libsodium seals the same record
    // again from the start.
    if (context_ && sameAsTheAead(size) && pushThroughOpenSsl(sealed, plain, size, tag, ad, adSize))
        return;
    crypto_secretstream_xchacha20poly1305_push(
        &state_, sealed, nullptr, plain, size_t(size), ad, size_t(adSize), tag);
}

bool ChunkCipher::pull(unsigned char* plain, const unsigned char* sealed, qsizetype size, unsigned char& tag,
    const unsigned char* ad, qsizetype adSize)
{
    if (size < kOverhead)
        return false;
    const qsizetype plainSize = size - kOverhead;
    // A MAC mismatch found by OpenSSL is final; only a failed set-up (nullopt) sends the record to
    // libsodium.
    if (context_ && sameAsTheAead(plainSize)) {
        if (const auto authentic = pullThroughOpenSsl(plain, sealed, size, tag, ad, adSize))
            return *authentic;
    }
    if (crypto_secretstream_xchacha20poly1305_pull(
            &state_, plain, nullptr, &tag, sealed, size_t(size), ad, size_t(adSize))
        == 0)
        return true;
    // The failed output is wiped, so no unauthenticated text stays in the caller's buffer.
    secure::wipe(plain, size_t(plainSize));
    return false;
}

bool ChunkCipher::pushThroughOpenSsl(unsigned char* sealed, const unsigned char* plain, qsizetype size,
    unsigned char tag, const unsigned char* ad, qsizetype adSize)
{
    // The record is laid out as libsodium's: a 64-byte block holding the tag and zeros is
    // encrypted first, then the message. Only the block's first byte is kept, as sealed[0],
    // followed by the ciphertext and the 16-byte MAC.
    std::array<unsigned char, kBlockSize> block{};
    block[0] = tag;
    unsigned char* const mac = sealed + 1 + size;
    int written = 0;
    const bool sealedHere = crypt(kEncrypt, block.data(), sealed + 1, plain, size, ad, adSize)
        && EVP_CipherFinal_ex(context_, block.data(), &written) == 1 && written == 0
        && EVP_CIPHER_CTX_ctrl(context_, EVP_CTRL_AEAD_GET_TAG, kMacSize, mac) == 1;
    sealed[0] = block[0];
    secure::wipe(block.data(), block.size());
    if (!sealedHere) {
        dropOpenSsl();
        return false;
    }
    advance(mac, tag);
    return true;
}

std::optional<bool> ChunkCipher::pullThroughOpenSsl(unsigned char* plain, const unsigned char* sealed,
    qsizetype size, unsigned char& tag, const unsigned char* ad, qsizetype adSize)
{
    const qsizetype plainSize = size - kOverhead;
    const unsigned char* const mac = sealed + 1 + plainSize;
    // The tag's block as it was sealed: its first byte came with the record, the rest is
    // the key stream over zeros.
    std::array<unsigned char, kBlockSize> block{};
    // The AEAD must process the whole 64-byte block to reach the message's key stream and MAC. The
    // 63 dropped bytes were zeros, so their ciphertext equals the key stream, which is generated
    // here at block 1.
    crypto_stream_chacha20_ietf_xor_ic(block.data(), block.data(), kBlockSize, state_.nonce, 1, state_.k);
    block[0] = sealed[0];
    std::array<unsigned char, kMacSize> expected;
    std::memcpy(expected.data(), mac, kMacSize);
    if (!crypt(kDecrypt, block.data(), plain, sealed + 1, plainSize, ad, adSize)
        || EVP_CIPHER_CTX_ctrl(context_, EVP_CTRL_AEAD_SET_TAG, kMacSize, expected.data()) != 1) {
        secure::wipe(block.data(), block.size());
        secure::wipe(plain, size_t(plainSize));
        dropOpenSsl();
        return std::nullopt;
    }
    const unsigned char recordTag = block[0];
    int written = 0;
    // With every step before it done, the final step fails only on a MAC that does not match.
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

bool ChunkCipher::crypt(int direction, unsigned char* block, unsigned char* out, const unsigned char* in,
    qsizetype size, const unsigned char* ad, qsizetype adSize)
{
    int written = 0;
    int blockWritten = 0;
    int outWritten = 0;
    // Key and nonce are set again for every record, because advance changes the nonce and a rekey
    // changes the key.
    return EVP_CipherInit_ex(context_, nullptr, nullptr, state_.k, state_.nonce, direction) == 1
        && (adSize == 0 || EVP_CipherUpdate(context_, nullptr, &written, ad, asInt(adSize)) == 1)
        && EVP_CipherUpdate(context_, block, &blockWritten, block, kBlockSize) == 1
        && blockWritten == kBlockSize && EVP_CipherUpdate(context_, out, &outWritten, in, asInt(size)) == 1
        && outWritten == asInt(size);
}

void ChunkCipher::dropOpenSsl()
{
    EVP_CIPHER_CTX_free(context_);
    context_ = nullptr;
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
