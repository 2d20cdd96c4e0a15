// Another Windows program beside the test: an ordinary window that comes forward when told to,
// the way a program started by the system, a notification or a program that brings itself forward
// would, and writes down every key it is given.
//   rival.exe run LOG          the window, "Rival", in the top-left corner; each key pressed
//                              while it has the keyboard is added to LOG as "down XX" (its
//                              virtual-key code in hex), and nothing the keys ask for is done
//   rival.exe front            the running rival takes the foreground itself (SetForegroundWindow)
//   rival.exe top              ... puts itself in the topmost band, above every window there,
//                              without taking the foreground
//   rival.exe front-and-top    ... both
//   rival.exe activate         another program gives the rival the foreground
//   rival.exe display W H      another program sets the display to W x H pixels
//   rival.exe type XXXX...     the characters of these UTF-16 code units (hex, one argument each;
//                              09 is Tab) typed into the foreground window as an on-screen keyboard
//                              types them: Unicode key input, no key of the keyboard's layout
// Exit status 0 when it did what it was told (for front, top: the running rival was found).
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string_view>

namespace {

constexpr wchar_t kClass[] = L"ClassroomRival";
constexpr UINT kComeForward = WM_APP + 1;
enum Way : WPARAM { TakeForeground = 1, PutOnTop = 2 };

FILE* keyLog = nullptr;

void comeForward(HWND window, WPARAM way) {
    if (way & PutOnTop) {
        // Out of the band and back: the way to the top of it, above windows that were there first.
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    if (way & TakeForeground) {
        SetForegroundWindow(window);
        SetFocus(window);
    }
}

LRESULT CALLBACK rivalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (keyLog) {
            std::fprintf(keyLog, "down %02X\n", unsigned(wParam & 0xFF));
            std::fflush(keyLog);
        }
        return 0;
    // Neither the window menu (Alt+Space) nor a close (Alt+F4): the keys are only written down.
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_KEYMENU || (wParam & 0xFFF0) == SC_CLOSE) return 0;
        break;
    case kComeForward:
        comeForward(window, wParam);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int run(const wchar_t* logPath) {
    keyLog = _wfopen(logPath, L"a");
    if (!keyLog) {
        std::fprintf(stderr, "rival: cannot write %ls\n", logPath);
        return 2;
    }
    WNDCLASSW type{};
    type.lpfnWndProc = rivalProc;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = kClass;
    type.hbrBackground = CreateSolidBrush(RGB(0, 160, 0));
    type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    RegisterClassW(&type);
    const HWND window = CreateWindowExW(0, kClass, L"Rival", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 240, 160,
                                        nullptr, nullptr, type.hInstance, nullptr);
    if (!window) return 2;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

// One key down and up: Tab as its own key, any other character as a Unicode key (VK_PACKET).
bool typeUnit(wchar_t unit) {
    INPUT keys[2] = {};
    for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
        if (unit == L'\t') key.ki.wVk = VK_TAB;
        else key.ki.wScan = unit, key.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    const bool sent = SendInput(1, &keys[0], sizeof(INPUT)) == 1 && (Sleep(30), SendInput(1, &keys[1], sizeof(INPUT)) == 1);
    Sleep(100);
    return sent;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wcscmp(argv[1], L"run") == 0) return run(argv[2]);
    if (argc == 4 && std::wcscmp(argv[1], L"display") == 0) {
        DEVMODEW mode{};
        mode.dmSize = sizeof mode;
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
        mode.dmPelsWidth = DWORD(std::wcstoul(argv[2], nullptr, 10));
        mode.dmPelsHeight = DWORD(std::wcstoul(argv[3], nullptr, 10));
        return ChangeDisplaySettingsW(&mode, 0) == DISP_CHANGE_SUCCESSFUL ? 0 : 1;
    }
    if (argc >= 3 && std::wcscmp(argv[1], L"type") == 0) {
        for (int i = 2; i < argc; ++i)
            if (!typeUnit(wchar_t(std::wcstoul(argv[i], nullptr, 16)))) return 1;
        return 0;
    }
    const HWND rival = FindWindowW(kClass, nullptr);
    if (argc == 2 && rival) {
        const std::wstring_view what = argv[1];
        if (what == L"front") return SendMessageW(rival, kComeForward, TakeForeground, 0), 0;
        if (what == L"top") return SendMessageW(rival, kComeForward, PutOnTop, 0), 0;
        if (what == L"front-and-top") return SendMessageW(rival, kComeForward, TakeForeground | PutOnTop, 0), 0;
        if (what == L"activate") return SetForegroundWindow(rival) ? 0 : 1;
    }
    std::fprintf(stderr, rival ? "usage: rival.exe run LOG | front | top | front-and-top | activate | display W H | type XXXX...\n"
                               : "rival: no running rival window\n");
    return 2;
}
