#include "cli/ProtectCommand.h"

#include "app/AppContext.h"
#include "dispatch/Protection.h"

namespace orvin::cli {

EngineRun ProtectCommand::runFile(AppContext& context, const QString&)
{
    // A protected file is restored instead, under its own name as `restore` would.
    if (context.engine.work.isProtectedFile)
        context.settings.prsrvName = true;
    return protect(context, false, {{}, true});
}

} // namespace orvin::cli
