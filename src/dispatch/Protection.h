#pragma once

#include "run/RunResult.h"

#include <QString>

#include <optional>

namespace orvin {

struct AppContext;

// The one entry to protecting and restoring, above the levels (engine/) and the strong format
// (strong/): it asks what the loaded work file is (FileKind.h) and hands it to the reader or
// writer of that kind. A damaged strong file is refused here, never given to the levels,
// whose unauthenticated restore would write junk under a made-up extension.

// Protects a plain work file into the Data folder (strong protection when it is on, else at
// the security level), or hands a protected one to restore(). With inDataOnly nothing is
// written and the result's data holds the transformed bytes.
EngineRun protect(AppContext& context, bool inDataOnly, const RestoreTarget& target = {});

// Restores the loaded work file with the reader its first bytes call for: to "/temp/meo.swp"
// for viewing, or in restore mode to the UData folder (or the target).
EngineRun restore(AppContext& context, bool inDataOnly, const RestoreTarget& target = {});

// Opens a protected file for viewing with the password typed in the main window.
void openProtectedFile(AppContext& context);

// Why a run may not start with the key material at hand (an empty password, a key length
// under 3, the share key with strong protection), as the text to show; nothing when it may.
std::optional<QString> keyMaterialProblem(const AppContext& context);

// The level a memo-log record names for the loaded work file: "Strong" for a strong file and
// for a plain one while strong protection is on, else the security level.
QString recordedLevel(AppContext& context);

} // namespace orvin
