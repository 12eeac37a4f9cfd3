#pragma once

#include "run/RunResult.h"

#include <QString>

#include <functional>
#include <memory>

namespace orvin {

struct AppContext;
class AtomicFile;
struct CounterBlock;

// Moves a finished protected file to the first free name of the Data folder with this
// extension, and stores the name counter. Empty on failure, which is reported.
QString placeProtectedFile(AppContext& context, AtomicFile& output, const QString& extension);
// The same for a member of an output group, named for its source: the counter's values come
// from the group's block, and the group syncs the folder.
QString placeGroupedProtectedFile(AppContext& context, AtomicFile& output, const QString& sourcePath,
    const QString& extension, CounterBlock& block);

// Where the run holds an output group that takes an output of `length` bytes, hands it the
// finished output of the loaded work file and marks the run Staged: the group's commit names
// it as placeProtectedFile() would, and then `check`, where given, judges the named file
// (false: it removed the file and reported why). False when the caller is to name it itself.
bool stageProtectedFile(AppContext& context, std::unique_ptr<AtomicFile>& output, qint64 length,
    const QString& extension, EngineRun& run, std::function<bool(AppContext&, const QString&)> check = {});

} // namespace orvin
