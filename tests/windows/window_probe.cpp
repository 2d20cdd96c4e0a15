// Looks at a running Windows program's window from outside, as Windows sees it: one visible
// top-level window that covers its monitor, without a task-bar button but in Alt+Tab (owned by a
// window never shown), without a caption or sizing frame, and that stays where it is when asked by
// the system commands a pupil can reach (minimise, maximise, restore). With --in-front, whether the program
// is what the pupil sees and types into: its window has the foreground, lies in the topmost band,
// and no shown window of another program lies above it.
//   window_probe.exe PROGRAM.exe              exit status 0 when every check held
//   window_probe.exe --in-front PROGRAM.exe   ... quietly, but for what failed
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

int failures = 0;

void check(bool condition, const char* what) {
    std::printf("window_probe: %s: %s\n", condition ? "ok" : "FAILED", what);
    if (!condition) ++failures;
}

std::vector<DWORD> processesNamed(const wchar_t* name) {
    std::vector<DWORD> found;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (_wcsicmp(entry.szExeFile, name) == 0) found.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return found;
}

struct Search {
    std::vector<DWORD> processes;
    std::vector<HWND> windows;
};

BOOL CALLBACK collect(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    for (DWORD p : search->processes)
        if (p == process && IsWindowVisible(window)) search->windows.push_back(window);
    return TRUE;
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

DWORD processOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

int inFront(const wchar_t* program) {
    Search search;
    search.processes = processesNamed(program);
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    // The program's largest shown window is its stage; a message box may lie over it.
    HWND stage = nullptr;
    long largest = 0;
    for (HWND w : search.windows) {
        RECT r{};
        GetWindowRect(w, &r);
        if (long((r.right - r.left) * (r.bottom - r.top)) > largest) {
            largest = long((r.right - r.left) * (r.bottom - r.top));
            stage = w;
        }
    }
    if (!stage) {
        std::printf("window_probe: not in front: %ls shows no window\n", program);
        return 1;
    }
    const auto ours = [&](HWND w) {
        for (DWORD p : search.processes)
            if (processOf(w) == p) return true;
        return false;
    };
    int failed = 0;
    const HWND front = GetForegroundWindow();
    if (!front || !ours(front)) {
        wchar_t title[128] = L"";
        if (front) GetWindowTextW(front, title, 128);
        std::printf("window_probe: not in front: the foreground window is not %ls's (it is \"%ls\")\n", program, title);
        ++failed;
    }
    if (!(GetWindowLongPtrW(stage, GWL_EXSTYLE) & WS_EX_TOPMOST)) {
        std::printf("window_probe: not in front: %ls's window is not topmost\n", program);
        ++failed;
    }
    RECT own{};
    GetWindowRect(stage, &own);
    for (HWND w = GetWindow(stage, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
        RECT other{}, both{};
        if (IsWindowVisible(w) && !IsIconic(w) && !ours(w) && GetWindowRect(w, &other) && IntersectRect(&both, &own, &other)) {
            wchar_t title[128] = L"";
            GetWindowTextW(w, title, 128);
            std::printf("window_probe: not in front: \"%ls\" of another program lies above %ls's window\n", title, program);
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}

// Whether Alt+Tab lists the window, by the rule Windows follows: no tool window, and from the root
// of its chain of owners, the last active popups lead to it as the first shown one.
bool inAltTab(HWND window) {
    if (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) return false;
    HWND walk = GetAncestor(window, GA_ROOTOWNER);
    for (int depth = 0; depth < 32; ++depth) {
        const HWND next = GetLastActivePopup(walk);
        if (IsWindowVisible(next)) return next == window;
        if (next == walk) return false;
        walk = next;
    }
    return false;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wcscmp(argv[1], L"--in-front") == 0) return inFront(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_probe.exe [--in-front] PROGRAM.exe\n");
        return 2;
    }
    Search search;
    search.processes = processesNamed(argv[1]);
    check(!search.processes.empty(), "the program runs");
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    check(search.windows.size() == 1, "it shows one top-level window");
    if (search.windows.empty()) return 1;
    const HWND window = search.windows.front();

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT rect{};
    GetWindowRect(window, &rect);
    std::printf("window_probe: window %ldx%ld+%ld+%ld, monitor %ldx%ld+%ld+%ld\n", rect.right - rect.left,
                rect.bottom - rect.top, rect.left, rect.top, monitor.rcMonitor.right - monitor.rcMonitor.left,
                monitor.rcMonitor.bottom - monitor.rcMonitor.top, monitor.rcMonitor.left, monitor.rcMonitor.top);
    check(sameRect(rect, monitor.rcMonitor), "the window covers its monitor exactly");

    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    const HWND owner = GetWindow(window, GW_OWNER);
    check(owner && !IsWindowVisible(owner) && !(exStyle & WS_EX_APPWINDOW),
          "no task-bar button (owned by a window never shown, not an app window)");
    check(inAltTab(window), "a place in Alt+Tab (not a tool window, the last active window of its owner)");
    check(!(style & WS_CAPTION) && !(style & WS_THICKFRAME), "no title bar and no sizing frame");

    struct Command {
        WPARAM code;
        const char* what;
    };
    for (const Command& command : {Command{SC_MINIMIZE, "minimise"}, Command{SC_MAXIMIZE, "maximise"},
                                   Command{SC_RESTORE, "restore"}}) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(window, WM_SYSCOMMAND, command.code, 0, SMTO_ABORTIFHUNG, 5000, &answer);
        Sleep(300);
        RECT after{};
        GetWindowRect(window, &after);
        char what[96];
        std::snprintf(what, sizeof what, "the system command %s leaves the window in place", command.what);
        check(!IsIconic(window) && sameRect(after, monitor.rcMonitor), what);
    }
    std::printf("window_probe: %d check(s) failed\n", failures);
    return failures == 0 ? 0 : 1;
}
