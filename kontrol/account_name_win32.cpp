/*
 * Asks Windows for the account's name, giving "?" when the call fails.
 */
#include "kontrol/account_name.h"

#include <windows.h>

#include <iterator>

namespace kontrol {

QString accountName() {
    wchar_t name[257] = {};
    DWORD size = DWORD(std::size(name));
    // Size counts the ending null.
    if (GetUserNameW(name, &size) && size > 0) return QString::fromWCharArray(name, int(size) - 1);
    return QStringLiteral("?");
}

} // namespace kontrol
