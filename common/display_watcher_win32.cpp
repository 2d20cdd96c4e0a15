// The watcher on Windows: a small program of its own, display-watch.exe beside the programs, that
// the program starts first thing in main(). It has another name than the program, so ending the
// program by its name (taskkill /im, the Task Manager) leaves the watcher. It is handed two
// inherited handles and no others: the read end of a pipe as its standard input, over which the
// program sends its notes, and a handle of the program's process, which it waits on once the pipe
// has broken. The program's end in any way closes its end of the pipe; Windows gives a killed
// program's display back to nobody, so the watcher does, as the program's exits would have.
#include "common/display_watcher.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace display::watcher {
namespace {

HANDLE noteWrite = nullptr;

void send(const std::string& note) {
    if (!noteWrite) return;
    DWORD written = 0;
    // A watcher that is gone leaves a broken pipe: the write fails and the program runs on.
    WriteFile(noteWrite, note.data(), DWORD(note.size()), &written, nullptr);
}

std::wstring besideProgram(const wchar_t* file) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    path.erase(path.find_last_of(L"\\/") + 1);
    return path + file;
}

// Starts the watcher with exactly the given handles inherited, where Windows lets a list be
// given; else with every inheritable handle, of which the program has no others this early.
bool startWatcher(const std::wstring& path, HANDLE notes, HANDLE program, PROCESS_INFORMATION& started) {
    std::wstring commandLine = L"\"" + path + L"\" " + std::to_wstring(reinterpret_cast<std::uintptr_t>(program));
    wchar_t folder[MAX_PATH] = L"";
    const wchar_t* directory = GetSystemDirectoryW(folder, MAX_PATH) ? folder : nullptr;  // holds no folder of ours
    STARTUPINFOEXW info{};
    info.StartupInfo.cb = sizeof info;
    info.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    info.StartupInfo.hStdInput = notes;
    HANDLE handles[] = {notes, program};
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> list(size);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list.data());
    const DWORD flags = CREATE_NEW_PROCESS_GROUP | CREATE_NO_WINDOW;
    if (size && InitializeProcThreadAttributeList(attributes, 1, 0, &size)) {
        const bool listed = UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles,
                                                      sizeof handles, nullptr, nullptr);
        info.lpAttributeList = attributes;
        const bool ok = listed && CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                                 flags | EXTENDED_STARTUPINFO_PRESENT, nullptr, directory,
                                                 &info.StartupInfo, &started);
        DeleteProcThreadAttributeList(attributes);
        if (ok) return true;
    }
    info.StartupInfo.cb = sizeof info.StartupInfo;
    return CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, flags, nullptr, directory,
                          &info.StartupInfo, &started);
}

} // namespace

void start() {
    static bool tried = false;
    if (tried) return;  // one watcher per program
    tried = true;
    const std::wstring path = besideProgram(L"display-watch.exe");
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr, self = nullptr;
    if (path.empty() || !CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) {
        std::fprintf(stderr, "display watcher: no pipe (error %lu); a killed program leaves the display switched\n",
                     GetLastError());
        return;
    }
    // The program keeps the write end to itself: the pipe breaks the moment the program is gone.
    SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
    PROCESS_INFORMATION started{};
    const bool ok = DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self,
                                    SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, TRUE, 0) &&
                    startWatcher(path, readEnd, self, started);
    const DWORD error = GetLastError();
    CloseHandle(readEnd);
    if (self) CloseHandle(self);
    if (!ok) {
        CloseHandle(writeEnd);
        std::fprintf(stderr, "display watcher: display-watch.exe not started (error %lu); a killed program leaves "
                             "the display switched\n", error);
        return;
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    noteWrite = writeEnd;
}

void noteStart(PixelSize size) { send(startNote(size)); }
void noteAsked(PixelSize size) { send(askedNote(size)); }

} // namespace display::watcher
