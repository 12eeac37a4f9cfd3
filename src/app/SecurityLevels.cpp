/*
 * Steps a level through the password or key-file cycle, wrapping at both ends, and gives a level's
 * position in the level menu.
 */
#include "app/SecurityLevels.h"

namespace orvin::levels {
namespace {

const QStringList kKeyFileCycle = {QStringLiteral("High"), QStringLiteral("Vigh"), QStringLiteral("Uigh")};

} // namespace

QString next(const QString& level, Step step, bool keyFileMode)
{
    const QStringList& cycle = keyFileMode ? kKeyFileCycle : kMenuLevels;
    const qsizetype at = cycle.indexOf(level);
    if (at < 0)
        return QStringLiteral("High");
    const qsizetype size = cycle.size();
    // Adding size keeps Down non-negative: Low stepped Down gives (0+4-1)%4 = 3, which is High+.
    return cycle.at(step == Step::Up ? (at + 1) % size : (at + size - 1) % size);
}

int menuIndex(const QString& level)
{
    return static_cast<int>(kMenuLevels.indexOf(level));
}

} // namespace orvin::levels
