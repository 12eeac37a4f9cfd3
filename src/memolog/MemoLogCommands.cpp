/*
 * Main-window memo-log commands working on AppContext: they switch the stored memo-log mode, and
 * they delete or gate the log. Every command that can add records first calls
 * refusedWhileProtected, which tells the person and refuses while memolog.pdb is non-empty.
 */
#include "memolog/MemoLogCommands.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "app/Sounds.h"
#include "app/StoreNames.h"
#include "memolog/MemoLog.h"
#include "platform/FileSystem.h"

#include <QFile>

namespace orvin {
namespace {

const QString kPdb = QStringLiteral("pdb");

bool refusedWhileProtected(AppContext& context)
{
    if (!probeMemoLog(context.folders, kPdb).first)
        return false;
    context.port.ask({text::kProtectedRecordFile, {}, Buttons::Ok, Icon::None});
    return true;
}

} // namespace

void toggleAutomaticMemoLog(AppContext& context)
{
    // Switching off is never refused; only switching on checks for a protected memo-log.
    if (context.options.autoDesc) {
        context.options.autoDesc = false;
        context.store.setAppValue(names::memolog, QStringLiteral("None"));
        return;
    }
    if (refusedWhileProtected(context))
        return;
    context.options.autoDesc = true;
    context.store.setAppValue(names::memolog, QStringLiteral("Auto"));
}

bool startManualMemoLog(AppContext& context)
{
    if (refusedWhileProtected(context))
        return false;
    context.store.setAppValue(names::memolog, QStringLiteral("Manual"));
    return true;
}

void deleteMemoLog(AppContext& context)
{
    const MemoLogProbe probe = probeMemoLog(context.folders, kPdb);
    QString victim;
    // The protected log goes first; the plain one is deleted only when no non-empty protected one
    // exists.
    if (probe.first)
        victim = memoLogPath(context.folders, kPdb);
    else if (probe.plain)
        victim = memoLogPath(context.folders, QStringLiteral("txt"));
    if (victim.isEmpty()) {
        context.status.appendStatus(text::kNoMemoLog);
        return;
    }
    if (!platform::removeFile(victim)) {
        context.status.appendStatus(text::kNotDeleted + victim);
        return;
    }
    // The sound and the removal message come only after the deletion succeeds.
    playSound(context.port, context.folders, Sound::Done);
    context.status.appendStatus(text::kMemoLogRemoved);
}

bool descriptionAllowed(AppContext& context)
{
    // Showing the reason is a side effect of the check, so a caller only needs the boolean.
    return !refusedWhileProtected(context);
}

} // namespace orvin
