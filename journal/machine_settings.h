#pragma once
// The machine's own settings of the test, which only an administrator can change: the exit
// password's hash and the journal folder. One place, fixed when the package is built, that nothing
// at run time moves: on Linux and other Unix systems the file CLASSROOM_EXIT_PASSWORD_FILE
// (/etc/xdg/SewingClassroom/kontrol.ini unless the build says otherwise), on Windows the registry
// key HKEY_LOCAL_MACHINE\Software\SewingClassroom\kontrol. No environment variable, XDG folder or
// per-user setting of the pupil's session takes part.
//
// On Windows Group Policy may set the same settings for every computer of a domain's unit, under
// a key of its own, HKEY_LOCAL_MACHINE\Software\Policies\SewingClassroom\kontrol, with the same
// names as the machine's own key. The programs read a policy's value first and the machine's own
// after it: a policy's value that can be used holds; one withdrawn leaves the machine's own in
// force again. Linux has no such layer: there the administrator's tools write the machine's file.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace journal::settings {

inline constexpr char kOrganisation[] = "SewingClassroom";
inline constexpr char kApplication[] = "kontrol";
// The registry keys under HKEY_LOCAL_MACHINE: Group Policy's, and the machine's own. A setting's
// key "group/name" is the value "name" of the subkey "group" under either.
inline constexpr char kPolicyRegistryKey[] = "Software\\Policies\\SewingClassroom\\kontrol";
inline constexpr char kMachineRegistryKey[] = "Software\\SewingClassroom\\kontrol";

// Where the value of a setting in force comes from.
enum class Origin {
    None,     // neither layer has a value that can be used: the program's own default holds
    Policy,   // Group Policy
    Machine,  // the machine's own settings
};

// What one layer holds for a setting.
enum class Held { Nothing, Unusable, Usable };

struct Choice {
    Origin origin = Origin::None;
    bool policyIgnored = false;  // the policy holds a value that cannot be used, and it is passed over
};

// The order of the layers: a usable policy value, else a usable value of the machine's own, else
// none. A policy value that cannot be used (a broken hash, an empty folder) counts as no policy, so
// that a mistake in a policy never takes away what the machine's own settings say.
Choice choose(Held policy, Held machine);

// A setting as the programs take it: its value in force and where that came from.
struct InForce {
    QString value;  // empty when the origin is None
    Origin origin = Origin::None;
    bool policyIgnored = false;
};

// Whether a text is a usable value of a setting.
using Usable = std::function<bool(const QString&)>;

// The setting `key` through both layers; only texts count as values.
InForce inForce(const QString& key, const Usable& usable);
// The text of `key` in the machine's own settings alone, or nothing when it is not a text there.
std::optional<QString> machineValue(const QString& key);

// The settings, opened for reading; reading never creates anything.
std::unique_ptr<QSettings> open();
// Whether they live in a file (on Unix, and in tests on every system) rather than in the registry.
bool inFile();
// The file of the settings (the test's, or the one the build fixed); empty for the registry.
QString filePath();
// Where they live, for people: the file, or the registry key.
QString place();

// The value of `key` in Group Policy's settings, read without creating or changing anything;
// invalid when it is not there, or where the system has no policy layer (or a test has put a file
// in place of the machine's settings and none in place of the policy's).
QVariant policyValue(const QString& key);
// Where the policy's settings live, for people: the registry key; empty where there are none.
QString policyPlace();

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
// For tests only: the policy's settings read from `file`; an empty name: no policy.
void usePolicyFileForTesting(const QString& file);
} // namespace testing

} // namespace journal::settings
