// kontrol-password: the machine's settings of the test, in the one place kontrol reads them from
// (which takes the rights to write there).
//   kontrol-password                 asks twice for the new password that ends the test, from the
//                                    terminal without echo, and writes its salted hash
//   kontrol-password < file          the first line is the password, a second line, if any, repeats it
//   kontrol-password --hash          asks for a password the same way and prints its salted hash, the
//                                    text the setting holds, writing nothing (for an installer's
//                                    property or a policy that sets the password of many computers)
//   kontrol-password --journal [FOLDER]
//                                    the journal of marks on, into FOLDER (the package's own folder
//                                    when none is given)
//   kontrol-password --no-journal    the journal off
//   kontrol-password --set-hash < file
//                                    the first line is a password's hash (as --hash prints it),
//                                    written as the exit password's: for installers given the hash
//   kontrol-password --show          the machine's own settings, a line each, for scripts
#include "kontrol/exit_password.h"
#include "kontrol/journal_folder_default.h"
#include "kontrol/password_console.h"
#include "kontrol/password_tool.h"

#include <QStringList>

namespace {

using kontrol::console::say;

QString usage() {
    return QStringLiteral(
               "Использование:\n"
               "  kontrol-password                   задать пароль выхода из теста\n"
               "  kontrol-password --hash            вывести хеш пароля, ничего не записывая\n"
               "  kontrol-password --journal [ПАПКА] включить журнал оценок\n"
               "  kontrol-password --no-journal      выключить журнал оценок\n"
               "  kontrol-password --set-hash        записать готовый хеш пароля (первая строка ввода)\n"
               "  kontrol-password --show            показать настройки этого компьютера\n"
               "  kontrol-password --help            эта справка\n"
               "\n"
               "Без параметров задаёт пароль, которым завершается программа kontrol после показа оценки.\n"
               "Пароль вводится дважды без отображения на экране (или читается из стандартного ввода:\n"
               "первая строка - пароль, вторая, если есть, - его повтор). Записывается только\n"
               "его хеш с солью. Чтобы вернуть встроенный пароль, удалите из настроек\n"
               "группу exit.\n"
               "\n"
               "--hash: пароль вводится так же, но никуда не записывается; на стандартный вывод\n"
               "выводится его хеш с солью - тот текст, который хранится в настройках. Его задают\n"
               "при установке на многие компьютеры (свойство EXIT_PASSWORD_HASH пакета MSI,\n"
               "групповая политика), не записывая сам пароль.\n"
               "\n"
               "--journal ПАПКА: kontrol на этом компьютере записывает каждую оценку ученика\n"
               "(фамилию, имя, класс, ответы) отдельным файлом в ПАПКУ; это может быть сетевая\n"
               "папка, общая для всего класса. Папка должна существовать: в неё записывается\n"
               "и удаляется пробный файл. Без ПАПКИ - папка, которую создаёт пакет: %2.\n"
               "Если папка недоступна, записи ждут на компьютере ученика и сдаются при\n"
               "следующем запуске kontrol.\n"
               "--no-journal: журнал выключен, записи больше не делаются.\n"
               "--set-hash: хеш пароля (pbkdf2-sha256$...) читается из первой строки ввода;\n"
               "так пароль задают программы установки, не зная его самого.\n"
               "--show: папка журнала (journal=) и хеш пароля (password=) в настройках\n"
               "компьютера; если их перекрывает групповая политика, то и её значения\n"
               "(policy-journal=, policy-password=).\n"
               "\n"
               "Настройки записываются в %1; для этого нужны права администратора.\n")
        .arg(kontrol::password::settingsFile(), kontrol::defaultJournalFolder());
}

// The new password and its repetition: typed twice without echo at a terminal, or the first two
// lines of the input (one line alone stands for both).
void readNewPassword(QString& first, QString& second) {
    if (kontrol::console::inputIsTerminal()) {
        kontrol::console::EchoOff quiet;
        say(stderr, QStringLiteral("Новый пароль: "));
        kontrol::console::readLine(first);
        if (!first.isEmpty()) {
            say(stderr, QStringLiteral("Повторите пароль: "));
            kontrol::console::readLine(second);
        }
    } else {
        kontrol::console::readLine(first);
        if (!kontrol::console::readLine(second)) second = first;
    }
}

} // namespace

int main(int argc, char** argv) {
    const QStringList args = kontrol::console::arguments(argc, argv);
    if (!args.isEmpty()) {
        const QString& first = args.front();
        if ((first == QLatin1String("-h") || first == QLatin1String("--help")) && args.size() == 1) {
            say(stdout, usage());
            return 0;
        }
        kontrol::password::ToolOutcome outcome;
        if (first == QLatin1String("--hash") && args.size() == 1) {
            QString password;
            QString repeated;
            readNewPassword(password, repeated);
            outcome = kontrol::password::hashOfPassword(password, repeated);
        } else if (first == QLatin1String("--journal") && args.size() <= 2) {
            outcome = kontrol::password::setJournalFolder(args.size() == 2 ? args[1] : kontrol::defaultJournalFolder());
        } else if (first == QLatin1String("--no-journal") && args.size() == 1) {
            outcome = kontrol::password::turnJournalOff();
        } else if (first == QLatin1String("--show") && args.size() == 1) {
            say(stdout, kontrol::password::machineSettingsText());
            return 0;
        } else if (first == QLatin1String("--set-hash") && args.size() == 1) {
            QString hash;
            if (kontrol::console::inputIsTerminal()) say(stderr, QStringLiteral("Хеш пароля: "));
            kontrol::console::readLine(hash);
            outcome = kontrol::password::setExitPasswordHash(hash);
        } else {
            say(stderr, usage());
            return 2;
        }
        say(outcome.exitCode == 0 ? stdout : stderr, outcome.message + u'\n');
        return outcome.exitCode;
    }

    QString first;
    QString second;
    readNewPassword(first, second);
    const auto outcome = kontrol::password::changeExitPassword(first, second);
    say(outcome.exitCode == 0 ? stdout : stderr, outcome.message + u'\n');
    return outcome.exitCode;
}
