#include "cli/ProtectCommand.h"

#include "engine/Engine.h"

namespace orvin::cli {

bool ProtectCommand::runFile(AppContext& context, const QString&)
{
    return protect(context, false, {{}, true}).outcome == RunOutcome::Done;
}

} // namespace orvin::cli
