/*
 * Carries out the File menu's history commands and the shutdown cleanup, working on the lists,
 * options, store and status log that one AppContext holds.
 */
#include "app/HistoryCommands.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "app/StoreNames.h"
#include "platform/FileSystem.h"

#include <QFile>

namespace orvin {

void toggleRememberPaths(AppContext& context)
{
    Options& options = context.options;
    // The option is flipped before the file step, so it stays changed even when the save or the
    // delete fails; only the log line depends on the result.
    if (!options.rememberPaths) {
        options.rememberPaths = true;
        if (context.pathHistory.save(context.pathHistoryPath()))
            context.status.appendStatus(text::kRememberPathsOn);
        return;
    }
    options.rememberPaths = false;
    context.pathHistory.clear();
    if (platform::removeFile(context.pathHistoryPath()))
        context.status.appendStatus(text::kRememberPathsOff);
}

void clearRecentFiles(AppContext& context)
{
    context.recentFiles.clear();
    context.status.appendStatus(text::kRecentFilesReset);
}

void cleanHistoryAtShutdown(AppContext& context)
{
    KeyValueStore& store = context.store;
    const QString one = QStringLiteral("1");
    // Each stored flag must equal "1" exactly; any other value skips its deletion and goes on to
    // the next step.
    if (store.getAppValue(names::HistoryClean) == one && !platform::removeFile(context.recentFilesPath()))
        return;
    if (store.getAppValue(names::RememberPaths) == one && !platform::removeFile(context.pathHistoryPath()))
        return;
    store.setAppValue(names::ConfirmDelete, context.options.confirmDelete ? one : QStringLiteral("0"));
}

} // namespace orvin
