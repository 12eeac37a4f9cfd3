#pragma once

#include "strong/BoundedQueue.h"
#include "strong/ChunkBuffer.h"
#include "strong/ChunkCipher.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace orvin::strong {

// Opens a stream's records on every core and hands them back in their order. Sealing chains
// each record to the one before through its MAC and tag, but the file holds both: the state
// each record opens with is worked out ahead from the sealed bytes alone (ChunkCipher::skip),
// and the costly part, decrypting and authenticating, runs on several threads. A record whose
// bytes were changed fails to authenticate by itself, and the states after it are worthless:
// the caller stops at the first record refused, as a reader of one record at a time would.
// A few records are in flight at most, each in the buffers the caller handed over.
class RecordOpener {
public:
    struct Record {
        ChunkBuffer sealed;
        ChunkBuffer plain; // its size is the plain bytes' size
        unsigned char tag = 0;
        bool authentic = false;
    };

    // Goes on from `stream`, which moves past every record submitted.
    explicit RecordOpener(ChunkCipher& stream, int threads = defaultThreads());
    ~RecordOpener();
    RecordOpener(const RecordOpener&) = delete;
    RecordOpener& operator=(const RecordOpener&) = delete;

    // Whether another record may be submitted before the oldest is taken back.
    bool hasRoom() const { return submitted_ - handedBack_ < slots_.size(); }
    // Starts opening the next record into `plain`, which holds at least its plain bytes.
    void submit(ChunkBuffer sealed, ChunkBuffer plain);
    // The oldest record submitted, once opened; nothing when none is in flight.
    std::optional<Record> next();

    // One thread per core, up to a few: past that the disk is the limit.
    static int defaultThreads();
    // The most records in flight with `threads`, for callers that size their buffers by it.
    static constexpr int inFlight(int threads) { return 2 * threads; }
    static constexpr int kMaxThreads = 4;

private:
    struct Job {
        quint64 number;
        ChunkCipher cipher;
        Record record;
    };

    void work();

    ChunkCipher& stream_;
    quint64 submitted_ = 0;
    quint64 handedBack_ = 0;
    BoundedQueue<Job> jobs_;
    std::mutex mutex_;
    std::condition_variable opened_;
    std::vector<std::optional<Record>> slots_; // by number, round
    std::vector<std::thread> threads_;
};

} // namespace orvin::strong
