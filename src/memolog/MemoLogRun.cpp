/*
 * Wraps a windowless run with the memo-log: openMemoLogForRun restores a protected memo-log and
 * sets the store's MemoLogOpen marker, and closeMemoLogAfterRun protects it again, clearing the
 * marker only once no plain memo-log remains.
 */
#include "memolog/MemoLogRun.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "app/StoreNames.h"
#include "memolog/MemoLog.h"
#include "memolog/MemoLogProtection.h"
#include "memolog/MemoLogState.h"

namespace orvin {
namespace {

const QString kOpen = QStringLiteral("1");

bool hasPlain(const AppContext& context)
{
    return probeMemoLog(context.folders, QStringLiteral("txt")).first;
}

bool hasProtected(const AppContext& context)
{
    return probeMemoLog(context.folders, QStringLiteral("pdb")).first;
}

} // namespace

bool openMemoLogForRun(AppContext& context)
{
    if (context.engine.password.isEmpty() || context.options.isf || context.options.keyFile)
        return false;
    const bool leftOpen = context.store.getAppValue(names::MemoLogOpen) == kOpen;
    if (hasProtected(context)) {
        if (!context.options.autoDesc)
            return false;
        // The marker is written before restoring, so a run killed during or after it leaves the
        // marker for the next run.
        context.store.setAppValue(names::MemoLogOpen, kOpen);
        context.memoLog.tag = kAutomaticTag;
        runMemoLogProtection(context);
        return true;
    }
    // Marker set with no protected memo-log means an earlier run ended while it was open.
    if (!leftOpen)
        return false;
    if (!hasPlain(context)) {
        // Stale marker with no plain memo-log either: cleared, nothing to protect.
        context.store.setAppValue(names::MemoLogOpen, QString());
        return false;
    }
    context.port.ask({text::kMemoLogLeftOpen, {}, Buttons::Ok, Icon::Warning});
    return true;
}

void closeMemoLogAfterRun(AppContext& context)
{
    context.memoLog.tag = kAutomaticTag;
    if (hasPlain(context))
        runMemoLogProtection(context);
    // Still plain means protection failed, so the marker stays for the next run.
    if (!hasPlain(context))
        context.store.setAppValue(names::MemoLogOpen, QString());
}

} // namespace orvin
