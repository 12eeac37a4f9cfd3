#pragma once

#include "app/AppContext.h"
#include "cli/Command.h"
#include "cli/StreamUserPort.h"

namespace orvin::cli {

// The shared state of one command-line run over the same program folder, settings and
// streams as the desktop program's, after the same start-up step (folders, first-start
// defaults, version check).
class CliSession {
public:
    explicit CliSession(CliEnvironment& env);

    AppContext& context() { return context_; }
    StreamUserPort& port() { return port_; }

private:
    StreamUserPort port_;
    SystemClock clock_;
    AppContext context_;
};

} // namespace orvin::cli
