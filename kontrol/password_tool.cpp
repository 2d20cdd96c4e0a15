/*
 * Carries out the password tool's commands: checking and storing a new password or a given hash,
 * turning the journal folder setting on or off, and listing the machine's settings. Each command
 * returns a ToolOutcome, exit code 0 when written and 1 otherwise, with a Russian message;
 * refusals made before any write end with the kUnchanged note. After a successful write a warning
 * is added when Group Policy overrides the setting. A journal folder is first checked for
 * existence and probed with a temporary file, and only then stored with a read-back check.
 */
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

// The leading space lets it follow a sentence that ends with a period.
const QString kUnchanged = QStringLiteral(" Ничего не изменено.");

// Writes a small file of a name no one else uses into the folder and removes it again: what the
// test will do there, as far as this account can show it. Empty when it worked; otherwise why not.
QString probeProblem(const QString& folder, QString* leftBehind) {
    // 64 random bits as 16 zero-padded hex digits, so the name is unlikely to meet an existing
    // file.
    const QString probe = QDir(folder).filePath(
        QStringLiteral("kontrol-password-probe-%1.tmp").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')));
    QFile file(probe);
    // NewOnly fails when the name exists, so the probe never overwrites or later removes someone
    // else's file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return file.errorString();
    // All six bytes must be written and flushed; the error text is taken before remove, whose own
    // failure would change it.
    const bool written = file.write("probe\n") == 6 && file.flush();
    const QString error = file.errorString();
    file.close();
    // A probe that cannot be removed does not fail the check; its path goes back through
    // leftBehind, which must not be null.
    if (!file.remove()) *leftBehind = probe;
    return written ? QString() : error;
}

// Where Group Policy keeps a setting, for the administrator: "key\group, value name".
QString policyValuePlace(const char* key) {
    const QString name = QLatin1String(key);
    // The key splits at its last slash: "a/b" gives group "a" and value "b"; with no slash both
    // parts are the whole key.
    const qsizetype slash = name.lastIndexOf(u'/');
    return QStringLiteral("%1\\%2, значение %3")
        .arg(journal::settings::policyPlace(), name.left(slash), name.mid(slash + 1));
}

// What Group Policy does to the password just written, if anything, as a warning on a line of its own.
QString passwordPolicyNote() {
    const auto setting = hashInForce();
    if (setting.origin == journal::settings::Origin::Policy)
        return QStringLiteral("\nВнимание: на этом компьютере пароль выхода задаёт групповая политика (%1). "
                              "Пока она действует, kontrol принимает её пароль, а не этот.")
            .arg(policyValuePlace(kKey));
    // The policy sets a value that is not a usable hash, so the hash just written is the one in
    // force.
    if (setting.policyIgnored)
        return QStringLiteral("\nВнимание: групповая политика задаёт пароль выхода (%1), но это не хеш пароля, "
                              "и он не действует: kontrol принимает пароль, записанный сейчас.")
            .arg(policyValuePlace(kKey));
    return {};
}

// What Group Policy does to the journal's setting just written, if anything.
QString folderPolicyNote() {
    const auto setting = journal::folderInForce();
    if (setting.origin != journal::settings::Origin::Policy) return {};
    return QStringLiteral("\nВнимание: на этом компьютере папку журнала задаёт групповая политика (%1): %2. "
                          "Пока она действует, kontrol сдаёт записи туда, а не по этой настройке.")
        .arg(policyValuePlace(journal::kFolderKey), setting.value);
}

// The journal's setting written and read back as kontrol reads it; empty when that worked.
QString storeFolder(const std::optional<QString>& folder) {
    const QString where = settingsFile();
    using journal::settings::StoreResult;
    // The read-back check compares the setting as machineFolderSetting reads it with what was
    // written; turning the journal off expects an empty value.
    const StoreResult result = journal::settings::store(QLatin1String(journal::kFolderKey), folder, [&] {
        return journal::machineFolderSetting() == folder.value_or(QString());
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
    // Both lengths are checked before the comparison, so an over-long repeat is reported as too
    // long, not as a mismatch.
    if (password.size() > kMaxPasswordLength || repeated.size() > kMaxPasswordLength)
        return QStringLiteral("Пароль длиннее %1 знаков не поместится в поле ввода kontrol.").arg(kMaxPasswordLength);
    // The comparison is exact: no trimming, so a trailing space makes the two differ.
    if (password != repeated) return QStringLiteral("Пароли не совпадают.");
    return {};
}

} // namespace

ToolOutcome changeExitPassword(const QString& password, const QString& repeated) {
    if (const QString refusal = passwordRefusal(password, repeated); !refusal.isEmpty())
        return {1, refusal + kUnchanged};
    QString problem;
    // storeHash fills problem with the full message, which is returned as it is.
    if (!storeHash(makeHash(password), &problem)) return {1, problem};
    return {0, QStringLiteral("Новый пароль для выхода из теста сохранён в %1.").arg(settingsFile()) + passwordPolicyNote()};
}

ToolOutcome setExitPasswordHash(const QString& given) {
    // Trimming drops spaces and a line ending around a pasted hash before decode.
    const QString text = given.trimmed();
    const auto hash = decode(text);
    if (!hash)
        return {1, QStringLiteral("Это не хеш пароля, который печатает kontrol-password --hash "
                                  "(pbkdf2-sha256$число$соль$ключ).") +
                       kUnchanged};
    QString problem;
    if (!storeHash(*hash, &problem)) return {1, problem};
    return {0, QStringLiteral("Хеш пароля для выхода из теста сохранён в %1.").arg(settingsFile()) + passwordPolicyNote()};
}

QString machineSettingsText() {
    const auto hash = machineHash();
    // password= stays empty when the machine holds no usable hash.
    QString text = QStringLiteral("journal=%1\npassword=%2\n")
                       .arg(journal::machineFolderSetting(), hash ? encode(*hash) : QString());
    const auto folder = journal::folderInForce();
    if (folder.origin == journal::settings::Origin::Policy) text += QStringLiteral("policy-journal=%1\n").arg(folder.value);
    const auto password = hashInForce();
    if (password.origin == journal::settings::Origin::Policy)
        text += QStringLiteral("policy-password=%1\n").arg(password.value);
    return text;
}

ToolOutcome hashOfPassword(const QString& password, const QString& repeated) {
    // No kUnchanged note here, since --hash never writes anything.
    if (const QString refusal = passwordRefusal(password, repeated); !refusal.isEmpty()) return {1, refusal};
    return {0, encode(makeHash(password))};
}

ToolOutcome setJournalFolder(const QString& given) {
    const QString folder = given.trimmed();
    if (folder.isEmpty()) return {1, QStringLiteral("Папка журнала не указана.") + kUnchanged};
    // RecordOutbox delivers only to absolute paths, so a relative folder would leave every record
    // waiting in the spool.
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

    // Stored only after the probe wrote its file; a probe left behind does not stop the store but
    // is mentioned in the message.
    if (const QString problem = storeFolder(folder); !problem.isEmpty()) return {1, problem};
    QString message = QStringLiteral("Журнал теста включён: kontrol сдаёт записи в папку %1. Настройка записана в %2.")
                          .arg(folder, settingsFile());
    if (!leftBehind.isEmpty())
        message += QStringLiteral("\nПробный файл %1 не удалился: удалите его.").arg(leftBehind);
    return {0, message + journalFolderWarnings(folder) + folderPolicyNote()};
}

ToolOutcome turnJournalOff() {
    // std::nullopt removes the folder setting rather than writing an empty one.
    if (const QString problem = storeFolder(std::nullopt); !problem.isEmpty()) return {1, problem};
    return {0, QStringLiteral("Журнал теста выключен. Настройка записана в %1.").arg(settingsFile()) + folderPolicyNote()};
}

} // namespace kontrol::password
