#pragma once

#include "strong/SecretKey.h"
#include "strong/StrongFormat.h"

#include <functional>

namespace orvin::strong {

// Where one sealing or opening reads and writes. `read` runs on a reader thread and `write`
// on a writer thread, so that the disk works while the caller's thread seals; `between`
// runs on the caller's thread after each chunk with the plain bytes done so far, and
// returns false to stop (the caller yields there and shows progress).
struct StreamIo {
    std::function<qint64(char* data, qint64 size)> read; // -1 on error, 0 at the end
    std::function<bool(const char* data, qint64 size)> write;
    std::function<bool(quint64 done)> between;
};

enum class StreamResult {
    Done,
    Stopped,
    ReadFailed,
    WriteFailed,
    Changed, // sealing: the source's length differs from the metadata's
    Refused, // opening: not this format, a wrong key, or any change to the bytes
};

// Writes the header, the metadata record and the content in full chunks, then a final record
// shorter than a chunk (empty when the content ends on a chunk's edge). The header's stream
// header is filled in here.
StreamResult seal(const SecretKey& key, Header header, const Metadata& metadata, const StreamIo& io);

// Reads and checks the header: the first step of opening, so that the caller can find the key.
std::optional<Header> readHeader(const StreamIo& io);

// Opens the rest of the stream after readHeader. Every record is authenticated before its
// bytes are written, but the caller must discard what was written unless the result is Done
// (a change in a later chunk is found only there).
StreamResult open(const SecretKey& key, const Header& header, const StreamIo& io, Metadata& metadata);

} // namespace orvin::strong
