/*
 * Copies file ranges into staged outputs through one reused block buffer, and searches a chain
 * piece for the marker in overlapping windows. BlockCopy counts every byte written toward total_
 * and redraws progress only when the whole percent changes; for writes that leave the percent
 * unchanged, it lets the port yield instead. The stop flag is a reference to the caller's bool and
 * is checked before each block. The destructor sets progress back to 0, however the copy ended.
 */
#include "zsplit/BlockCopy.h"

#include "app/AppContext.h"
#include "engine/StreamTransform.h"
#include "zsplit/PieceLayout.h"
#include "zsplit/StagedOutput.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace orvin::zsplit {
namespace {

// Reads until `size` bytes are in; false on a read error or an early end.
bool readExactly(QFile& file, char* data, qint64 size)
{
    while (size > 0) {
        // read may return fewer bytes than asked, so the loop keeps going; 0 (an early end) and -1
        // (an error) both fail.
        const qint64 got = file.read(data, size);
        if (got <= 0)
            return false;
        data += got;
        size -= got;
    }
    return true;
}

} // namespace

BlockCopy::BlockCopy(AppContext& context, qint64 total, const bool& stopRequested)
    : context_(context)
    , total_(total)
    , stopRequested_(stopRequested)
    , buffer_(kBlockSize, Qt::Uninitialized)
{
}

BlockCopy::~BlockCopy()
{
    context_.status.showProgress(0);
}

CopyOutcome BlockCopy::copy(QFile& from, qint64 offset, qint64 length, StagedOutput& to)
{
    // A zero-length copy never seeks, so it gives Done even for an offset at or past the end.
    if (length > 0 && !from.seek(offset))
        return CopyOutcome::ReadFailed;
    while (length > 0) {
        if (stopRequested_)
            return CopyOutcome::Stopped;
        // Each block is at most the buffer's kBlockSize bytes; the last one takes what remains.
        const qint64 size = std::min<qint64>(length, buffer_.size());
        if (!readExactly(from, buffer_.data(), size))
            return CopyOutcome::ReadFailed;
        if (!write(buffer_.constData(), size, to))
            return CopyOutcome::WriteFailed;
        length -= size;
    }
    return CopyOutcome::Done;
}

bool BlockCopy::write(const char* data, qint64 size, StagedOutput& to)
{
    if (!to.write(data, size))
        return false;
    advance(size);
    return true;
}

void BlockCopy::advance(qint64 size)
{
    done_ += size;
    // With total 0, every write shows 100. With total 1000, done 250 gives 25; the next 5 bytes
    // still give 25, so the port yields instead of redrawing.
    const int percent = total_ > 0 ? int(done_ * 100 / total_) : 100;
    if (percent != percent_) {
        percent_ = percent;
        context_.status.showProgress(percent);
    } else {
        context_.port.yield();
    }
}

MarkerSearch findMarker(AppContext& context, QFile& chain, qint64 from, qint64& offset)
{
    const qint64 length = chain.size();
    // Each window overlaps the one before by a marker less one byte, so no start is missed.
    QByteArray window(kBlockSize + kMarkerSize - 1, Qt::Uninitialized);
    // The loop ends once fewer than 20 bytes remain from start; a from past length − 20 gives
    // Missing at once without reading.
    for (qint64 start = from; start + kMarkerSize <= length; start += kBlockSize) {
        // Near the end of the file the window shrinks to what is left.
        const qint64 size = std::min<qint64>(window.size(), length - start);
        if (!chain.seek(start) || !readExactly(chain, window.data(), size))
            return MarkerSearch::ReadFailed;
        const auto* found = static_cast<const char*>(
            ::memmem(window.constData(), size_t(size), marker().data(), size_t(kMarkerSize)));
        if (found) {
            // offset is written only on Found; otherwise the caller's value is left as it was.
            offset = start + (found - window.constData());
            return MarkerSearch::Found;
        }
        context.port.yield();
    }
    return MarkerSearch::Missing;
}

} // namespace orvin::zsplit
