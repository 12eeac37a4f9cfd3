#include "app/Startup.h"

#include "app/AppContext.h"
#include "app/AppIdentity.h"
#include "app/FirstStartDefaults.h"
#include "app/Messages.h"
#include "app/SettingsFileFromStore.h"
#include "app/StartFolder.h"
#include "app/StoreNames.h"
#include "dispatch/StagedFiles.h"
#include "platform/FileSystem.h"
#include "platform/HiddenEntry.h"

namespace orvin {
namespace {

// The settings file gives the protected extension at start (DefaultExt is emptied at every
// shutdown), so a missing one is written again from the store, as the options dialog would.
void writeMissingSettingsFile(AppContext& context)
{
    if (platform::exists(context.settingsFilePath()))
        return;
    writeSettingsFile(context.settingsFilePath(), settingsFileFromStore(context.store));
}

// desktopSession: the desktop program starts, marking its session (SafeClose "0") and showing
// Data, which its close sequence hides again; a command-line run does neither.
StartupOutcome runStartup(
    AppContext& context, const std::function<void()>& registerFileType, bool desktopSession)
{
    KeyValueStore& store = context.store;
    StartupOutcome outcome;
    const QString version = identity::versionText();
    const QString stored = store.getAppValue(names::ProductVersion);
    if (stored.isEmpty()) {
        outcome.firstStart = true;
        outcome.registerFileType = true;
    } else if (stored != version) {
        store.setAppValue(names::PreviousVersion, stored);
        store.setAppValue(names::ProductVersion, version);
        outcome.registerFileType = true;
    }
    if (outcome.registerFileType && registerFileType)
        registerFileType();

    const QString startupFolder = defaultStartFolder();
    // The version marks the first start as done, so it is saved with the defaults, never before.
    if (outcome.firstStart)
        writeFirstStartDefaults(
            store, context.folders.root(), startupFolder, {{names::ProductVersion, version}});
    if (desktopSession)
        store.setAppValue(names::SafeClose, QStringLiteral("0"));
    QStringList reasons;
    const QStringList failed = context.folders.createStorageFolders(&reasons);
    for (qsizetype i = 0; i < failed.size(); ++i)
        context.status.appendStatus(text::folderNotMade(failed.at(i), reasons.at(i)));
    // What a killed run was writing never got its name; nothing else refers to it.
    removeDeadStagedFiles(context.folders);
    if (desktopSession)
        platform::setHidden(context.folders.data(), false);
    writeMissingSettingsFile(context);
    return outcome;
}

} // namespace

StartupOutcome prepareStart(AppContext& context, const std::function<void()>& registerFileType)
{
    return runStartup(context, registerFileType, true);
}

StartupOutcome prepareCommandLineStart(AppContext& context)
{
    return runStartup(context, {}, false);
}

} // namespace orvin
