// The machine's settings on Windows: the machine's registry key, or in tests a file.
#include "journal/machine_settings_p.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace journal::settings {

bool inFile() { return !fileForTesting().isEmpty(); }

QString filePath() { return fileForTesting(); }

std::unique_ptr<QSettings> open() {
    if (fileForTesting().isEmpty()) {
        auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::SystemScope,
                                                    QLatin1String(kOrganisation), QLatin1String(kApplication));
        // Only this program's own key counts, not an organisation-wide one beside it.
        settings->setFallbacksEnabled(false);
        return settings;
    }
    return std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
}

// Only a test keeps the settings in a file; its folder is made, and its access is Windows' to decide.
StoreResult prepareFolder(const QString& file) {
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) return {StoreResult::Kind::CannotWrite};
    return {};
}

} // namespace journal::settings
