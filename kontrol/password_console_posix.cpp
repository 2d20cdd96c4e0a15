/*
 * Console input and output for the password tool on POSIX systems, converting between QString and
 * the local 8-bit encoding and hiding typed input while an EchoOff object lives. While echo is
 * off, interrupt, terminate and hangup signals put the saved terminal settings back before the
 * process exits, so an interrupted prompt does not leave the terminal without echo.
 */
#include "kontrol/password_console.h"

#include <csignal>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace kontrol::console {
namespace {

termios savedTerminal;

extern "C" void restoreAndLeave(int signal) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
    // Exits with 128 plus the signal number, as shells report it: 130 for SIGINT.
    _exit(128 + signal);
}

} // namespace

void say(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

bool readLine(QString& line) {
    std::string bytes;
    if (!readLineBytes(bytes)) return false;
    line = QString::fromLocal8Bit(bytes);
    return true;
}

bool inputIsTerminal() { return isatty(STDIN_FILENO) != 0; }

EchoOff::EchoOff() {
    if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
    active_ = true;
    std::signal(SIGINT, restoreAndLeave);
    std::signal(SIGTERM, restoreAndLeave);
    std::signal(SIGHUP, restoreAndLeave);
    termios quiet = savedTerminal;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    // ECHONL still echoes the newline, so the cursor moves on after the hidden password.
    quiet.c_lflag |= ECHONL;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
}

EchoOff::~EchoOff() {
    if (!active_) return;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
}

QStringList arguments(int argc, char** argv) {
    QStringList list;
    for (int i = 1; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
    return list;
}

} // namespace kontrol::console
