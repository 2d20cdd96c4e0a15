/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call on the event loop: the signal handler writes one
 * byte to a socket pair, and a notifier on the other end reads it and runs the handler.
 */
#include "common/termination_signals.h"

#include <QObject>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace forms {

namespace {

int signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: the byte wakes the event loop, which runs the handler.
void notify(int signalNumber) {
    const char byte = char(signalNumber);
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

void onTerminationSignals(QObject* context, std::function<void()> handler) {
    // The pair is made on the first call only; if that fails, no signal is caught.
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;

    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [handler = std::move(handler)] {
        char byte = 0;
        // Reads the byte so the notifier is not woken again for it.
        [[maybe_unused]] const auto read = ::read(signalPipe[0], &byte, 1);
        handler();
    });

    struct sigaction action {};
    action.sa_handler = notify;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signalNumber, &action, nullptr);
}

} // namespace forms
