// kontrol-password: the machine's settings of the test, in the one place kontrol reads them from
// (which takes the rights to write there).
//   kontrol-password                 asks twice for the new password that ends the test, from the
//                                    terminal without echo, and writes its salted hash
//   kontrol-password < file          the first line is the password, a second line, if any, repeats it
//   kontrol-password --journal [FOLDER]
//                                    the journal of marks on, into FOLDER (the package's own folder
//                                    when none is given)
//   kontrol-password --no-journal    the journal off
#include "kontrol/exit_password.h"
#include "kontrol/journal_folder_default.h"
#include "kontrol/password_tool.h"

#include <QStringList>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#else
#include <csignal>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// One line of bytes from a pipe, a file or a terminal, without its line end.
bool readBytes(std::string& bytes) {
    if (!std::getline(std::cin, bytes)) return false;
    if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
    return true;
}

#if defined(_WIN32)
// The console shows Russian only through its wide-character calls; a pipe or a file gets UTF-8.
void say(std::FILE* stream, const QString& text) {
    const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        DWORD written = 0;
        WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(text.utf16()), DWORD(text.size()), &written, nullptr);
        return;
    }
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

// One line of input without its line end; false at the end of input.
bool readLine(QString& line) {
    const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        line.clear();
        wchar_t ch = 0;
        DWORD read = 0;
        while (ReadConsoleW(handle, &ch, 1, &read, nullptr) && read == 1) {
            if (ch == L'\n') return true;
            if (ch != L'\r') line += QChar(char16_t(ch));
        }
        return !line.isEmpty();
    }
    std::string bytes;
    if (!readBytes(bytes)) return false;
    line = QString::fromUtf8(bytes);
    return true;
}
#else
void say(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// One line of input without its line end; false at the end of input.
bool readLine(QString& line) {
    std::string bytes;
    if (!readBytes(bytes)) return false;
    line = QString::fromLocal8Bit(bytes);
    return true;
}
#endif

#if defined(_WIN32)
bool inputIsTerminal() { return _isatty(_fileno(stdin)) != 0; }

// Console echo off for the life of the object.
class EchoOff {
public:
    EchoOff() : handle_(GetStdHandle(STD_INPUT_HANDLE)) {
        if (GetConsoleMode(handle_, &mode_)) SetConsoleMode(handle_, mode_ & ~DWORD(ENABLE_ECHO_INPUT));
    }
    ~EchoOff() { SetConsoleMode(handle_, mode_); }

private:
    HANDLE handle_;
    DWORD mode_ = 0;
};
#else
bool inputIsTerminal() { return isatty(STDIN_FILENO) != 0; }

termios savedTerminal;

extern "C" void restoreAndLeave(int signal) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
    _exit(128 + signal);
}

// Terminal echo off for the life of the object; an interrupt brings the echo back before leaving.
class EchoOff {
public:
    EchoOff() {
        if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
        active_ = true;
        std::signal(SIGINT, restoreAndLeave);
        std::signal(SIGTERM, restoreAndLeave);
        std::signal(SIGHUP, restoreAndLeave);
        termios quiet = savedTerminal;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~EchoOff() {
        if (!active_) return;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
    }

private:
    bool active_ = false;
};
#endif

// The arguments after the program's name: on Windows from the wide command line, so that a folder
// named in Russian comes through whatever the console's code page.
QStringList arguments(int argc, char** argv) {
    QStringList list;
#if defined(_WIN32)
    (void)argv;
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i) list << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
        return list;
    }
    (void)argc;
#else
    for (int i = 1; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
#endif
    return list;
}

QString usage() {
    return QStringLiteral(
               "Использование:\n"
               "  kontrol-password                   задать пароль выхода из теста\n"
               "  kontrol-password --journal [ПАПКА] включить журнал оценок\n"
               "  kontrol-password --no-journal      выключить журнал оценок\n"
               "  kontrol-password --help            эта справка\n"
               "\n"
               "Без параметров задаёт пароль, которым завершается программа kontrol после показа оценки.\n"
               "Пароль вводится дважды без отображения на экране (или читается из стандартного ввода:\n"
               "первая строка - пароль, вторая, если есть, - его повтор). Записывается только\n"
               "его хеш с солью. Чтобы вернуть встроенный пароль, удалите из настроек\n"
               "группу exit.\n"
               "\n"
               "--journal ПАПКА: kontrol на этом компьютере записывает каждую оценку ученика\n"
               "(фамилию, имя, класс, ответы) отдельным файлом в ПАПКУ; это может быть сетевая\n"
               "папка, общая для всего класса. Папка должна существовать: в неё записывается\n"
               "и удаляется пробный файл. Без ПАПКИ - папка, которую создаёт пакет: %2.\n"
               "Если папка недоступна, записи ждут на компьютере ученика и сдаются при\n"
               "следующем запуске kontrol.\n"
               "--no-journal: журнал выключен, записи больше не делаются.\n"
               "\n"
               "Настройки записываются в %1; для этого нужны права администратора.\n")
        .arg(kontrol::password::settingsFile(), kontrol::defaultJournalFolder());
}

} // namespace

int main(int argc, char** argv) {
    const QStringList args = arguments(argc, argv);
    if (!args.isEmpty()) {
        const QString& first = args.front();
        if ((first == QLatin1String("-h") || first == QLatin1String("--help")) && args.size() == 1) {
            say(stdout, usage());
            return 0;
        }
        kontrol::password::ToolOutcome outcome;
        if (first == QLatin1String("--journal") && args.size() <= 2) {
            outcome = kontrol::password::setJournalFolder(args.size() == 2 ? args[1] : kontrol::defaultJournalFolder());
        } else if (first == QLatin1String("--no-journal") && args.size() == 1) {
            outcome = kontrol::password::turnJournalOff();
        } else {
            say(stderr, usage());
            return 2;
        }
        say(outcome.exitCode == 0 ? stdout : stderr, outcome.message + u'\n');
        return outcome.exitCode;
    }

    QString first;
    QString second;
    if (inputIsTerminal()) {
        EchoOff quiet;
        say(stderr, QStringLiteral("Новый пароль: "));
        readLine(first);
        if (!first.isEmpty()) {
            say(stderr, QStringLiteral("Повторите пароль: "));
            readLine(second);
        }
    } else {
        readLine(first);
        if (!readLine(second)) second = first;
    }

    const auto outcome = kontrol::password::changeExitPassword(first, second);
    say(outcome.exitCode == 0 ? stdout : stderr, outcome.message + u'\n');
    return outcome.exitCode;
}
