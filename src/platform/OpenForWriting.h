#pragma once

#include <QString>

#include <optional>

namespace orvin::platform {

// Whether some process holds the file open for writing, where the system can say: nothing
// when it cannot (another owner's file, a file system without leases), which the caller
// must treat as "maybe".
std::optional<bool> heldOpenForWriting(const QString& path);

} // namespace orvin::platform
