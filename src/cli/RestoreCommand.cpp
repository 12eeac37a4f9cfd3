#include "cli/RestoreCommand.h"

#include "engine/Engine.h"

#include <QFileInfo>

namespace orvin::cli {

bool RestoreCommand::runFile(AppContext& context, const QString& out)
{
    const QString target = out.isEmpty() ? QString() : QFileInfo(out).absoluteFilePath();
    return restore(context, false, {target, true}).outcome == RunOutcome::Done;
}

} // namespace orvin::cli
