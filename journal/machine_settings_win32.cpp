// The machine's settings on Windows: Group Policy's key and the machine's own registry key, or in
// tests files.
#include "journal/machine_settings_p.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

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

// Read only: opening a key QSettings does not create it, and nothing here writes to it. A test that
// keeps the machine's settings in a file reads no policy of the machine either.
std::unique_ptr<QSettings> openPolicy() {
    if (!policyFileForTesting().isEmpty())
        return std::make_unique<QSettings>(policyFileForTesting(), QSettings::IniFormat);
    if (!fileForTesting().isEmpty()) return nullptr;
    return std::make_unique<QSettings>(policyKey(), QSettings::NativeFormat);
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
