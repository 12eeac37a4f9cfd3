#pragma once

#include "run/RunResult.h"

namespace orvin {

struct AppContext;

// Strong protection of the loaded plain work file: sealed into the Data folder under the
// usual protected names, with the extension "orv".
EngineRun protectStrong(AppContext& context, bool inDataOnly);

// Opens a strong file: in restore mode into the UData folder under the name it was protected
// from (never replacing a file: "-1", "-2"... is added), else for viewing. A wrong password or
// key file and any change to the file end in the one message of a failed restore, with
// nothing written.
EngineRun restoreStrong(AppContext& context, bool inDataOnly, const RestoreTarget& target);

// Forgets the keys derived so far: a batch run derives each key once, and no longer.
void forgetStrongKeys(AppContext& context);

} // namespace orvin
