#include "app/Startup.h"

#include "app/AppContext.h"
#include "app/AppIdentity.h"
#include "app/FirstStartDefaults.h"
#include "app/SettingsFile.h"
#include "app/StartFolder.h"
#include "app/StoreNames.h"
#include "platform/HiddenEntry.h"

#include <QFile>

namespace orvin {
namespace {

void writeDefaultSettingsFile(AppContext& context, const QString& startupFolder)
{
    if (QFile::exists(context.settingsFilePath()))
        return;
    SettingsFileContent content;
    content.startInFolder = startupFolder;
    content.defExt = QStringLiteral("meo");
    content.disguiseMethod = QStringLiteral("Note");
    content.disguiseSeconds = QStringLiteral("0");
    content.securityLevel = QStringLiteral("High");
    content.preserveChars = QStringLiteral("0");
    writeSettingsFile(context.settingsFilePath(), content);
}

} // namespace

StartupOutcome prepareStart(AppContext& context, const std::function<void()>& registerFileType)
{
    KeyValueStore& store = context.store;
    StartupOutcome outcome;
    const QString version = identity::versionText();
    const QString stored = store.getAppValue(names::ProductVersion);
    if (stored.isEmpty()) {
        store.setAppValue(names::ProductVersion, version);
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
    if (outcome.firstStart)
        writeFirstStartDefaults(store, context.folders.root(), startupFolder);
    store.setAppValue(names::SafeClose, QStringLiteral("0"));
    context.folders.createStorageFolders();
    platform::setHidden(context.folders.data(), false);
    if (outcome.firstStart)
        writeDefaultSettingsFile(context, startupFolder);
    return outcome;
}

} // namespace orvin
