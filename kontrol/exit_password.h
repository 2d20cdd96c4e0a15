#pragma once
// The password that ends the test once a mark has been shown. Only its salted, slow hash
// (PBKDF2-HMAC-SHA256) is ever stored: in the system-wide settings of the machine, written by the
// tool kontrol-password. Without a usable setting the built-in password "5830" holds, kept here as
// its hash alone.
//
// The typed text is compared as a whole and exactly: no trimming, no case folding, any length.
#include <QByteArray>
#include <QString>
#include <optional>

namespace kontrol::password {

// The setting: QSettings(QSettings::IniFormat, QSettings::SystemScope, kOrganisation, kApplication),
// key kKey, value "pbkdf2-sha256$<iterations>$<salt, hex>$<derived key, hex>".
inline constexpr char kOrganisation[] = "SewingClassroom";
inline constexpr char kApplication[] = "kontrol";
inline constexpr char kKey[] = "exit/password";

// Iterations of a newly written hash: about half a second on a classroom machine of today, slow
// enough against guessing from a copied setting, short enough not to freeze the lock window.
inline constexpr int kIterations = 310000;
// Settings asking for more are treated as broken: checking them would freeze the screen too long.
inline constexpr int kMaxIterations = 5000000;
inline constexpr int kSaltBytes = 16;
inline constexpr int kKeyBytes = 32;

struct Hash {
    QByteArray salt;
    int iterations = 0;
    QByteArray key;  // kKeyBytes
};

// PBKDF2-HMAC-SHA256 of the password's UTF-8 bytes.
Hash derive(const QString& password, const QByteArray& salt, int iterations);
// A fresh random salt and kIterations.
Hash makeHash(const QString& password);
// The hash of the built-in password "5830".
Hash builtInHash();

QString encode(const Hash& hash);
// Nothing when the text is not a well-formed hash of this kind.
std::optional<Hash> decode(const QString& text);

// The hash in the system-wide setting, or the built-in one when the setting is absent, broken or
// cannot be read.
Hash storedHash();
// Whether the typed text derives to the hash's key; the keys are compared in constant time.
bool matches(const QString& typed, const Hash& hash);
// The exit check of the password window: the typed text against the stored hash.
bool isExitPassword(const QString& typed);

// Writes the hash to the system-wide setting. On failure returns false and says why in `problem`
// (Russian, for the person installing the package).
bool storeHash(const Hash& hash, QString* problem = nullptr);
// The file the system-wide setting lives in.
QString settingsFile();

} // namespace kontrol::password
