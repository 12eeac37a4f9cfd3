/*
 * Builds the settings written on a first start as name-value pairs in write order, and hands them
 * to the key-value store in one setAppValues call. The two folders come from the caller. Every
 * other value is a fixed text, most of them "0" or "1".
 */
#include "app/FirstStartDefaults.h"

#include "app/StoreNames.h"
#include "platform/KeyValueStore.h"

namespace orvin {

QList<QPair<QString, QString>> firstStartDefaults(const QString& programFolder, const QString& startupFolder)
{
    using namespace names;
    const auto zero = QStringLiteral("0");
    const auto one = QStringLiteral("1");
    return {
        {SafeClose, zero},
        {Clipboard, zero},
        {SecurityZone, one},
        {StatusLogPath, programFolder},
        {HelpRead, zero},
        {MaximInstances, zero},
        {RunOnce, zero},
        {StartupFolder, startupFolder},
        {DisguiseMethod, QStringLiteral("Note")},
        {DisguiseTimer, zero},
        {HistoryClean, zero},
        {RememberPaths, zero},
        {AutoShow, zero},
        {DefaultExt, QStringLiteral("meo")},
        {DefaultLevel, QStringLiteral("High")},
        {FileCount, zero},
        {ConfirmDelete, one},
        {PrsrvName, zero},
        {PrsrvChars, zero},
        {PrsrvSep, QString()},
        {InfoBoxPos, QStringLiteral("0,0")},
        {BufferSize, zero},
    };
}

void writeFirstStartDefaults(KeyValueStore& store, const QString& programFolder, const QString& startupFolder,
    const QList<QPair<QString, QString>>& alsoWritten)
{
    // The caller's pairs come first in the joined list, ahead of the defaults.
    store.setAppValues(alsoWritten + firstStartDefaults(programFolder, startupFolder));
}

} // namespace orvin
