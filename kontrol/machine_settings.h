#pragma once
// The machine's own settings of the test, which only an administrator can change: the exit
// password's hash and the journal folder. One place, fixed when the package is built, that nothing
// at run time moves: on Linux and other Unix systems the file CLASSROOM_EXIT_PASSWORD_FILE
// (/etc/xdg/SewingClassroom/kontrol.ini unless the build says otherwise), on Windows the registry
// key HKEY_LOCAL_MACHINE\Software\SewingClassroom\kontrol. No environment variable, XDG folder or
// per-user setting of the pupil's session takes part.
#include <QString>
#include <memory>

class QSettings;

namespace kontrol::settings {

inline constexpr char kOrganisation[] = "SewingClassroom";
inline constexpr char kApplication[] = "kontrol";

// The settings, opened for reading; reading never creates anything.
std::unique_ptr<QSettings> open();
// Whether they live in a file (on Unix, and in tests on every system) rather than in the registry.
bool inFile();
// The file of the settings (the test's, or the one the build fixed); empty for the registry.
QString filePath();
// Where they live, for people: the file, or the registry key.
QString place();

namespace testing {
// For tests only: from now on this process reads and writes the settings in `file` instead of the
// machine's own place; an empty name goes back to that place. Nothing outside the process can do
// this.
void useFileForTesting(const QString& file);
} // namespace testing

} // namespace kontrol::settings
