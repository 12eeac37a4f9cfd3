#pragma once

#include "app/StatusPanel.h"

namespace orvin {

struct AppContext;

// Progress of one loop of the engine: a percentage is shown only when it differs from the
// last one shown, and the ETA rule sees every shown percentage.
class RunProgress {
public:
    explicit RunProgress(AppContext& context);
    void report(int percent);
    // Shows the percentage even when unchanged (the 50 % between the two "Med" passes).
    void force(int percent);
    int last() const { return last_; }

private:
    StatusPanel& status_;
    EtaRule eta_;
    int last_ = -1;
};

// The stop request as one run sees it: once Halt is checked, a batch of two or more entries
// asks "Finish this file and Abort the rest?"; Yes lets this file finish without asking
// again, No (or a smaller batch) ends the run. With `watchMonitor` the folder monitor's stop
// signal ends the run too.
class StopCheck {
public:
    StopCheck(AppContext& context, bool watchMonitor);
    // Looked at before the next byte; false when the run is to end now. A caught SIGINT or
    // SIGTERM (orvin-cli) ends it too.
    bool mayContinue();

private:
    AppContext& context_;
    bool watchMonitor_;
    bool finishThisFile_ = false;
};

} // namespace orvin
