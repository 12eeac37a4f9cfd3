#include "app/Toggles.h"

#include "app/Messages.h"
#include "app/Options.h"
#include "app/StatusPanel.h"

namespace orvin {

void toggleAlertFinished(Options& options, StatusPanel& status)
{
    options.alertFinished = !options.alertFinished;
    status.appendStatus(options.alertFinished ? text::kAlertOn : text::kAlertOff);
}

void toggleClockIt(Options& options, StatusPanel& status)
{
    options.clockIt = !options.clockIt;
    status.appendStatus(options.clockIt ? text::kClockOn : text::kClockOff);
}

} // namespace orvin
