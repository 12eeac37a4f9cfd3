#pragma once

#include <QString>

namespace orvin::platform {

enum class MoveResult { Moved, Taken, Failed };

// Moves a finished file to its final name without ever replacing a file that is already
// there (another process may have taken the name since it was checked). Across file
// systems the bytes are copied atomically and the source is removed afterwards.
MoveResult moveNoReplace(const QString& from, const QString& to, QString* error = nullptr);

} // namespace orvin::platform
