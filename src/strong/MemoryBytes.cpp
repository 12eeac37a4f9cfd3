/*
 * Reads take bytes from input_ at a position that only moves forward; every write is appended to
 * output and reports success.
 */
#include "strong/MemoryBytes.h"

#include <algorithm>
#include <cstring>

namespace orvin::strong {

MemoryBytes::MemoryBytes(const QByteArray& input)
    : input_(input)
{
}

StreamIo MemoryBytes::io(std::function<bool(quint64 done)> between)
{
    return {[this](char* data, qint64 size) {
                // Once the input is used up, n is 0: a read of nothing.
                const qint64 n = std::min<qint64>(size, input_.size() - at_);
                std::memcpy(data, input_.constData() + at_, size_t(n));
                at_ += n;
                return n;
            },
        [this](const char* data, qint64 size) { return output.append(data, size), true; },
        std::move(between)};
}

} // namespace orvin::strong
