/*
 * Builds the state every command shares, with the settings store at the program folder's
 * Config/store.json, and sends the store's set-aside notices to both the status panel and the
 * person.
 */
#include "app/AppContext.h"

#include "app/Messages.h"

namespace orvin {

QString storeFilePath(const ProgramFolders& folders)
{
    return folders.path(QStringLiteral("/Config/store.json"));
}

AppContext::AppContext(ProgramFolders programFolders, UserPort& userPort, const Clock& systemClock)
    : folders(std::move(programFolders))
    , port(relay_)
    , clock(systemClock)
    , store(storeFilePath(folders))
    , status(userPort, settings)
    , relay_(userPort, status)
{
    store.onSetAside([this](const QString& keptAs) {
        // An empty keptAs picks the unreadable-store message; otherwise the message names where
        // the store was kept.
        const QString line
            = keptAs.isEmpty() ? text::storeUnreadable(store.filePath()) : text::storeSetAside(keptAs);
        status.appendStatus(line);
        port.warn(line);
    });
}

} // namespace orvin
