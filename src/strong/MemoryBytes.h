#pragma once

#include "strong/StrongStream.h"

#include <QByteArray>

namespace orvin::strong {

// A stream over memory, for a small text (the memo-log) and for fuzzing: reads `input` from
// the start and appends what is written to `output`. Each side is used from the one thread the
// stream gives it; `between` runs on the caller's.
class MemoryBytes {
public:
    explicit MemoryBytes(const QByteArray& input);
    MemoryBytes(const MemoryBytes&) = delete;
    MemoryBytes& operator=(const MemoryBytes&) = delete;

    StreamIo io(std::function<bool(quint64 done)> between = [](quint64) { return true; });

    QByteArray output;

private:
    const QByteArray& input_;
    qsizetype at_ = 0;
};

} // namespace orvin::strong
