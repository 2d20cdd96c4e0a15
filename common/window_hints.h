#pragma once
// What the window system is told about the stage beyond what Qt says itself.
class QWidget;

namespace window_hints {

// Before the window is first shown: out of the task bar and the pager, and no moving or resizing
// by the window manager (only closing stays, which the program answers itself). On X11 these are
// _NET_WM_STATE_SKIP_TASKBAR, _NET_WM_STATE_SKIP_PAGER and the Motif functions; elsewhere the
// full-screen state Qt asks for is all there is to say.
void keepInPlace(QWidget* window);

} // namespace window_hints
