#pragma once

namespace orvin::platform {

// SIGINT and SIGTERM as a request to stop, for a process without an event loop (orvin-cli):
// the handler only records the signal, and the long work looks at it between blocks, so it
// can end with nothing half-written and put things back in order before exiting.
void catchStopSignals();
// Sends SIGINT and SIGTERM to `handler` (which must be async-signal-safe), restarting
// interrupted system calls.
void handleStopSignals(void (*handler)(int));
// The signal that asked to stop (SIGINT or SIGTERM), or 0.
int stopSignal();
// Forgets the request, so that the clean-up after it can run to its end.
void clearStopSignal();

} // namespace orvin::platform
