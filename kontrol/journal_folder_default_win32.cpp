#include "kontrol/journal_folder_default.h"

#include <QDir>

#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

namespace kontrol {

QString defaultJournalFolder() {
    // The machine's ProgramData folder as the system knows it, not as an environment variable says.
    QString programData = QStringLiteral("C:\\ProgramData");
    PWSTR path = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_ProgramData, 0, nullptr, &path) == S_OK)
        programData = QString::fromWCharArray(path);
    CoTaskMemFree(path);
    return QDir::toNativeSeparators(programData + QStringLiteral("/SewingClassroom/journal"));
}

QString journalFolderWarnings(const QString&) { return {}; }

} // namespace kontrol
