#pragma once

#include "run/RunResult.h"
#include "run/Staging.h"

namespace orvin {

struct AppContext;
class ProgramFolders;

// The name strong protect and restore stage under: in the Data folder and in "/temp".
inline const QString kStrongStaging = QStringLiteral("strong.part");

// Strong protection of the loaded plain work file: sealed into the Data folder under the
// usual protected names, with the extension "orv".
EngineRun protectStrong(AppContext& context, bool inDataOnly);

// Opens a strong file: in restore mode into the UData folder under the name it was protected
// from (never replacing a file: "-1", "-2"... is added), else for viewing. A wrong password or
// key file and any change to the file end in the one message of a failed restore, with
// nothing written.
EngineRun restoreStrong(AppContext& context, bool inDataOnly, const RestoreTarget& target);

// Where strong protect and restore stage what they write.
QList<StagingPlace> strongStagingPlaces(const ProgramFolders& folders);

// Forgets the keys derived so far, and the password and key file digest they came from: an
// operation (a batch, a single restore, a monitor session) derives each key once, and they
// are kept no longer.
void forgetStrongKeys(AppContext& context);

// For the password box after each change: once it is empty, the keys are forgotten too.
void forgetStrongKeysWithoutPassword(AppContext& context);

} // namespace orvin
