// Holding the pupil on Windows. The keys that leave a program are swallowed by a low-level
// keyboard hook, which Windows calls for every key of the desktop before any program sees it; the
// window lies in the topmost band and takes the foreground back whenever another window takes it.
// The hook lives on a thread of its own that does nothing but pump its messages: on the busy GUI
// thread Windows would wait for it, let the key through after its time-out, and in the end drop
// the hook. Both go with the process, whatever ends it.
#include "common/keyboard_hold.h"

#include "common/hold_pace.h"
#include "common/leaving_keys.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>

namespace keyboard_hold {
namespace {

constexpr UINT_PTR kSubclassId = 0x686f6c64;

// Only the hook thread touches it.
LeavingKeys leavingKeys;

LRESULT CALLBACK onKey(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
        const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        // Windows flags Alt chords; Wine does not, but still sends them as system keys.
        const bool system = message == WM_SYSKEYDOWN || message == WM_SYSKEYUP || (key->flags & LLKHF_ALTDOWN) != 0;
        if (leavingKeys.swallow(key->vkCode, down, system)) return 1;
    }
    return CallNextHookEx(nullptr, code, message, data);
}

DWORD WINAPI hookThread(LPVOID) {
    const HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, onKey, GetModuleHandleW(nullptr), 0);
    if (!hook) {
        std::fprintf(stderr, "kontrol: the keyboard hook could not be set (error %lu); the keys that leave a "
                             "program are not held\n", GetLastError());
        return 1;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {}
    return 0;
}

DWORD processOf(HWND window) {
    DWORD process = 0;
    if (window) GetWindowThreadProcessId(window, &process);
    return process;
}

class Holder final : public QObject {
public:
    explicit Holder(QWidget* window) : QObject(window), window_(window) {
        const HWND stage = hwnd();
        SetWindowPos(stage, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // Losing the foreground to another program is told to the program's top-level windows at
        // once (WM_ACTIVATEAPP), before Qt has a say in it.
        SetWindowSubclass(stage, watchActivation, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
        window_->installEventFilter(this);
        if (window_->isVisible()) schedule();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) schedule();
        return false;
    }

private:
    static LRESULT CALLBACK watchActivation(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR self) {
        if (message == WM_ACTIVATEAPP && !wParam) reinterpret_cast<Holder*>(self)->schedule();
        return DefSubclassProc(window, message, wParam, lParam);
    }

    HWND hwnd() const { return reinterpret_cast<HWND>(window_->winId()); }

    void schedule() { pace_.schedule(); }

    // Whether a shown window of another program lies above the stage where it covers part of it.
    static bool coveredByOthers(HWND stage) {
        RECT own{};
        GetWindowRect(stage, &own);
        const DWORD self = GetCurrentProcessId();
        for (HWND w = GetWindow(stage, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
            RECT other{}, both{};
            if (IsWindowVisible(w) && !IsIconic(w) && processOf(w) != self && GetWindowRect(w, &other) &&
                IntersectRect(&both, &own, &other))
                return true;
        }
        return false;
    }

    // Puts back whatever was taken: the window shown over its whole monitor, on top of the
    // topmost band, and in the foreground, with the program's modal message box, while one is
    // open, in front of it.
    void restore() {
        if (!window_->isVisible() || QCoreApplication::closingDown()) return;
        const HWND stage = hwnd();
        HWND target = stage;
        if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal->window()->windowHandle())
            target = reinterpret_cast<HWND>(modal->window()->winId());

        if (IsIconic(stage)) ShowWindow(stage, SW_RESTORE);
        else if (!IsWindowVisible(stage)) ShowWindow(stage, SW_SHOWNA);
        if (target != stage && (IsIconic(target) || !IsWindowVisible(target))) ShowWindow(target, SW_RESTORE);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        RECT now{};
        if (GetMonitorInfoW(MonitorFromWindow(stage, MONITOR_DEFAULTTONEAREST), &monitor) && GetWindowRect(stage, &now) &&
            !EqualRect(&now, &monitor.rcMonitor)) {
            const RECT& m = monitor.rcMonitor;
            SetWindowPos(stage, nullptr, m.left, m.top, m.right - m.left, m.bottom - m.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }

        // A window that put itself in the topmost band after the stage lies above it, and only
        // leaving the band and coming back puts the stage above that window again.
        const bool topmost = (GetWindowLongPtrW(stage, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        if (!topmost || coveredByOthers(stage) || (target != stage && coveredByOthers(target))) {
            SetWindowPos(stage, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            SetWindowPos(stage, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            if (target != stage)
                SetWindowPos(target, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }

        const HWND front = GetForegroundWindow();
        if (processOf(front) != GetCurrentProcessId()) {
            // Windows gives the foreground only to the program the user last worked with, unless
            // the asker shares its input with the foreground window's thread for the moment.
            const DWORD own = GetCurrentThreadId();
            const DWORD frontThread = front ? GetWindowThreadProcessId(front, nullptr) : 0;
            const bool attached = frontThread && frontThread != own && AttachThreadInput(own, frontThread, TRUE);
            SetForegroundWindow(target);
            SetActiveWindow(target);
            if (attached) AttachThreadInput(own, frontThread, FALSE);
        }
    }

    QWidget* window_;
    HoldPace pace_{this, [this] { restore(); }};
};

} // namespace

bool holdPupil(QWidget* window) {
    if (!window) return true;
    static bool started = false;
    if (!started) {
        started = true;
        if (const HANDLE thread = CreateThread(nullptr, 0, hookThread, nullptr, 0, nullptr)) {
            // Keys wait for the hook: it runs ahead of the program's own work.
            SetThreadPriority(thread, THREAD_PRIORITY_HIGHEST);
            CloseHandle(thread);
        } else {
            std::fprintf(stderr, "kontrol: no thread for the keyboard hook (error %lu)\n", GetLastError());
        }
    }
    new Holder(window);
    return true;
}

// Windows removes the hook with the process; nothing outside it was changed.
void letGo() {}

} // namespace keyboard_hold
