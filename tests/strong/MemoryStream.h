#pragma once

#include "strong/StrongStream.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace orvin::test {

// A stream that reads from and writes to memory, for the strong format's tests. `failWriteAt`
// makes the write that would pass that many output bytes fail, `failReadAt` every read from
// that input offset on.
struct MemoryStream {
    explicit MemoryStream(QByteArray in = {})
        : input(std::move(in))
    {
    }

    QByteArray input;
    qsizetype at = 0;
    QByteArray output;
    qint64 failWriteAt = -1;
    qint64 failReadAt = -1;
    int stopAfter = -1; // between() answers false on that call

    strong::StreamIo io()
    {
        return {[this](char* data, qint64 size) {
                    if (failReadAt >= 0 && at >= failReadAt)
                        return qint64(-1);
                    const qint64 n = std::min<qint64>(size, input.size() - at);
                    std::memcpy(data, input.constData() + at, size_t(n));
                    at += n;
                    return n;
                },
            [this](const char* data, qint64 size) {
                if (failWriteAt >= 0 && output.size() + size > failWriteAt)
                    return false;
                output.append(data, size);
                return true;
            },
            [this](quint64) { return stopAfter < 0 || stopAfter-- > 0; }};
    }
};

} // namespace orvin::test
