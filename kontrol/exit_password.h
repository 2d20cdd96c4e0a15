#pragma once
// The password that ends the test once a mark has been shown. Only its salted, slow hash
// (PBKDF2-HMAC-SHA256) is ever stored: in one fixed place of the machine, written by the tool
// kontrol-password. Without a usable setting the built-in password "5830" holds, kept here as its
// hash alone.
//
// That place is chosen when the package is built and nothing at run time moves it: on Linux and
// other Unix systems the file CLASSROOM_EXIT_PASSWORD_FILE (/etc/xdg/SewingClassroom/kontrol.ini
// unless the build says otherwise), on Windows the registry key
// HKEY_LOCAL_MACHINE\Software\SewingClassroom\kontrol, where Group Policy's key comes first
// (journal/machine_settings.h). No environment variable, XDG folder or
// per-user setting of the pupil's session takes part, so a pupil cannot point kontrol at a
// password of his own.
//
// The typed text is compared as a whole and exactly: no trimming, no case folding, any length.
#include "journal/machine_settings.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace kontrol::password {

// The setting: key kKey, value "pbkdf2-sha256$<iterations>$<salt, hex>$<derived key, hex>"; in the
// file an INI section [exit] with the entry password=... .
using journal::settings::kApplication;
using journal::settings::kOrganisation;
inline constexpr char kKey[] = "exit/password";

// Iterations of a newly written hash: about half a second on a classroom machine of today, slow
// enough against guessing from a copied setting, short enough not to freeze the lock window.
inline constexpr int kIterations = 310000;
// Settings asking for more are treated as broken: checking them would freeze the screen too long.
inline constexpr int kMaxIterations = 5000000;
inline constexpr int kSaltBytes = 16;
inline constexpr int kKeyBytes = 32;
// The longest text the password field of kontrol holds; a longer password could never be typed.
inline constexpr int kMaxPasswordLength = 32767;

struct Hash {
    QByteArray salt;
    int iterations = 0;
    QByteArray key;  // kKeyBytes
};

// PBKDF2-HMAC-SHA256: keyBytes bytes derived from the password bytes and the salt.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int keyBytes);
// PBKDF2-HMAC-SHA256 of the password's UTF-8 bytes.
Hash derive(const QString& password, const QByteArray& salt, int iterations);
// A fresh random salt and kIterations.
Hash makeHash(const QString& password);
// The hash of the built-in password "5830".
Hash builtInHash();

QString encode(const Hash& hash);
// Nothing when the text is not a well-formed hash of this kind.
std::optional<Hash> decode(const QString& text);

// The setting in force: Group Policy's hash when it has a usable one, else the machine's own; its
// value is the encoded hash.
journal::settings::InForce hashInForce();
// The hash in force, or nothing when no layer has a usable one.
std::optional<Hash> settingHash();
// The hash in the machine's own settings alone (what kontrol-password writes), or nothing.
std::optional<Hash> machineHash();
// The hash in the setting, or the built-in one when there is none.
Hash storedHash();
// Whether the typed text derives to the hash's key; the keys are compared in constant time.
bool matches(const QString& typed, const Hash& hash);
// The exit check of the password window: the typed text against the stored hash.
bool isExitPassword(const QString& typed);

// Writes the hash to the setting, readable by every account, keeping the machine's other settings
// (the journal's folder), and reads it back the way kontrol reads it. On failure returns false and
// says in `problem` (Russian, for the person installing the package) what went wrong and whether
// the setting is as it was before.
bool storeHash(const Hash& hash, QString* problem = nullptr);
// Where the setting lives: the file, or on Windows the registry key.
QString settingsFile();

namespace testing {
// For tests only: from now on this process reads and writes the setting in `file` instead of the
// machine's own place; an empty name goes back to that place. Nothing outside the process can do
// this.
void useSettingsFileForTesting(const QString& file);
} // namespace testing

} // namespace kontrol::password
