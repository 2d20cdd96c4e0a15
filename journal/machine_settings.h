#pragma once
// The machine's own settings of the test, which only an administrator can change: the exit
// password's hash and the journal folder. One place, fixed when the package is built, that nothing
// at run time moves: on Linux and other Unix systems the file CLASSROOM_EXIT_PASSWORD_FILE
// (/etc/xdg/SewingClassroom/kontrol.ini unless the build says otherwise), on Windows the registry
// key HKEY_LOCAL_MACHINE\Software\SewingClassroom\kontrol. No environment variable, XDG folder or
// per-user setting of the pupil's session takes part.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace journal::settings {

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

// What became of a change to the settings.
struct StoreResult {
    enum class Kind {
        Stored,
        CannotWrite,      // no rights, or the file's folder cannot be made
        FolderClosed,     // a folder above the file keeps other accounts out: they could not read it
        DoesNotReadBack,  // written, but it does not read back as meant
    };
    Kind kind = Kind::Stored;
    QString closedFolder;   // FolderClosed: that folder
    bool restored = true;   // DoesNotReadBack: whether the settings are as they were before
};

// Sets one key to `value`, or removes it when there is none, and keeps every other setting as it
// is; then `readsBack` says whether the settings now read as meant. If they do not, they are put
// back as they were. The file is written whole under a temporary name beside it, made readable by
// every account whatever the umask (the file 0644, its folders 0755), and renamed over the old one
// in one step, so a reader sees the old settings or the new, never a part; settings that come out
// empty remove the file. Nothing is written while a folder above the file keeps others out.
StoreResult store(const QString& key, const std::optional<QString>& value, const std::function<bool()>& readsBack);

namespace testing {
// For tests only: from now on this process reads and writes the settings in `file` instead of the
// machine's own place; an empty name goes back to that place. Nothing outside the process can do
// this.
void useFileForTesting(const QString& file);
} // namespace testing

} // namespace journal::settings
