#include "app/Startup.h"

#include "app/AppContext.h"
#include "app/AppIdentity.h"
#include "app/FirstStartDefaults.h"
#include "app/Messages.h"
#include "app/SettingsFile.h"
#include "app/StoreNames.h"
#include "platform/AtomicFile.h"
#include "platform/HiddenEntry.h"
#include "platform/SystemFolder.h"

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

    const QString startupFolder = platform::volumeRoot(platform::systemFolder());
    if (outcome.firstStart)
        writeFirstStartDefaults(store, context.folders.root(), startupFolder);
    store.setAppValue(names::SafeClose, QStringLiteral("0"));
    QStringList reasons;
    const QStringList failed = context.folders.createStorageFolders(&reasons);
    for (qsizetype i = 0; i < failed.size(); ++i)
        context.status.appendStatus(text::folderNotMade(failed.at(i), reasons.at(i)));
    // What a killed run was writing never got its name; nothing else refers to it.
    removeAbandonedStagedFiles(context.folders.data(), QStringLiteral(".protect-*.part"));
    removeAbandonedStagedFiles(context.folders.temp(), QStringLiteral(".TMP-*"));
    platform::setHidden(context.folders.data(), false);
    if (outcome.firstStart)
        writeDefaultSettingsFile(context, startupFolder);
    return outcome;
}

} // namespace orvin
