#pragma once

#include <QString>
#include <QStringList>

namespace orvin::level {

inline const QString kLow = QStringLiteral("Low");
inline const QString kMed = QStringLiteral("Med");
inline const QString kHigh = QStringLiteral("High");
inline const QString kHighPlus = QStringLiteral("High+");
inline const QString kUigh = QStringLiteral("Uigh");
inline const QString kVigh = QStringLiteral("Vigh");

enum class Step { Up, Down }; // left click, right click

// The level a click on the level label leads to: the password cycle, or the key-file cycle
// while key-file mode is on; a level outside the cycle goes to "High".
QString next(const QString& current, Step step, bool keyFileMode);

// The captions of the level menu's four items, in order.
const QStringList& menuLevels();

// The entry of the level menu checked for a level (0 "Low" .. 3 "High+"), -1 for none.
int menuIndex(const QString& level);

bool isKeyFileLevel(const QString& level); // "High", "Uigh", "Vigh"
bool isPasswordLevel(const QString& level); // "Low", "Med", "High", "High+"

} // namespace orvin::level
