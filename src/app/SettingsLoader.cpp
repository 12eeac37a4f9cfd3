/*
 * Fills AppSettings, Options and the context's folders and paths from the settings file and the
 * store at start. The steps run in order, and each failure returns its own step number (2, 3, 4,
 * 8, 11). The caller can tell from that number which value stopped the load. Fields of later steps
 * are not touched.
 */
#include "app/SettingsLoader.h"

#include "app/AppContext.h"
#include "app/Conversions.h"
#include "app/Messages.h"
#include "app/SettingsFile.h"
#include "app/StoreNames.h"
#include "platform/FileSystem.h"

#include <QFileInfo>

namespace orvin {

int loadSettingsAtStart(AppContext& context)
{
    KeyValueStore& store = context.store;
    AppSettings& settings = context.settings;
    Options& options = context.options;

    QString error;
    // Read with DefExt's leading blanks dropped; the file's DefExt and DefFNM take precedence over
    // the store.
    const auto file = readSettingsFile(context.settingsFilePath(), true, &error);
    if (!file) {
        context.status.appendStatus(text::settingsFileUnreadable(context.settingsFilePath(), error));
        return 2;
    }
    if (file->defExt)
        settings.defExt = *file->defExt;
    if (file->defFnm)
        settings.defFnm = *file->defFnm;

    const QString startupFolder = store.getAppValue(names::StartupFolder);
    if (!startupFolder.isEmpty()) {
        // An empty start-in folder is skipped; a set one that is not a folder stops the load at
        // step 3.
        if (!platform::isFolder(startupFolder))
            return 3;
        context.browserFolder = startupFolder;
    }

    const auto rememberPaths = convert::toInt16(store.getAppValue(names::RememberPaths));
    if (!rememberPaths)
        return 4;
    options.rememberPaths = *rememberPaths == 0;

    options.autoShow = convert::toBoolean(store.getAppValue(names::AutoShow));
    options.confirmDelete = convert::toBoolean(store.getAppValue(names::ConfirmDelete));

    // The store's DefaultExt is used only when the file gave no extension or an empty one.
    if (settings.defExt.isEmpty())
        settings.defExt = store.getAppValue(names::DefaultExt);

    // The timer is first turned into its numeric value in shortest decimal form; a result that
    // does not fit the 16-bit conversion stops at step 8.
    const auto disguiseTimer = convert::toInt16(
        convert::shortestDecimal(convert::numericValue(store.getAppValue(names::DisguiseTimer))));
    if (!disguiseTimer)
        return 8;
    settings.disguiseTimer = *disguiseTimer;

    const QString level = store.getAppValue(names::DefaultLevel);
    settings.securityLevel = level.isEmpty() ? QStringLiteral("High") : level;
    settings.prsrvName = convert::toBoolean(store.getAppValue(names::PrsrvName));

    const QString chars = store.getAppValue(names::PrsrvChars);
    if (chars.isEmpty()) {
        // An empty PrsrvChars means 4 characters; a value that is not a number stops at step 11.
        settings.prsrvChars = 4;
    } else {
        const auto parsed = convert::toInt16(chars);
        if (!parsed)
            return 11;
        settings.prsrvChars = *parsed;
    }
    settings.prsrvSep = store.getAppValue(names::PrsrvSep);

    // An unreadable path history keeps what was read of it; the settings after it still load.
    if (options.rememberPaths)
        context.pathHistory.load(context.pathHistoryPath());

    const QString memologMode = store.getAppValue(names::memolog);
    // Exact, case-sensitive matches; any other mode, "None" included, sets neither flag.
    if (memologMode == QLatin1String("Auto"))
        options.autoDesc = true;
    else if (memologMode == QLatin1String("Manual"))
        options.descriptor = true;

    const QString background = store.getAppValue(names::DefaultBG);
    if (!background.isEmpty())
        context.backgroundPath = background;
    return 0;
}

} // namespace orvin
