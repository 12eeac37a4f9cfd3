#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvin {

// The bytes of an L-byte buffer that a level transforms. Positions count from 1. Pass 1 runs
// over 1..C with C = L / divisor (2 for "Low", 3 for "Med", 1 for every other level); "Med"
// adds pass 2 over L-C..L, both ends included. Each pass starts at key byte 1.
struct LevelPlan {
    struct Pass {
        qint64 first = 1;
        qint64 last = 0; // an empty pass has last < first
        // The percentage reported at position i is i * scale / divisor.
        int scale = 100;
        qint64 divisor = 1;

        bool contains(qint64 position) const { return position >= first && position <= last; }
        int percentAt(qint64 position) const { return static_cast<int>(position * scale / divisor); }
        // The first position whose percentage is above `percent`.
        qint64 nextPercentStart(int percent) const;
    };

    static LevelPlan of(const QString& level, qint64 length);

    qint64 length = 0;
    qint64 chunk = 0;
    Pass first;
    std::optional<Pass> second; // "Med" only
};

// The key laid out once so that any run of up to `span` bytes starting at any key index is
// one contiguous stretch of the pattern; the XOR then goes a machine word at a time instead
// of stepping a key index per byte. The pattern is wiped when destroyed.
class KeyPattern {
public:
    KeyPattern(const QByteArray& key, qint64 span);
    ~KeyPattern();
    KeyPattern(const KeyPattern&) = delete;
    KeyPattern& operator=(const KeyPattern&) = delete;

    // XORs data[0..size) with the key, data[0] meeting key byte `keyIndex` (from 0).
    void apply(char* data, qint64 size, qint64 keyIndex) const;
    qint64 keyLength() const { return keyLength_; }

private:
    QByteArray pattern_;
    qint64 keyLength_;
    qint64 span_;
};

// XORs the bytes of buffer (which holds positions offset+1 .. offset+size of the L-byte
// stream) that the plan's passes cover.
void transformRange(const LevelPlan& plan, const KeyPattern& key, char* buffer, qint64 offset, qint64 size);

// The whole transform of a buffer held in memory; its own inverse.
void transformBuffer(QByteArray& buffer, const QByteArray& key, const QString& level);

} // namespace orvin
