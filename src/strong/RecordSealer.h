#pragma once

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

struct evp_cipher_ctx_st;
struct evp_mac_ctx_st;

namespace orvin::strong {

// Seals one record of the stream on two cores. A record is ChaCha20 over its bytes and a
// Poly1305 MAC over what that gives; the next record's nonce takes this one's MAC, so records
// follow one another, but within a record a helper thread applies the key stream a slice ahead
// of the MAC on the caller's thread. The bytes are libsodium's secretstream's (a tag block, the
// message, the MAC over both with its own padding), made with OpenSSL's ChaCha20 and Poly1305.
// Records without associated data only: the content's.
class RecordSealer {
public:
    // Nothing when this OpenSSL lacks ChaCha20 or Poly1305.
    static std::unique_ptr<RecordSealer> start();
    ~RecordSealer();
    RecordSealer(const RecordSealer&) = delete;
    RecordSealer& operator=(const RecordSealer&) = delete;

    // Writes the tag's byte, the sealed message and the MAC (size + 17 bytes) to `sealed`, with
    // the key and the 12-byte nonce of the stream's state; false for an empty record or when an
    // OpenSSL call failed, with `sealed` to be written again.
    bool seal(const unsigned char* key, const unsigned char* nonce, unsigned char* sealed,
        const unsigned char* plain, qsizetype size, unsigned char tag);

private:
    RecordSealer(evp_cipher_ctx_st* cipher, evp_mac_ctx_st* mac);
    // The helper's loop: the key stream over each record handed over, slice by slice.
    void encryptRecords();

    evp_cipher_ctx_st* cipher_; // the helper's
    evp_mac_ctx_st* mac_; // the caller's

    // The record in hand, set by the caller before `round_` moves on.
    const unsigned char* key_ = nullptr;
    const unsigned char* nonce_ = nullptr;
    unsigned char* out_ = nullptr;
    const unsigned char* in_ = nullptr;
    qsizetype size_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;
    quint64 round_ = 0; // records handed over; with the mutex
    bool stopping_ = false; // with the mutex
    std::atomic<int> slicesDone_{0}; // of the record in hand; -1: the helper failed
    std::thread helper_;
};

} // namespace orvin::strong
