#include "monitor/SettleTracker.h"

#include <QSet>

namespace orvin {

void SettleTracker::observe(const QString& name, const FileSignature& signature, qint64 nowMs)
{
    const auto found = seen_.constFind(name);
    if (found == seen_.cend() || found->signature != signature)
        seen_.insert(name, {signature, nowMs, false});
}

bool SettleTracker::settled(const QString& name, qint64 nowMs) const
{
    const auto found = seen_.constFind(name);
    return found != seen_.cend() && !found->held && nowMs - found->sinceMs >= kSettleMs;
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

void SettleTracker::hold(const QString& name)
{
    if (const auto found = seen_.find(name); found != seen_.end())
        found->held = true;
}

bool SettleTracker::held(const QString& name) const
{
    const auto found = seen_.constFind(name);
    return found != seen_.cend() && found->held;
}

void SettleTracker::forget(const QString& name)
{
    seen_.remove(name);
}

void SettleTracker::keepOnly(const QStringList& names)
{
    const QSet<QString> kept(names.cbegin(), names.cend());
    seen_.removeIf([&kept](const auto& entry) { return !kept.contains(entry.key()); });
}

bool SettleTracker::anyWaiting() const
{
    return std::any_of(seen_.cbegin(), seen_.cend(), [](const Seen& seen) { return !seen.held; });
}

bool SettleTracker::anyHeld() const
{
    return std::any_of(seen_.cbegin(), seen_.cend(), [](const Seen& seen) { return seen.held; });
}

} // namespace orvin
