#include "kontrol/password_tool.h"

#include "kontrol/exit_password.h"

namespace kontrol::password {

ToolOutcome changeExitPassword(const QString& password, const QString& repeated) {
    if (password.isEmpty())
        return {1, QStringLiteral("Пароль не может быть пустым. Ничего не изменено.")};
    if (password != repeated)
        return {1, QStringLiteral("Пароли не совпадают. Ничего не изменено.")};
    QString problem;
    if (!storeHash(makeHash(password), &problem))
        return {1, problem + QStringLiteral(" Ничего не изменено.")};
    return {0, QStringLiteral("Новый пароль для выхода из теста сохранён в %1.").arg(settingsFile())};
}

} // namespace kontrol::password
