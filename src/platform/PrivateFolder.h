#pragma once

#include <QString>

namespace orvin::platform {

// Makes the folder and the missing folders above it, each readable by its owner only (0700).
// Returns the system's reason when it cannot (an unwritable parent says "Permission denied",
// not that the folder is missing), empty otherwise, also when the folder was there.
QString makePrivateFolder(const QString& path);

// Takes every right of group and others off a folder the running account owns. A folder of
// another account, a symbolic link, and a folder whose rights cannot be changed (a read-only
// file system) are left as they are.
void makeOwnFolderPrivate(const QString& path);

} // namespace orvin::platform
