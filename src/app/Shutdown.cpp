/*
 * Builds one password scrub round and runs the last close steps, in an order where SafeClose
 * becomes "1" only after the earlier steps were reached.
 */
#include "app/Shutdown.h"

#include "app/AppContext.h"
#include "app/AppIdentity.h"
#include "app/HistoryCommands.h"
#include "app/Messages.h"
#include "app/StoreNames.h"
#include "platform/FileSystem.h"
#include "platform/HiddenEntry.h"
#include "run/ViewFile.h"

#include <QRandomGenerator>

namespace orvin {

QString scrubRound(const QString& text, QRandomGenerator& random)
{
    return QChar(static_cast<char16_t>(random.bounded(1, 255))) + text;
}

void finishShutdown(AppContext& context)
{
    // Emptying DefaultExt makes the next start take the extension from the settings file.
    context.store.setAppValue(names::DefaultExt, QString());
    dropViewFile(context);
    platform::setHidden(context.folders.data(), true);
    cleanHistoryAtShutdown(context);
    context.store.setAppValue(names::SafeClose, QStringLiteral("1"));
}

} // namespace orvin
