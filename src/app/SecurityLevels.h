#pragma once

#include <QString>
#include <QStringList>

namespace orvin::levels {

// The "Securit&y" menu items, in order; index k of the menu is level k.
inline const QStringList kMenuLevels
    = {QStringLiteral("Low"), QStringLiteral("Med"), QStringLiteral("High"), QStringLiteral("High+")};

enum class Step { Up, Down }; // left click, right click on the level label

// The level after a click on the label. Password mode cycles Low, Med, High, High+; key-file
// mode cycles High, Vigh, Uigh. A level outside the mode's cycle becomes "High".
QString next(const QString& level, Step step, bool keyFileMode);

// The menu index of a level, or -1 when no menu item carries it ("Uigh", "Vigh").
int menuIndex(const QString& level);

} // namespace orvin::levels
