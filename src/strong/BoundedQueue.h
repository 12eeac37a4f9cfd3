#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace orvin::strong {

// A queue between two threads that holds at most `capacity` items: the producer waits while
// it is full, the consumer while it is empty. Closing wakes both; a closed queue takes
// nothing more and hands out what it still holds.
template <class T> class BoundedQueue {
public:
    explicit BoundedQueue(std::size_t capacity)
        : capacity_(capacity)
    {
    }

    bool push(T item)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return closed_ || items_.size() < capacity_; });
        if (closed_)
            return false;
        items_.push_back(std::move(item));
        changed_.notify_all();
        return true;
    }

    std::optional<T> pop()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return closed_ || !items_.empty(); });
        return takeFront();
    }

    // The first item without waiting, or nothing when the queue is empty.
    std::optional<T> tryPop()
    {
        std::lock_guard lock(mutex_);
        return takeFront();
    }

    void close()
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }

private:
    // With the lock held.
    std::optional<T> takeFront()
    {
        if (items_.empty())
            return std::nullopt;
        T item = std::move(items_.front());
        items_.pop_front();
        changed_.notify_all();
        return item;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<T> items_;
    std::size_t capacity_;
    bool closed_ = false;
};

} // namespace orvin::strong
