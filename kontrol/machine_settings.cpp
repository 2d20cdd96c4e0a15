#include "kontrol/machine_settings.h"

#include <QSettings>

#if !defined(Q_OS_WIN) && !defined(CLASSROOM_EXIT_PASSWORD_FILE)
#error "CLASSROOM_EXIT_PASSWORD_FILE: the file of the machine's settings, given by the build"
#endif

namespace kontrol::settings {
namespace {

// The file a test has put in place of the machine's own settings; empty outside tests. A function
// rather than a global so that it is there whenever it is first asked for.
QString& fileForTesting() {
    static QString file;
    return file;
}

} // namespace

bool inFile() {
#if defined(Q_OS_WIN)
    return !fileForTesting().isEmpty();
#else
    return true;
#endif
}

QString filePath() {
#if defined(Q_OS_WIN)
    return fileForTesting();
#else
    return fileForTesting().isEmpty() ? QStringLiteral(CLASSROOM_EXIT_PASSWORD_FILE) : fileForTesting();
#endif
}

std::unique_ptr<QSettings> open() {
#if defined(Q_OS_WIN)
    if (fileForTesting().isEmpty()) {
        auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::SystemScope,
                                                    QLatin1String(kOrganisation), QLatin1String(kApplication));
        // Only this program's own key counts, not an organisation-wide one beside it.
        settings->setFallbacksEnabled(false);
        return settings;
    }
#endif
    return std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
}

QString place() {
    // Asked of QSettings only for the registry key: opening the file would read it for nothing.
    return inFile() ? filePath() : open()->fileName();
}

namespace testing {
void useFileForTesting(const QString& file) { fileForTesting() = file; }
} // namespace testing

} // namespace kontrol::settings
