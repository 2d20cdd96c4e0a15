// display-watch.exe: the display watcher of a program that switches the display on Windows
// (display_watcher_win32.cpp starts it). Its standard input is the pipe of the program's notes;
// its one argument the number of an inherited handle of the program's process. It reads the notes
// until the pipe breaks, waits for the process to be gone, and then gives the display back the size
// noted at start, through the same SetDisplayMode path as the program's exits, if the screen still
// shows the size the program asked for. A normal exit has asked for the start size itself and
// leaves it nothing to do. Its exit status says what it did (WatcherStatus).
#include "common/display_mode.h"
#include "common/display_watcher.h"
#include "common/display_win32.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <optional>

namespace {

std::optional<display::PixelSize> shownNow() {
    DEVMODEA current;
    std::memset(&current, 0, sizeof current);
    current.dmSize = sizeof current;
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &current)) return std::nullopt;
    return display::PixelSize{current.dmPelsWidth, current.dmPelsHeight};
}

int watch(HANDLE program, HANDLE notesIn) {
    display::WatchNotes notes;
    char buffer[256];
    DWORD count = 0;
    while (ReadFile(notesIn, buffer, sizeof buffer, &count, nullptr) && count > 0) notes.take(buffer, count);
    // The pipe breaks while the process is being taken down: its end follows within moments.
    if (program) WaitForSingleObject(program, 10000);
    if (!display::mayNeedRestore(notes)) return display::NothingToRestore;
    if (!display::mustRestore(notes, shownNow())) return display::NothingToRestore;
    display::Win32Display service;
    const float width = float(notes.start->width);
    const float height = float(notes.start->height);
    display::setDisplayMode(service, width, height);
    return shownNow() == notes.start ? display::Restored : display::RestoreFailed;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int) {
    // The program's handle, as a number; none leaves only the pipe to go by.
    wchar_t* end = nullptr;
    const unsigned long long value = std::wcstoull(arguments ? arguments : L"", &end, 10);
    const HANDLE program = value ? reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(value)) : nullptr;
    const HANDLE notesIn = GetStdHandle(STD_INPUT_HANDLE);
    if (!notesIn || notesIn == INVALID_HANDLE_VALUE) return display::NothingToRestore;
    return watch(program, notesIn);
}
