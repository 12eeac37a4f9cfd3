#pragma once

#include "run/RunResult.h"
#include "run/Staging.h"

#include <QString>

#include <optional>

namespace orvin {

struct AppContext;
class ProgramFolders;

// The levels' protect and restore, for the loaded work file. Which of them (or the strong
// format) takes a file is decided above them, in dispatch/.

// Protects the loaded plain work file at the security level into the Data folder. With
// inDataOnly nothing is written and the result's data holds the transformed bytes.
EngineRun protectAtLevel(AppContext& context, bool inDataOnly);

// Restores the loaded work file, protected at a level: to "/temp/meo.swp" for viewing, or in
// restore mode to the UData folder (or the target) under a name that is never silently
// replaced.
EngineRun restoreFromLevel(AppContext& context, bool inDataOnly, const RestoreTarget& target);

// Why a file may not be protected at a level with the password typed: one with characters
// outside Windows-1252, whose bytes other passwords share. Such a password still restores
// what it protected before. Nothing with a key file, the share format or strong protection.
std::optional<QString> levelPasswordProblem(const AppContext& context);

// Where the levels' protect and restore stage what they write.
QList<StagingPlace> levelStagingPlaces(const ProgramFolders& folders);

} // namespace orvin
