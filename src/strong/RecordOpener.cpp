/*
 * submit() copies the stream's cipher at the record, then skips the stream past it, and worker
 * threads open the jobs. Each result lands in the slot numbered number modulo the slot count, and
 * next() waits for the results there in submission order.
 */
#include "strong/RecordOpener.h"

#include <algorithm>

namespace orvin::strong {

RecordOpener::RecordOpener(ChunkCipher& stream, int threads)
    : stream_(stream)
    , jobs_(std::size_t(inFlight(threads)))
    , slots_(std::size_t(inFlight(threads)))
{
    threads_.reserve(std::size_t(threads));
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] { work(); });
}

RecordOpener::~RecordOpener()
{
    jobs_.close();
    for (std::thread& thread : threads_)
        thread.join();
}

int RecordOpener::defaultThreads()
{
    // hardware_concurrency() may give 0, which the clamp makes 1; eight cores give 4 threads and
    // inFlight(4) = 8 slots.
    return std::clamp(int(std::thread::hardware_concurrency()), 1, kMaxThreads);
}

void RecordOpener::submit(ChunkBuffer sealed, ChunkBuffer plain)
{
    // The copy must come before skip(), or the job would start from the state after its own
    // record.
    Job job{submitted_++, stream_.copy(), {std::move(sealed), std::move(plain)}};
    stream_.skip(job.record.sealed.bytes(), job.record.sealed.size());
    jobs_.push(std::move(job));
}

std::optional<RecordOpener::Record> RecordOpener::next()
{
    if (handedBack_ == submitted_)
        return std::nullopt;
    std::optional<Record>& slot = slots_[handedBack_ % slots_.size()];
    std::unique_lock lock(mutex_);
    opened_.wait(lock, [&slot] { return slot.has_value(); });
    std::optional<Record> record = std::move(slot);
    slot.reset();
    ++handedBack_;
    return record;
}

void RecordOpener::work()
{
    while (auto job = jobs_.pop()) {
        Record& record = job->record;
        const qsizetype size = record.sealed.size();
        record.plain.resize(size - ChunkCipher::kOverhead);
        record.authentic = job->cipher.pull(record.plain.bytes(), record.sealed.bytes(), size, record.tag);
        std::lock_guard lock(mutex_);
        slots_[job->number % slots_.size()] = std::move(record);
        opened_.notify_all();
    }
}

} // namespace orvin::strong
