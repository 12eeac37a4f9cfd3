#include "engine/SecurityLevel.h"

#include <QStringList>

namespace orvin::level {
namespace {

const QStringList& passwordCycle()
{
    static const QStringList cycle{kLow, kMed, kHigh, kHighPlus};
    return cycle;
}

const QStringList& keyFileCycle()
{
    static const QStringList cycle{kHigh, kVigh, kUigh};
    return cycle;
}

} // namespace

QString next(const QString& current, Step step, bool keyFileMode)
{
    const QStringList& cycle = keyFileMode ? keyFileCycle() : passwordCycle();
    const qsizetype at = cycle.indexOf(current);
    if (at < 0)
        return kHigh;
    const qsizetype size = cycle.size();
    return cycle.at((at + (step == Step::Up ? 1 : size - 1)) % size);
}

int menuIndex(const QString& level)
{
    return static_cast<int>(passwordCycle().indexOf(level));
}

bool isKeyFileLevel(const QString& level)
{
    return keyFileCycle().contains(level);
}

bool isPasswordLevel(const QString& level)
{
    return passwordCycle().contains(level);
}

} // namespace orvin::level
