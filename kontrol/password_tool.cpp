#include "kontrol/password_tool.h"

#include "journal/folder_setting.h"
#include "journal/machine_settings.h"
#include "kontrol/exit_password.h"
#include "kontrol/journal_folder_default.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace kontrol::password {
namespace {

const QString kUnchanged = QStringLiteral(" Ничего не изменено.");

// Writes a small file of a name no one else uses into the folder and removes it again: what the
// test will do there, as far as this account can show it. Empty when it worked; otherwise why not.
QString probeProblem(const QString& folder, QString* leftBehind) {
    const QString probe = QDir(folder).filePath(
        QStringLiteral("kontrol-password-probe-%1.tmp").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')));
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return file.errorString();
    const bool written = file.write("probe\n") == 6 && file.flush();
    const QString error = file.errorString();
    file.close();
    if (!file.remove()) *leftBehind = probe;
    return written ? QString() : error;
}

// The journal's setting written and read back as kontrol reads it; empty when that worked.
QString storeFolder(const std::optional<QString>& folder) {
    const QString where = settingsFile();
    using journal::settings::StoreResult;
    const StoreResult result = journal::settings::store(QLatin1String(journal::kFolderKey), folder, [&] {
        return journal::folderSetting() == folder.value_or(QString());
    });
    switch (result.kind) {
    case StoreResult::Kind::Stored: return {};
    case StoreResult::Kind::CannotWrite:
        return QStringLiteral("Не удалось записать настройку журнала в %1: нет прав на запись. "
                              "Запустите программу от имени администратора.")
                   .arg(where) +
               kUnchanged;
    case StoreResult::Kind::FolderClosed:
        return QStringLiteral("Папка %1 закрыта для других пользователей, и kontrol учеников не прочтёт "
                              "настройку журнала из %2. Откройте её (chmod o+rx %1) и повторите.")
                   .arg(result.closedFolder, where) +
               kUnchanged;
    case StoreResult::Kind::DoesNotReadBack:
        return QStringLiteral("Записанная настройка журнала не читается из %1 так, как она записана.").arg(where) +
               (result.restored ? kUnchanged
                                : QStringLiteral(" Прежнее содержимое вернуть не удалось: проверьте %1.").arg(where));
    }
    return {};
}

// Why a new password as typed twice cannot be used; empty when it can.
QString passwordRefusal(const QString& password, const QString& repeated) {
    if (password.isEmpty()) return QStringLiteral("Пароль не может быть пустым.");
    if (password.size() > kMaxPasswordLength || repeated.size() > kMaxPasswordLength)
        return QStringLiteral("Пароль длиннее %1 знаков не поместится в поле ввода kontrol.").arg(kMaxPasswordLength);
    if (password != repeated) return QStringLiteral("Пароли не совпадают.");
    return {};
}

} // namespace

ToolOutcome changeExitPassword(const QString& password, const QString& repeated) {
    if (const QString refusal = passwordRefusal(password, repeated); !refusal.isEmpty())
        return {1, refusal + kUnchanged};
    QString problem;
    if (!storeHash(makeHash(password), &problem)) return {1, problem};
    return {0, QStringLiteral("Новый пароль для выхода из теста сохранён в %1.").arg(settingsFile())};
}

ToolOutcome hashOfPassword(const QString& password, const QString& repeated) {
    if (const QString refusal = passwordRefusal(password, repeated); !refusal.isEmpty()) return {1, refusal};
    return {0, encode(makeHash(password))};
}

ToolOutcome setJournalFolder(const QString& given) {
    const QString folder = given.trimmed();
    if (folder.isEmpty()) return {1, QStringLiteral("Папка журнала не указана.") + kUnchanged};
    if (!QDir::isAbsolutePath(folder))
        return {1, QStringLiteral("Укажите полный путь к папке журнала, например %1, а не %2.")
                           .arg(defaultJournalFolder(), folder) +
                       kUnchanged};
    const QFileInfo info(folder);
    if (!info.exists())
        return {1, QStringLiteral("Папки %1 нет. Создайте её или подключите сетевую папку и повторите.").arg(folder) +
                       kUnchanged};
    if (!info.isDir()) return {1, QStringLiteral("%1 - не папка.").arg(folder) + kUnchanged};
    QString leftBehind;
    if (const QString problem = probeProblem(folder, &leftBehind); !problem.isEmpty())
        return {1, QStringLiteral("В папку %1 не удаётся записать файл: %2.").arg(folder, problem) + kUnchanged};

    if (const QString problem = storeFolder(folder); !problem.isEmpty()) return {1, problem};
    QString message = QStringLiteral("Журнал теста включён: kontrol сдаёт записи в папку %1. Настройка записана в %2.")
                          .arg(folder, settingsFile());
    if (!leftBehind.isEmpty())
        message += QStringLiteral("\nПробный файл %1 не удалился: удалите его.").arg(leftBehind);
    return {0, message + journalFolderWarnings(folder)};
}

ToolOutcome turnJournalOff() {
    if (const QString problem = storeFolder(std::nullopt); !problem.isEmpty()) return {1, problem};
    return {0, QStringLiteral("Журнал теста выключен. Настройка записана в %1.").arg(settingsFile())};
}

} // namespace kontrol::password
