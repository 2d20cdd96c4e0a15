#pragma once
// The console of kontrol-password, as each system gives it: Russian text out, a line in, the
// password typed without echo, and the arguments as the system hands them over
// (password_console_posix.cpp, password_console_win32.cpp; what they share in password_console.cpp).
#include <QString>
#include <QStringList>

#include <cstdio>
#include <string>

namespace kontrol::console {

// Writes the text to stdout or stderr so that Russian shows.
void say(std::FILE* stream, const QString& text);
// One line of input without its line end; false at the end of input.
bool readLine(QString& line);
// One line of bytes from a pipe, a file or a terminal, without its line end (\n or \r\n), as
// both systems read it before decoding (password_console.cpp).
bool readLineBytes(std::string& bytes);
// Whether the input is a terminal (or console) a person types at.
bool inputIsTerminal();

// The terminal's echo off for the life of the object; on Unix an interrupt brings it back before
// the program leaves.
class EchoOff {
public:
    EchoOff();
    ~EchoOff();
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    bool active_ = false;
};

// The arguments after the program's name: on Windows from the wide command line, so that a folder
// named in Russian comes through whatever the console's code page.
QStringList arguments(int argc, char** argv);

} // namespace kontrol::console
