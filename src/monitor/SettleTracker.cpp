/*
 * Keeps one Seen record per file name in a hash: observe() creates or resets it when the signature
 * changes, settled() measures the quiet time against kSettleMs, and fail() and park() set flags
 * that return true only the first time, so each condition is reported once. A change of signature
 * clears failed and parked but carries parkSaid over, so a file parked again after it changed is
 * not reported a second time. forget() and keepOnly() drop the records of files no longer listed.
 */
#include "monitor/SettleTracker.h"

#include <QSet>

namespace orvin {

void SettleTracker::observe(const QString& name, const FileSignature& signature, qint64 nowMs)
{
    const auto found = seen_.find(name);
    // An unchanged signature keeps sinceMs, so a file first seen at 0 ms and seen the same at 400
    // and 1000 ms settles at 1000.
    if (found == seen_.end())
        seen_.insert(name, {signature, nowMs});
    else if (found->signature != signature)
        *found = {signature, nowMs, false, false, found->parkSaid};
}

bool SettleTracker::settled(const QString& name, qint64 nowMs) const
{
    const auto found = seen_.constFind(name);
    // A name never observed is not settled; with sinceMs 2000, nowMs 2999 gives false and 3000
    // gives true.
    return found != seen_.cend() && !found->parked && nowMs - found->sinceMs >= kSettleMs;
}

std::optional<FileSignature> SettleTracker::signature(const QString& name) const
{
    const auto found = seen_.constFind(name);
    return found == seen_.cend() ? std::nullopt : std::optional(found->signature);
}

void SettleTracker::restart(const QString& name, qint64 nowMs)
{
    if (const auto found = seen_.find(name); found != seen_.end())
        found->sinceMs = nowMs;
}

bool SettleTracker::fail(const QString& name)
{
    const auto found = seen_.find(name);
    // Unknown names and repeat failures return false, so only the first failure since the record
    // was last reset is reported.
    if (found == seen_.end() || found->failed)
        return false;
    found->failed = true;
    return true;
}

bool SettleTracker::park(const QString& name)
{
    const auto found = seen_.find(name);
    if (found == seen_.end())
        return false;
    found->parked = true;
    // parked is set on every call, but the return is true only while parkSaid was still false.
    return !std::exchange(found->parkSaid, true);
}

void SettleTracker::unpark(const QString& name)
{
    if (const auto found = seen_.find(name); found != seen_.end())
        found->parked = false;
}

bool SettleTracker::parked(const QString& name) const
{
    const auto found = seen_.constFind(name);
    return found != seen_.cend() && found->parked;
}

void SettleTracker::forget(const QString& name)
{
    seen_.remove(name);
}

void SettleTracker::keepOnly(const QStringList& names)
{
    const QSet<QString> kept(names.cbegin(), names.cend());
    // A set is built first so that each record's lookup is constant time instead of a scan of the
    // list.
    seen_.removeIf([&kept](const auto& entry) { return !kept.contains(entry.key()); });
}

bool SettleTracker::anyWaiting() const
{
    // A record counts here when neither flag is set and in anyLeft() when either is; an empty
    // tracker gives false for both.
    return std::any_of(
        seen_.cbegin(), seen_.cend(), [](const Seen& seen) { return !seen.failed && !seen.parked; });
}

bool SettleTracker::anyLeft() const
{
    return std::any_of(
        seen_.cbegin(), seen_.cend(), [](const Seen& seen) { return seen.failed || seen.parked; });
}

} // namespace orvin
