#pragma once

#include <QString>

namespace orvin::platform {

enum class MoveResult { Moved, Taken, Failed };

enum class FolderSync { Now, ByCaller };

// Moves a finished file to its final name without ever replacing a file that is already
// there (another process may have taken the name since it was checked), and syncs the
// target's folder, unless the caller does that once for many moves. Across file systems the
// bytes are copied atomically and the source is removed afterwards.
MoveResult moveNoReplace(const QString& from, const QString& to, QString* error = nullptr,
    FolderSync folderSync = FolderSync::Now);

} // namespace orvin::platform
