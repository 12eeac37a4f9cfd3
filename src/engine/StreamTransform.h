#pragma once

#include "engine/Transform.h"

#include <functional>

namespace orvin {

struct AppContext;
class StopCheck;

inline constexpr qint64 kBlockSize = qint64(1) << 20;

// Where the bytes of one streamed transform come from and go to. The stream is `length`
// bytes long: the source gives the first `inputLength` of them and the rest are zero (the
// room for the trailer when protecting); the first `outputLength` are written (restoring
// drops the trailer).
struct TransformStream {
    qint64 length = 0;
    qint64 inputLength = 0;
    qint64 outputLength = 0;
    // Fills up to `size` bytes; returns how many, 0 at the end, -1 on a read error.
    std::function<qint64(char* data, qint64 size)> read;
    std::function<bool(const char* data, qint64 size)> write;
    // Sees each transformed block (positions offset+1 .. offset+size) before it is written.
    std::function<void(char* data, qint64 offset, qint64 size)> finishBlock;
};

enum class StreamOutcome { Done, Stopped, ReadFailed, WriteFailed };

// Runs the level's transform over the stream block by block. The events a byte-by-byte loop
// would produce keep their byte positions: each block is cut where the percentage changes,
// so progress is shown (and the ETA rule applied) after the byte that changes it, and the
// stop request is looked at before the first byte after every yield.
StreamOutcome streamTransform(AppContext& context, const LevelPlan& plan, const KeyPattern& key,
    StopCheck& stop, const TransformStream& stream);

} // namespace orvin
