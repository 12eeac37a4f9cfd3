/*
 * Carries a caught stop signal to the event loop through a UNIX socket pair. The handler writes
 * one byte into one end. A QSocketNotifier on the other end then wakes readSignal on the loop,
 * which takes the byte and emits requested().
 */
#include "platform/TerminationSignal.h"

#include "platform/StopSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace orvin::platform {
namespace {

// Both ends of the socket pair, shared by the handler and the notifier: the handler writes to [0]
// and the notifier watches [1]. Both stay -1 until the constructor creates the pair.
int signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe the event loop watches.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}

} // namespace

TerminationSignal::TerminationSignal(QObject* parent)
    : QObject(parent)
{
    // When the pair cannot be made, neither the notifier nor the handler is installed, so the
    // signals keep their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignal::readSignal);
    handleStopSignals(onSignal);
}

TerminationSignal::~TerminationSignal()
{
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

void TerminationSignal::readSignal()
{
    char byte = 0;
    // Reading the byte empties the socket, so the notifier does not fire again for the same
    // signal.
    [[maybe_unused]] const auto read = ::read(signalPipe[1], &byte, 1);
    Q_EMIT requested();
}

} // namespace orvin::platform
