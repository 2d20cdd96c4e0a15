#include "kontrol/password_tool.h"

#include "kontrol/exit_password.h"

namespace kontrol::password {

ToolOutcome changeExitPassword(const QString& password, const QString& repeated) {
    if (password.isEmpty())
        return {1, QStringLiteral("Пароль не может быть пустым. Ничего не изменено.")};
    if (password.size() > kMaxPasswordLength || repeated.size() > kMaxPasswordLength)
        return {1, QStringLiteral("Пароль длиннее %1 знаков не поместится в поле ввода kontrol. Ничего не изменено.")
                       .arg(kMaxPasswordLength)};
    if (password != repeated)
        return {1, QStringLiteral("Пароли не совпадают. Ничего не изменено.")};
    QString problem;
    if (!storeHash(makeHash(password), &problem)) return {1, problem};
    return {0, QStringLiteral("Новый пароль для выхода из теста сохранён в %1.").arg(settingsFile())};
}

} // namespace kontrol::password
