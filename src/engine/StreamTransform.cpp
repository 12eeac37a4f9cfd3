/*
 * Transforms a stream block by block. Each block is read from the source and padded with zeros
 * past the input's end. It is then run through BlockWalker, patched by finishBlock when one is
 * set, and written only up to the output length. BlockWalker applies the key pattern to the
 * positions that the level plan's passes cover, reports progress and checks for a stop. The first
 * read failure, stop or write failure ends the loop and becomes the outcome.
 */
#include "engine/StreamTransform.h"

#include "app/AppContext.h"
#include "platform/SecureWipe.h"
#include "run/RunControl.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace orvin {
namespace {

// The transform of one block, cut into runs that end at percentage changes.
class BlockWalker {
public:
    BlockWalker(AppContext& context, const LevelPlan& plan, const KeyPattern& key, StopCheck& stop)
        : plan_(plan)
        , key_(key)
        , stop_(stop)
        , progress_(context)
    {
    }

    bool transform(char* block, qint64 offset, qint64 size)
    {
        // Positions are 1-based across the whole stream, so a pass lands on the same bytes however
        // the blocks split it.
        qint64 position = offset + 1;
        const qint64 end = offset + size;
        while (position <= end) {
            const LevelPlan::Pass* pass = passAt(position);
            if (!pass) {
                position = nextPassStart(position, end);
                continue;
            }
            if (!stop_.mayContinue())
                return false;
            const int current = pass->percentAt(position);
            // When the percent at this byte differs from the last report, the run is this byte
            // alone and it is then reported. Otherwise the run goes to where the next percent
            // starts, the pass's end or the block's end.
            const qint64 change
                = current != progress_.last() ? position : pass->nextPercentStart(progress_.last());
            const qint64 runEnd = std::min({change, pass->last, end});
            key_.apply(block + (position - offset - 1), runEnd - position + 1,
                (position - pass->first) % key_.keyLength());
            if (runEnd == change)
                progress_.report(pass->percentAt(runEnd));
            if (runEnd == pass->last && pass == &plan_.first && plan_.second)
                progress_.force(50);
            position = runEnd + 1;
        }
        return true;
    }

private:
    const LevelPlan::Pass* passAt(qint64 position) const
    {
        if (plan_.first.contains(position))
            return &plan_.first;
        if (plan_.second && plan_.second->contains(position))
            return &*plan_.second;
        return nullptr;
    }

    qint64 nextPassStart(qint64 position, qint64 end) const
    {
        // Bytes outside every pass stay as they were. Returning end + 1 ends the walk when no pass
        // begins later in the block.
        qint64 next = end + 1;
        for (const LevelPlan::Pass* pass : {&plan_.first, plan_.second ? &*plan_.second : nullptr}) {
            if (pass && pass->first > position && pass->first <= pass->last)
                next = std::min(next, pass->first);
        }
        return next;
    }

    const LevelPlan& plan_;
    const KeyPattern& key_;
    StopCheck& stop_;
    RunProgress progress_;
};

// Reads until `size` bytes are in or the source ends.
qint64 readFully(const TransformStream& stream, char* data, qint64 size)
{
    qint64 filled = 0;
    while (filled < size) {
        const qint64 got = stream.read(data + filled, size - filled);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        filled += got;
    }
    return filled;
}

} // namespace

StreamOutcome streamTransform(AppContext& context, const LevelPlan& plan, const KeyPattern& key,
    StopCheck& stop, const TransformStream& stream)
{
    BlockWalker walker(context, plan, key, stop);
    QByteArray buffer(std::min(kBlockSize, std::max<qint64>(stream.length, 1)), Qt::Uninitialized);
    StreamOutcome outcome = StreamOutcome::Done;
    for (qint64 offset = 0; offset < stream.length && outcome == StreamOutcome::Done;) {
        const qint64 size = std::min<qint64>(buffer.size(), stream.length - offset);
        // With length 103 and inputLength 100, the last three bytes read nothing and are zeroed
        // below, before the walker and finishBlock see them.
        const qint64 wanted = std::clamp<qint64>(stream.inputLength - offset, 0, size);
        if (readFully(stream, buffer.data(), wanted) != wanted) {
            outcome = StreamOutcome::ReadFailed;
            break;
        }
        std::memset(buffer.data() + wanted, 0, size - wanted);
        if (!walker.transform(buffer.data(), offset, size)) {
            outcome = StreamOutcome::Stopped;
            break;
        }
        if (stream.finishBlock)
            stream.finishBlock(buffer.data(), offset, size);
        // With outputLength 100 in a 103-byte stream, the last three transformed bytes are never
        // written.
        const qint64 output = std::clamp<qint64>(stream.outputLength - offset, 0, size);
        if (output > 0 && !stream.write(buffer.constData(), output))
            outcome = StreamOutcome::WriteFailed;
        offset += size;
        context.port.yield();
    }
    secure::wipe(buffer);
    return outcome;
}

} // namespace orvin
