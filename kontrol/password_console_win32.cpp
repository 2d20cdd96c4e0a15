/*
 * Console input and output for the password tool on Windows. When a standard handle is a console,
 * text goes through the wide-character console calls; otherwise it passes as UTF-8 through the C
 * streams. EchoOff clears the console's echo flag and its destructor puts back the saved mode, and
 * the arguments come from the process's wide command line instead of argv.
 */
#include "kontrol/password_console.h"

#include <io.h>
#include <string>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace kontrol::console {
namespace {

// The console's mode before the echo was turned off.
DWORD savedMode = 0;

} // namespace

// The console shows Russian only through its wide-character calls; a pipe or a file gets UTF-8.
void say(std::FILE* stream, const QString& text) {
    // Only stderr maps to the error handle; any other stream is written to standard output when
    // that is a console.
    const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        DWORD written = 0;
        // text.size() counts UTF-16 code units, which is the length WriteConsoleW expects.
        WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(text.utf16()), DWORD(text.size()), &written, nullptr);
        return;
    }
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

bool readLine(QString& line) {
    const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        line.clear();
        wchar_t ch = 0;
        DWORD read = 0;
        while (ReadConsoleW(handle, &ch, 1, &read, nullptr) && read == 1) {
            if (ch == L'\n') return true;
            // Carriage returns are dropped, so a CR LF line ends at its LF with no trailing CR.
            if (ch != L'\r') line += QChar(char16_t(ch));
        }
        // At end of input or a failed read, an unfinished last line counts only when it is not
        // empty.
        return !line.isEmpty();
    }
    std::string bytes;
    if (!readLineBytes(bytes)) return false;
    line = QString::fromUtf8(bytes);
    return true;
}

bool inputIsTerminal() { return _isatty(_fileno(stdin)) != 0; }

EchoOff::EchoOff() {
    const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    if (!GetConsoleMode(handle, &savedMode)) return;
    active_ = true;
    SetConsoleMode(handle, savedMode & ~DWORD(ENABLE_ECHO_INPUT));
}

EchoOff::~EchoOff() {
    if (active_) SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), savedMode);
}

QStringList arguments(int argc, char** argv) {
    (void)argc;
    (void)argv;
    QStringList list;
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i) list << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
    }
    return list;
}

} // namespace kontrol::console
