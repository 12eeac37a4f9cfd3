/*
 * Holds two level cycles and steps through whichever one is active. The password cycle has four
 * levels and the key-file cycle has three, with High in both.
 */
#include "engine/SecurityLevel.h"

#include <QStringList>

namespace orvin::level {
namespace {

const QStringList& keyFileCycle()
{
    static const QStringList cycle{kHigh, kVigh, kUigh};
    return cycle;
}

} // namespace

const QStringList& menuLevels()
{
    static const QStringList levels{kLow, kMed, kHigh, kHighPlus};
    return levels;
}

QString next(const QString& current, Step step, bool keyFileMode)
{
    const QStringList& cycle = keyFileMode ? keyFileCycle() : menuLevels();
    const qsizetype at = cycle.indexOf(current);
    if (at < 0)
        return kHigh;
    const qsizetype size = cycle.size();
    // Down adds size - 1, which is a step back with wrap: Low goes down to High+, and Uigh goes up
    // to High.
    return cycle.at((at + (step == Step::Up ? 1 : size - 1)) % size);
}

int menuIndex(const QString& level)
{
    return static_cast<int>(menuLevels().indexOf(level));
}

bool isKeyFileLevel(const QString& level)
{
    return keyFileCycle().contains(level);
}

bool isPasswordLevel(const QString& level)
{
    return menuLevels().contains(level);
}

} // namespace orvin::level
