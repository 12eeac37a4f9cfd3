#include "strong/RecordSealer.h"

#include "platform/SecureWipe.h"

#include <QtEndian>

#include <openssl/evp.h>
#include <sodium.h>

#include <algorithm>
#include <array>

namespace orvin::strong {
namespace {

// Small enough that the MAC follows closely, a whole number of ChaCha20 blocks.
constexpr qsizetype kSlice = 64 * 1024;
constexpr int kBlockSize = 64;
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr std::size_t kMacSize = 16;
static_assert(kSlice % kBlockSize == 0);

int slicesOf(qsizetype size)
{
    return int((size + kSlice - 1) / kSlice);
}

// Waits until the helper has done more than `slices` slices, or failed (-1); what it has done.
int waitForMoreThan(std::atomic<int>& done, int slices)
{
    int now = done.load();
    while (now >= 0 && now <= slices) {
        done.wait(now);
        now = done.load();
    }
    return now;
}

} // namespace

std::unique_ptr<RecordSealer> RecordSealer::start()
{
#if defined(OPENSSL_NO_CHACHA) || defined(OPENSSL_NO_POLY1305)
    return nullptr;
#else
    EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
    EVP_MAC* poly1305 = EVP_MAC_fetch(nullptr, "POLY1305", nullptr);
    EVP_MAC_CTX* mac = poly1305 ? EVP_MAC_CTX_new(poly1305) : nullptr;
    EVP_MAC_free(poly1305); // the context holds its own reference
    if (!cipher || !mac || EVP_EncryptInit_ex(cipher, EVP_chacha20(), nullptr, nullptr, nullptr) != 1) {
        EVP_CIPHER_CTX_free(cipher);
        EVP_MAC_CTX_free(mac);
        return nullptr;
    }
    return std::unique_ptr<RecordSealer>(new RecordSealer(cipher, mac));
#endif
}

RecordSealer::RecordSealer(evp_cipher_ctx_st* cipher, evp_mac_ctx_st* mac)
    : cipher_(cipher)
    , mac_(mac)
    , helper_([this] { encryptRecords(); })
{
}

RecordSealer::~RecordSealer()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    helper_.join();
    EVP_CIPHER_CTX_free(cipher_); // both wipe the keys they hold
    EVP_MAC_CTX_free(mac_);
}

bool RecordSealer::seal(const unsigned char* key, const unsigned char* nonce, unsigned char* sealed,
    const unsigned char* plain, qsizetype size, unsigned char tag)
{
    if (size <= 0)
        return false;
    {
        std::lock_guard lock(mutex_);
        key_ = key;
        nonce_ = nonce;
        out_ = sealed + 1;
        in_ = plain;
        size_ = size;
        slicesDone_ = 0;
        ++round_;
    }
    changed_.notify_all();

    // The MAC's key is the key stream's first block; the tag's block, the second, comes first.
    std::array<unsigned char, kBlockSize> macKey{};
    crypto_stream_chacha20_ietf(macKey.data(), kBlockSize, nonce, key);
    std::array<unsigned char, kBlockSize> block{};
    block[0] = tag;
    crypto_stream_chacha20_ietf_xor_ic(block.data(), block.data(), kBlockSize, nonce, 1, key);
    sealed[0] = block[0];
    bool sealedHere = EVP_MAC_init(mac_, macKey.data(), kKeySize, nullptr) == 1
        && EVP_MAC_update(mac_, block.data(), kBlockSize) == 1;
    secure::wipe(macKey.data(), macKey.size());
    secure::wipe(block.data(), block.size());

    const int slices = slicesOf(size);
    for (int slice = 0; slice < slices && sealedHere; ++slice) {
        sealedHere = waitForMoreThan(slicesDone_, slice) > slice;
        const qsizetype from = slice * kSlice;
        sealedHere = sealedHere
            && EVP_MAC_update(mac_, out_ + from, std::size_t(std::min(kSlice, size - from))) == 1;
    }
    // The helper is done with this record before anything else writes to it.
    if (slices > 0 && waitForMoreThan(slicesDone_, slices - 1) != slices)
        sealedHere = false;

    // libsodium pads the message with size % 16 zeros, then counts the associated data (none)
    // and the tag's block with the message.
    const std::array<unsigned char, 16> zeros{};
    std::array<unsigned char, 16> lengths{};
    qToLittleEndian(quint64(0), lengths.data());
    qToLittleEndian(quint64(kBlockSize + size), lengths.data() + 8);
    std::size_t written = 0;
    return sealedHere && EVP_MAC_update(mac_, zeros.data(), std::size_t(size % 16)) == 1
        && EVP_MAC_update(mac_, lengths.data(), lengths.size()) == 1
        && EVP_MAC_final(mac_, sealed + 1 + size, &written, kMacSize) == 1 && written == kMacSize;
}

void RecordSealer::encryptRecords()
{
    quint64 seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || round_ != seen; });
            if (stopping_)
                return;
            seen = round_;
        }
        // The message's key stream starts at the third block, after the MAC's key and the tag's.
        std::array<unsigned char, 16> iv{};
        qToLittleEndian(quint32(2), iv.data());
        std::copy(nonce_, nonce_ + kNonceSize, iv.begin() + 4);
        bool ok = EVP_EncryptInit_ex(cipher_, nullptr, nullptr, key_, iv.data()) == 1;
        const int slices = slicesOf(size_);
        for (int slice = 0; slice < slices; ++slice) {
            const qsizetype from = slice * kSlice;
            const int length = int(std::min(kSlice, size_ - from));
            int written = 0;
            ok = ok && EVP_EncryptUpdate(cipher_, out_ + from, &written, in_ + from, length) == 1
                && written == length;
            slicesDone_ = ok ? slice + 1 : -1;
            slicesDone_.notify_all();
            if (!ok)
                break;
        }
    }
}

} // namespace orvin::strong
