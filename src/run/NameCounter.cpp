/*
 * Keeps the name counter in the store and in its cnt.cfg mirror. Every change goes through
 * updateCounter, which runs an edit on the stored value inside the store's update and then writes
 * the result atomically to the mirror. storeCounter only raises the value, and
 * reserveCounterValues hands out a block that starts at it.
 */
#include "run/NameCounter.h"

#include "app/AppContext.h"
#include "app/Conversions.h"
#include "app/Messages.h"
#include "app/StoreNames.h"
#include "platform/AtomicFile.h"
#include "run/ProtectedNames.h"

#include <algorithm>

namespace orvin {
namespace {

// The stored counter, or nothing when it is garbage or a hand edit out of range.
std::optional<qint64> usableCounter(const QString& stored)
{
    // The parsed value is rounded half-even; a negative result or one above kMaxCounter counts as
    // absent.
    const qint64 value = convert::roundHalfEven(convert::numericValue(stored));
    if (value < 0 || value > ProtectedNameSequence::kMaxCounter)
        return std::nullopt;
    return value;
}

// Stores the counter through `edit` under the store's lock, and mirrors it in cnt.cfg.
void updateCounter(AppContext& context, const std::function<qint64(std::optional<qint64>)>& edit)
{
    // The edit runs inside the store's update, so FileCount is read and rewritten together under
    // its lock.
    const QString number = context.store.updateAppValue(names::FileCount,
        [&edit](const QString& stored) { return QString::number(edit(usableCounter(stored))); });
    // A failed store save is only logged; the mirror is still written with the new number.
    if (context.store.lastSaveFailed())
        context.status.appendStatus(text::kWriteFailed + context.store.filePath());
    QString error;
    // The mirror holds only the number, followed by CRLF.
    if (!saveFileAtomically(context.counterFilePath(), number.toLatin1() + "\r\n", &error))
        context.status.appendStatus(
            text::kWriteFailed + context.counterFilePath() + QStringLiteral(" (") + error + u')');
}

} // namespace

void storeCounter(AppContext& context, qint64 counter)
{
    // An absent or unusable stored value takes `counter`; otherwise the larger value wins, so a
    // stored 40 and a counter of 35 keep 40.
    updateCounter(context,
        [counter](std::optional<qint64> current) { return std::max(current.value_or(counter), counter); });
}

CounterBlock reserveCounterValues(AppContext& context, qint64 count)
{
    CounterBlock block;
    updateCounter(context, [&](std::optional<qint64> current) {
        // The start is capped so that next + count never passes kMaxCounter. For example, a stored
        // 10 and a count of 3 give next 10 and end 13, and 13 is stored.
        block.next = std::min(current.value_or(0), ProtectedNameSequence::kMaxCounter - count);
        block.end = block.next + count;
        return block.end;
    });
    return block;
}

} // namespace orvin
