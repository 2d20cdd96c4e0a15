#include "common/window_hints.h"

#include <QWidget>
#include <QWindow>

#include <windows.h>
#include <commctrl.h>

namespace window_hints {
namespace {

// The system commands that would move, size, minimise or maximise the stage (Win+arrow keys,
// Win+Down, a task-bar menu) are answered as done without doing anything. Qt hands these to the
// window before any filter of ours sees them, so the window's own procedure is wrapped.
LRESULT CALLBACK keepPlace(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_SYSCOMMAND) {
        switch (wParam & 0xFFF0) {
        case SC_MOVE:
        case SC_SIZE:
        case SC_MINIMIZE:
        case SC_MAXIMIZE:
        case SC_RESTORE:
            return 0;
        default:
            break;
        }
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

void keepInPlace(QWidget* window) {
    const auto hwnd = reinterpret_cast<HWND>(window->winId());  // creates the native window, still hidden
    // Windows gives task-bar buttons to windows without an owner (or marked as app windows), and
    // lists owned ones in Alt+Tab all the same: the stage is owned by a window of its own that is
    // never shown, so it has no button, yet a pupil who switched to another program can come back.
    // Qt sets a window's owner from its transient parent each time it shows it.
    auto* owner = new QWindow;
    owner->create();
    window->windowHandle()->setTransientParent(owner);
    QObject::connect(window, &QObject::destroyed, owner, [owner] { delete owner; });
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, style & ~LONG_PTR(WS_EX_APPWINDOW | WS_EX_TOOLWINDOW));
    SetWindowSubclass(hwnd, keepPlace, 1, 0);
}

} // namespace window_hints
