#include "common/window_hints.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>

#include <windows.h>

namespace window_hints {
namespace {

// The system commands that would move, size, minimise or maximise the stage (Win+arrow keys,
// a shaken title bar, a task-bar menu) are answered as done without doing anything.
class FixedPlaceFilter final : public QAbstractNativeEventFilter {
public:
    explicit FixedPlaceFilter(HWND window) : window_(window) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
        if (eventType != "windows_generic_MSG") return false;
        const auto* msg = static_cast<const MSG*>(message);
        if (msg->hwnd != window_ || msg->message != WM_SYSCOMMAND) return false;
        switch (msg->wParam & 0xFFF0) {
        case SC_MOVE:
        case SC_SIZE:
        case SC_MINIMIZE:
        case SC_MAXIMIZE:
        case SC_RESTORE:
            *result = 0;
            return true;
        default:
            return false;
        }
    }

private:
    HWND window_;
};

} // namespace

void keepInPlace(QWidget* window) {
    const auto hwnd = reinterpret_cast<HWND>(window->winId());  // creates the native window, still hidden
    // A tool window gets no task-bar button and no place in Alt+Tab.
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, (style | WS_EX_TOOLWINDOW) & ~LONG_PTR(WS_EX_APPWINDOW));
    // Lives as long as the stage, which lives until the process ends.
    QCoreApplication::instance()->installNativeEventFilter(new FixedPlaceFilter(hwnd));
}

} // namespace window_hints
