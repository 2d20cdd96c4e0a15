#pragma once
// A logout, a teacher's kill or a closed terminal ends a program with SIGTERM, SIGHUP or SIGINT.
// The programs that switched the display pass their exit here, so the pupil's display comes back
// before they end, just as through their exit button.
#include <functional>

class QObject;

namespace forms {

// Runs the handler on the user-interface thread when one of those signals arrives; on Windows when
// the session ends (log-off, shut-down: WM_ENDSESSION). Elsewhere it does nothing.
void onTerminationSignals(QObject* context, std::function<void()> handler);

// Runs the handler when the process is ended by exit() rather than by one of the program's own
// exits (which end it at once): Qt leaves that way when it loses its connection to the display
// server, as when the pupil's window is killed with xkill. The handler may end the process.
void onLostDisplayConnection(std::function<void()> handler);

} // namespace forms
