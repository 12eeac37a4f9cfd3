/*
 * Restores one file for the restore command, always under the protected file's own name, with a
 * given --out made absolute first.
 */
#include "cli/RestoreCommand.h"

#include "app/AppContext.h"
#include "dispatch/Protection.h"
#include "platform/FileSystem.h"

#include <QFileInfo>

namespace orvin::cli {

EngineRun RestoreCommand::runFile(AppContext& context, const QString& out)
{
    context.settings.prsrvName = true;
    // An empty out stays empty, so restore picks its default location.
    const QString target = out.isEmpty() ? QString() : platform::absolutePath(out);
    return restore(context, false, {target, true});
}

} // namespace orvin::cli
