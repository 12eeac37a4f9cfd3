/*
 * Records SIGINT or SIGTERM in one sig_atomic_t flag, which the work polls through stopSignal and
 * resets through clearStopSignal.
 */
#include "platform/StopSignals.h"

#include <csignal>

namespace orvin::platform {
namespace {

volatile std::sig_atomic_t requested = 0;

void onStopSignal(int signal)
{
    requested = signal;
}

} // namespace

void catchStopSignals()
{
    handleStopSignals(onStopSignal);
}

void handleStopSignals(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls the signal interrupted instead of failing them with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int stopSignal()
{
    return requested;
}

void clearStopSignal()
{
    requested = 0;
}

} // namespace orvin::platform
