#pragma once

#include "platform/FileStamp.h"

#include <QString>

#include <optional>

class QFile;

namespace orvin {

struct AppContext;

// A run reads its source as it was loaded: the same file with the same size, modification
// and change times from the load to the end of the read. A writer that came in meanwhile
// changes one of them, and the output would hold a snapshot of a file still being written.
// The stamp the run may report as verified, or nothing when the source changed.
std::optional<platform::FileStamp> verifiedSource(const AppContext& context, const QFile& source);

// Why a source whose output has been written must not be deleted now, as the status line to
// log: the run did not verify it, it changed since it was read, or a program still has it open
// for writing (more may be on its way). Nothing when it may go.
std::optional<QString> sourceDeleteRefusal(
    const QString& path, const std::optional<platform::FileStamp>& verified);

} // namespace orvin
