#pragma once

#include <QString>

namespace orvin::platform {

// Hides or shows a file or folder the way this desktop does: its name listed in a ".hidden"
// file in the same folder, which the common file managers (and their file dialogs) honour.
// Other names in that list are kept; an emptied list is removed. Returns false when the list
// could not be written.
bool setHidden(const QString& path, bool hidden);

bool isHidden(const QString& path);

} // namespace orvin::platform
