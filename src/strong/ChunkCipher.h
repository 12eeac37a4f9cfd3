#pragma once

#include "strong/SecretKey.h"

#include <QtGlobal>

#include <sodium.h>

#include <memory>
#include <optional>

struct evp_cipher_st;
struct evp_cipher_ctx_st;

namespace orvin::strong {

class RecordSealer;

// libsodium's XChaCha20-Poly1305 secretstream, byte for byte. A record of that stream whose
// message is a multiple of 8 bytes long (every full chunk) is the ChaCha20-Poly1305 AEAD of
// the IETF (RFC 8439) over the tag, 63 zero bytes and the message, of which the tag's byte,
// the message and the MAC are kept; OpenSSL does that AEAD, several times faster here than
// libsodium. Other lengths are padded differently before the MAC and go to libsodium, as do
// setting the stream up and rekeying it, and every record when OpenSSL has no such AEAD or
// one of its calls fails: the bytes are the same either way.
class ChunkCipher {
public:
    using State = crypto_secretstream_xchacha20poly1305_state;
    static constexpr unsigned char kMessage = crypto_secretstream_xchacha20poly1305_TAG_MESSAGE;
    static constexpr unsigned char kFinal = crypto_secretstream_xchacha20poly1305_TAG_FINAL;
    static constexpr qsizetype kOverhead = crypto_secretstream_xchacha20poly1305_ABYTES;

    // A new stream: its 24-byte header is written to `streamHeader`.
    static ChunkCipher forSealing(const SecretKey& key, unsigned char* streamHeader);
    // The stream a header starts; nothing when libsodium refuses the header.
    static std::optional<ChunkCipher> forOpening(const SecretKey& key, const unsigned char* streamHeader);
    // Goes on from a stream's state, as libsodium holds it, with OpenSSL's AEAD for the full
    // chunks (nothing: libsodium alone).
    explicit ChunkCipher(const State& state, const evp_cipher_st* aead = openSslAead());
    ChunkCipher(ChunkCipher&& other) noexcept;
    ChunkCipher(const ChunkCipher&) = delete;
    ChunkCipher& operator=(const ChunkCipher&) = delete;
    ChunkCipher& operator=(ChunkCipher&&) = delete;
    ~ChunkCipher(); // wipes the key

    // Writes size + kOverhead bytes to `sealed`.
    void push(unsigned char* sealed, const unsigned char* plain, qsizetype size, unsigned char tag,
        const unsigned char* ad = nullptr, qsizetype adSize = 0);
    // Writes size - kOverhead bytes to `plain` and the record's tag; false, with `plain`
    // wiped and the stream unchanged, when the record does not authenticate.
    bool pull(unsigned char* plain, const unsigned char* sealed, qsizetype size, unsigned char& tag,
        const unsigned char* ad = nullptr, qsizetype adSize = 0);

    // From now on, long records without associated data are sealed on two cores (RecordSealer),
    // where OpenSSL allows.
    void sealOnTwoCores();
    // A cipher at the same point of the stream, with a context of its own: it opens the next
    // record on another thread while this one moves on with skip().
    ChunkCipher copy() const;
    // Moves past a record without opening it, as though it authenticated: the stream goes on
    // from the record's MAC and tag, both in its sealed bytes (the tag's byte is decrypted with
    // the key stream). A record whose MAC or tag was changed fails to authenticate on its own,
    // and every state worked out after it is of no use.
    void skip(const unsigned char* sealed, qsizetype size);

    // OpenSSL's ChaCha20-Poly1305; nothing when this OpenSSL does not offer it.
    static const evp_cipher_st* openSslAead();

private:
    // Seals through OpenSSL; false, with the stream unchanged, when one of its calls failed.
    bool pushThroughOpenSsl(unsigned char* sealed, const unsigned char* plain, qsizetype size,
        unsigned char tag, const unsigned char* ad, qsizetype adSize);
    // Opens through OpenSSL: whether the record authenticates, or nothing when one of its calls
    // failed, with `plain` to be written again and the stream unchanged.
    std::optional<bool> pullThroughOpenSsl(unsigned char* plain, const unsigned char* sealed, qsizetype size,
        unsigned char& tag, const unsigned char* ad, qsizetype adSize);
    // OpenSSL's AEAD of the record so far: the associated data, the tag's block in place, then
    // the message from `in` to `out`. The caller finishes it. False when a call failed.
    bool crypt(int direction, unsigned char* block, unsigned char* out, const unsigned char* in,
        qsizetype size, const unsigned char* ad, qsizetype adSize);
    // After a failed OpenSSL call every record goes to libsodium.
    void dropOpenSsl();
    // What comes after a record: the MAC's start mixed into the nonce, the counter advanced.
    void advance(const unsigned char* mac, unsigned char tag);

    State state_;
    const evp_cipher_st* aead_ = nullptr;
    evp_cipher_ctx_st* context_ = nullptr;
    bool twoCores_ = false;
    std::unique_ptr<RecordSealer> sealer_;
};

} // namespace orvin::strong
