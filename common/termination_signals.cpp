/*
 * Holds one lost-connection handler for the process and runs it from a hook at exit.
 */
#include "common/termination_signals.h"

#include <cstdlib>

namespace forms {

namespace {
std::function<void()>& lostConnectionHandler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

void onLostDisplayConnection(std::function<void()> handler) {
    const bool first = !lostConnectionHandler();
    lostConnectionHandler() = std::move(handler);
    // The hook is registered only while no handler is held, so later calls just swap the handler
    // it runs.
    if (first) std::atexit([] {
        if (auto& handler = lostConnectionHandler()) handler();
    });
}

} // namespace forms
