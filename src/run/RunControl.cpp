/*
 * RunProgress forwards percentages to the status panel and to the ETA rule, and StopCheck decides
 * before each byte whether a run goes on.
 */
#include "run/RunControl.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "platform/StopSignals.h"

namespace orvin {

RunProgress::RunProgress(AppContext& context)
    : status_(context.status)
    , eta_(context.status, context.clock)
{
}

void RunProgress::report(int percent)
{
    // An unchanged percentage is dropped, so a loop can report on every byte without redrawing.
    if (percent != last_)
        force(percent);
}

void RunProgress::force(int percent)
{
    status_.showProgress(percent);
    eta_.onPercent(percent);
    last_ = percent;
}

StopCheck::StopCheck(AppContext& context, bool watchMonitor)
    : context_(context)
    , watchMonitor_(watchMonitor)
{
}

bool StopCheck::mayContinue()
{
    // A caught process signal ends the run before any other check or question.
    if (platform::stopSignal() != 0)
        return false;
    // A monitorActive value of 2 ends the run only when the check watches the monitor.
    if (watchMonitor_ && context_.settings.monitorActive == 2)
        return false;
    // Without a stop request, or once Yes was answered, the run goes on without asking again.
    if (!context_.options.stop || finishThisFile_)
        return true;
    // A batch of fewer than two entries ends at once, without the question.
    if (context_.engine.batchEntries < 2)
        return false;
    const Answer answer = context_.port.ask({text::kFinishThisFile, {}, Buttons::YesNo, Icon::None});
    finishThisFile_ = answer == Answer::Yes;
    return finishThisFile_;
}

} // namespace orvin
