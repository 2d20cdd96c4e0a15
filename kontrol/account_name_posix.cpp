#include "kontrol/account_name.h"

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <vector>

namespace kontrol {

QString accountName() {
    const uid_t uid = ::geteuid();
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    // An account the user database does not know (a container, a broken directory service).
    return QString::number(uid);
}

} // namespace kontrol
