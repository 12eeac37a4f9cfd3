/*
 * Decides which byte positions a security level transforms and XORs them with a repeating key.
 * LevelPlan::of fixes the passes and their progress scaling. KeyPattern lays the key out so that
 * runs XOR a word at a time. transformRange intersects a buffer's positions with each pass, so
 * blocks at any offsets give the same bytes as one whole-buffer call.
 */
#include "engine/Transform.h"

#include "engine/SecurityLevel.h"
#include "platform/SecureWipe.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace orvin {
namespace {

qint64 divisorOf(const QString& level)
{
    if (level == level::kLow)
        return 2;
    if (level == level::kMed)
        return 3;
    return 1;
}

// Four independent 64-bit words per step; the compiler turns this into vector code.
void xorInto(char* data, const char* pattern, qint64 size)
{
    qint64 i = 0;
    // The memcpy copies sidestep alignment and aliasing limits; the tail loop then finishes the
    // last fewer than 32 bytes singly.
    for (; i + 32 <= size; i += 32) {
        std::uint64_t d[4];
        std::uint64_t p[4];
        std::memcpy(d, data + i, 32);
        std::memcpy(p, pattern + i, 32);
        for (int w = 0; w < 4; ++w)
            d[w] ^= p[w];
        std::memcpy(data + i, d, 32);
    }
    for (; i < size; ++i)
        data[i] = static_cast<char>(data[i] ^ pattern[i]);
}

} // namespace

qint64 LevelPlan::Pass::nextPercentStart(int percent) const
{
    // Smallest i with i * scale / divisor >= percent + 1.
    return ((percent + 1) * divisor + scale - 1) / scale;
}

LevelPlan LevelPlan::of(const QString& level, qint64 length)
{
    LevelPlan plan;
    plan.length = length;
    plan.chunk = length / divisorOf(level);
    const bool twoPasses = level == level::kMed;
    // The divisor is clamped to 1 so that a file shorter than the level's divisor, whose chunk is
    // 0, gets the empty pass 1..0 without dividing by zero. At length 10 under "Med", the chunk is
    // 3: pass 1 covers 1..3 and reports up to 50, and pass 2 covers 7..10.
    plan.first = {1, plan.chunk, twoPasses ? 50 : 100, std::max<qint64>(plan.chunk, 1)};
    if (twoPasses)
        plan.second = Pass{length - plan.chunk, length, 100, std::max<qint64>(length, 1)};
    return plan;
}

KeyPattern::KeyPattern(const QByteArray& key, qint64 span)
    : keyLength_(key.size())
    , span_(span)
{
    // One key length of slack past span, so that a run of span bytes starting at any key index
    // stays inside the pattern.
    pattern_.resize(span + keyLength_);
    for (qint64 i = 0; i < pattern_.size(); i += keyLength_)
        std::memcpy(pattern_.data() + i, key.constData(), std::min(keyLength_, pattern_.size() - i));
}

KeyPattern::~KeyPattern()
{
    secure::wipe(pattern_);
}

void KeyPattern::apply(char* data, qint64 size, qint64 keyIndex) const
{
    while (size > 0) {
        const qint64 run = std::min(size, span_);
        xorInto(data, pattern_.constData() + keyIndex, run);
        keyIndex = (keyIndex + run) % keyLength_;
        data += run;
        size -= run;
    }
}

void transformRange(const LevelPlan& plan, const KeyPattern& key, char* buffer, qint64 offset, qint64 size)
{
    auto applyPass = [&](const LevelPlan::Pass& pass) {
        const qint64 from = std::max(pass.first, offset + 1);
        const qint64 to = std::min(pass.last, offset + size);
        if (from <= to)
            key.apply(buffer + (from - offset - 1), to - from + 1, (from - pass.first) % key.keyLength());
    };
    applyPass(plan.first);
    if (plan.second)
        applyPass(*plan.second);
}

void transformBuffer(QByteArray& buffer, const QByteArray& key, const QString& level)
{
    const LevelPlan plan = LevelPlan::of(level, buffer.size());
    const KeyPattern pattern(key, std::min<qint64>(std::max<qint64>(buffer.size(), 1), 1 << 20));
    transformRange(plan, pattern, buffer.data(), 0, buffer.size());
}

} // namespace orvin
