/*
 * Decides, on each tick of the idle timer, whether to wait, engage the disguise, or end the
 * program. showing_ is shared with the window through engage, unlock and disguiseShowing.
 */
#include "disguise/IdleCheck.h"

#include "app/AppContext.h"
#include "app/StoreNames.h"

#include <QTime>

#include <cmath>

namespace orvin {
namespace {

constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

} // namespace

std::optional<qint64> idleSeconds(const QString& lastActivity, double nowSecondsSinceMidnight)
{
    const QTime last = QTime::fromString(lastActivity, QStringLiteral("hh:mm:ss"));
    if (!last.isValid())
        return std::nullopt;
    const qint64 now = static_cast<qint64>(std::floor(nowSecondsSinceMidnight));
    // For example, a last activity of 23:59:50 (86390) and a now of 10.7 floored to 10 give
    // -86380, which becomes 20 after a day is added.
    qint64 elapsed = now - last.msecsSinceStartOfDay() / 1000;
    if (elapsed < 0)
        elapsed += kSecondsPerDay;
    return elapsed;
}

IdleCheck::IdleCheck(AppContext& context)
    : context_(context)
{
}

IdleAction IdleCheck::tick()
{
    KeyValueStore& store = context_.store;
    // Fills an empty DefaultExt with "meo" on every tick, before the showing check, so this
    // happens even while the disguise is up.
    if (store.getAppValue(names::DefaultExt).isEmpty())
        store.setAppValue(names::DefaultExt, QStringLiteral("meo"));
    // While the disguise is showing, the rest of the tick is skipped, the monitor command
    // included.
    if (showing_)
        return IdleAction::StopTimer;
    AppSettings& settings = context_.settings;
    if (settings.lastActivity.isEmpty())
        context_.markActivity();

    IdleAction action = IdleAction::None;
    // A disguiseTimer of zero or less turns the idle comparison off. The comparison is inclusive,
    // so a timer of 300 fires at exactly 300 idle seconds.
    if (settings.disguiseTimer > 0) {
        const auto idle = idleSeconds(settings.lastActivity, context_.clock.secondsSinceMidnight());
        if (idle && settings.disguiseTimer <= *idle) {
            // Any method other than "Note" ends the program straight away, and the monitor command
            // is not run on that tick.
            if (store.getAppValue(names::DisguiseMethod) != QLatin1String("Note"))
                return IdleAction::EndProgram;
            showing_ = true;
            action = IdleAction::Engage;
        }
    }
    if (context_.options.monitor && runMonitorCommand)
        runMonitorCommand();
    return action;
}

void IdleCheck::unlock()
{
    // The idle count restarts from now, so the next tick does not re-engage at once.
    context_.markActivity();
    showing_ = false;
}

} // namespace orvin
