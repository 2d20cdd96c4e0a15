// The machine's settings on Windows: Group Policy's key and the machine's own registry key, or in
// tests files.
#include "journal/machine_settings_p.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <vector>

#include <windows.h>

namespace journal::settings {

bool inFile() { return !fileForTesting().isEmpty(); }

QString filePath() { return fileForTesting(); }

namespace {
QString machineKey() { return QStringLiteral("HKEY_LOCAL_MACHINE\\") + QLatin1String(kMachineRegistryKey); }
QString policyKey() { return QStringLiteral("HKEY_LOCAL_MACHINE\\") + QLatin1String(kPolicyRegistryKey); }
} // namespace

// The key by its full path: only this program's own key counts, not an organisation-wide one
// beside it.
std::unique_ptr<QSettings> open() {
    if (fileForTesting().isEmpty()) return std::make_unique<QSettings>(machineKey(), QSettings::NativeFormat);
    return std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
}

// Read through the registry's own calls, for reading alone: QSettings opens a key for writing
// where the account may (an administrator's), and so makes the key it opens, which Group Policy's
// key must never get from a program. Texts (REG_SZ, REG_EXPAND_SZ, unexpanded) come back as
// QString; a value of another kind comes back as its kind's number, there but no text.
QVariant policyValue(const QString& key) {
    if (!policyFileForTesting().isEmpty()) return QSettings(policyFileForTesting(), QSettings::IniFormat).value(key);
    if (!fileForTesting().isEmpty()) return {};
    const qsizetype slash = key.lastIndexOf(u'/');
    QString subkey = QLatin1String(kPolicyRegistryKey);
    if (slash > 0) subkey += u'\\' + QString(key.left(slash)).replace(u'/', u'\\');
    const QString name = key.mid(slash + 1);
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, reinterpret_cast<LPCWSTR>(subkey.utf16()), 0,
                      KEY_QUERY_VALUE | KEY_WOW64_64KEY, &handle) != ERROR_SUCCESS)
        return {};
    const auto valueName = reinterpret_cast<LPCWSTR>(name.utf16());
    QVariant result;
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(handle, valueName, nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS) {
        if (type == REG_SZ || type == REG_EXPAND_SZ) {
            // Room for a terminating zero the value may lack.
            std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
            DWORD size = DWORD((text.size() - 1) * sizeof(wchar_t));
            if (RegQueryValueExW(handle, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &size) ==
                ERROR_SUCCESS)
                result = QString::fromWCharArray(text.data());
        } else {
            result = int(type);
        }
    }
    RegCloseKey(handle);
    return result;
}

QString policyPlace() {
    if (!policyFileForTesting().isEmpty()) return policyFileForTesting();
    return fileForTesting().isEmpty() ? policyKey() : QString();
}

// Only a test keeps the settings in a file; its folder is made, and its access is Windows' to decide.
StoreResult prepareFolder(const QString& file) {
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) return {StoreResult::Kind::CannotWrite};
    return {};
}

} // namespace journal::settings
