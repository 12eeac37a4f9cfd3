/*
 * The inputs are copied into a Work that the worker thread and the caller share. The caller waits
 * on it in steps of kLookEvery and calls `waiting` between steps. It leaves with Stopped when that
 * says no, while the worker's share keeps Work alive until the worker is done.
 */
#include "strong/DerivationAside.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace orvin::strong {
namespace {

constexpr std::chrono::milliseconds kLookEvery{10};

// What the worker holds: its own copies, so that it may outlive the caller that gave up.
struct Work {
    Stretch stretch;
    SecretKey secret;
    KdfParams kdf;
    Salt salt;
    SecretKey key;

    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool derived = false;

    void run()
    {
        // Stretching runs unlocked, so the caller's waits time out and `waiting` gets called
        // meanwhile.
        const bool ok = stretch(key, secret, kdf, salt);
        const std::lock_guard lock(mutex);
        derived = ok;
        done = true;
        finished.notify_all();
    }
};

DerivedKey resultOf(const Work& work)
{
    if (!work.derived)
        return {Derivation::OutOfMemory, {}};
    return {Derivation::Derived, work.key};
}

} // namespace

DerivedKey deriveAside(const Stretch& stretch, const SecretKey& secret, const KdfParams& kdf,
    const Salt& salt, const KeepWaiting& waiting)
{
    auto work = std::make_shared<Work>();
    work->stretch = stretch;
    std::memcpy(work->secret.data(), secret.data(), kKeySize);
    work->kdf = kdf;
    work->salt = salt;
    try {
        std::thread([work] { work->run(); }).detach();
    } catch (const std::system_error&) {
        // Here done is already true when the wait starts, so `waiting` is never called.
        work->run(); // no thread to be had: the caller waits
    }
    std::unique_lock lock(work->mutex);
    while (!work->finished.wait_for(lock, kLookEvery, [&work] { return work->done; })) {
        lock.unlock();
        const bool goOn = waiting();
        lock.lock();
        // `waiting` ran unlocked, so the key may have come in meanwhile; then it is returned
        // instead of Stopped.
        if (!goOn && !work->done)
            return {Derivation::Stopped, {}};
    }
    return resultOf(*work);
}

} // namespace orvin::strong
