/*
 * Rebuilds the settings file's content from the store, and rewrites the file with one of its two
 * read-back keys changed. The rewrite layers three sources in order: first the store's values,
 * then the DefExt and DefFNM the file already holds, then the new value for the named key.
 */
#include "app/SettingsFileFromStore.h"

#include "app/Conversions.h"
#include "app/StoreNames.h"
#include "platform/KeyValueStore.h"

namespace orvin {

SettingsFileContent settingsFileFromStore(KeyValueStore& store)
{
    const auto flag = [&store](const QString& name) { return convert::toBoolean(store.getAppValue(name)); };
    const QString defaultExt = store.getAppValue(names::DefaultExt);
    const QString disguiseMethod = store.getAppValue(names::DisguiseMethod);
    SettingsFileContent content;
    content.startInFolder = store.getAppValue(names::StartupFolder);
    // An empty DefaultExt, as after every shutdown, is written as "meo", and an empty
    // DisguiseMethod as "Note"; the other values go in as stored.
    content.defExt = defaultExt.isEmpty() ? QStringLiteral("meo") : defaultExt;
    content.historyClean = flag(names::HistoryClean);
    content.rememberPaths = flag(names::RememberPaths);
    content.autoShow = flag(names::AutoShow);
    content.disguiseMethod = disguiseMethod.isEmpty() ? QStringLiteral("Note") : disguiseMethod;
    content.disguiseSeconds = store.getAppValue(names::DisguiseTimer);
    content.securityLevel = store.getAppValue(names::DefaultLevel);
    content.defFnm = store.getAppValue(names::DefName);
    content.preserveName = flag(names::PrsrvName);
    content.preserveChars = store.getAppValue(names::PrsrvChars);
    content.preserveSeparator = store.getAppValue(names::PrsrvSep);
    return content;
}

bool rewriteSettingsFileKey(
    const QString& path, KeyValueStore& store, const QString& key, const QString& value)
{
    SettingsFileContent content = settingsFileFromStore(store);
    // Read without dropping DefExt's blanks, so the kept key stays exact; a missing or unreadable
    // file leaves the store's values.
    if (const auto held = readSettingsFile(path, false)) {
        if (held->defExt)
            content.defExt = *held->defExt;
        if (held->defFnm)
            content.defFnm = *held->defFnm;
    }
    // Any other key rewrites the file from the store and the file's two values alone.
    if (key == QLatin1String("DefExt"))
        content.defExt = value;
    else if (key == QLatin1String("DefFNM"))
        content.defFnm = value;
    return writeSettingsFile(path, content);
}

} // namespace orvin
