#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

namespace orvin {
struct AppContext;
}

namespace orvin::zsplit {

class StagedOutput;

enum class CopyOutcome { Done, Stopped, ReadFailed, WriteFailed };

// Moves bytes from files into outputs one block at a time, so memory stays the same whatever
// the file size. Progress is shown as the share of `total` bytes copied so far, and the
// window gets its events between blocks; a stop request seen then ends the copy.
class BlockCopy {
public:
    BlockCopy(AppContext& context, qint64 total, const bool& stopRequested);
    ~BlockCopy();
    BlockCopy(const BlockCopy&) = delete;
    BlockCopy& operator=(const BlockCopy&) = delete;

    // Copies `length` bytes of `from`, starting at `offset`.
    CopyOutcome copy(QFile& from, qint64 offset, qint64 length, StagedOutput& to);
    bool write(const char* data, qint64 size, StagedOutput& to);

private:
    void advance(qint64 size);

    AppContext& context_;
    qint64 total_;
    const bool& stopRequested_;
    qint64 done_ = 0;
    int percent_ = -1;
    QByteArray buffer_;
};

enum class MarkerSearch { Found, Missing, ReadFailed };

// Looks for the marker in the chain piece from `from` on, at every offset whose 20 bytes lie
// inside the piece; `offset` is where it starts when found.
MarkerSearch findMarker(AppContext& context, QFile& chain, qint64 from, qint64& offset);

} // namespace orvin::zsplit
