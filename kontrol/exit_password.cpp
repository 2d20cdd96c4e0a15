#include "kontrol/exit_password.h"

#include "journal/machine_settings.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringList>

namespace kontrol::password {
namespace {

constexpr char kScheme[] = "pbkdf2-sha256";

// The built-in password's hash: its salt and iteration count are fixed here and its key was
// derived from them once; the password itself appears nowhere in the program.
constexpr char kBuiltInSalt[] = "c57d9998b785fc32b5d1b0bd9517e03d";
constexpr int kBuiltInIterations = 310000;
constexpr char kBuiltInKey[] = "17380a2db02f06904f91422a05f0ca6476c90341e6fbb0b2c929ad5d14e4befc";

std::optional<QByteArray> fromStrictHex(const QString& text) {
    if (text.isEmpty() || text.size() % 2 != 0) return std::nullopt;
    for (const QChar ch : text) {
        const bool hex = (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
        if (!hex) return std::nullopt;
    }
    return QByteArray::fromHex(text.toLatin1());
}

// Every byte is looked at, wherever the first difference lies.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

QString cannotWrite(const QString& where) {
    return QStringLiteral("Не удалось записать пароль в %1: нет прав на запись. "
                          "Запустите программу от имени администратора. Ничего не изменено.")
        .arg(where);
}

} // namespace

// PBKDF2 (RFC 8018) with HMAC-SHA256, written out here so that the test need not load Qt's network
// library and all it brings at start-up only for this.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int keyBytes) {
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, password);
    QByteArray key;
    for (quint32 block = 1; key.size() < keyBytes; ++block) {
        const char index[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        hmac.reset();
        hmac.addData(salt);
        hmac.addData(index, 4);
        QByteArray u = hmac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            hmac.reset();
            hmac.addData(u);
            u = hmac.result();
            for (qsizetype b = 0; b < t.size(); ++b) t[b] = char(t[b] ^ u[b]);
        }
        key += t;
    }
    key.truncate(keyBytes);
    return key;
}

Hash derive(const QString& password, const QByteArray& salt, int iterations) {
    return {salt, iterations, pbkdf2Sha256(password.toUtf8(), salt, iterations, kKeyBytes)};
}

Hash makeHash(const QString& password) {
    QByteArray salt(kSaltBytes, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    return derive(password, salt, kIterations);
}

Hash builtInHash() {
    return {QByteArray::fromHex(kBuiltInSalt), kBuiltInIterations, QByteArray::fromHex(kBuiltInKey)};
}

QString encode(const Hash& hash) {
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kScheme))
        .arg(hash.iterations)
        .arg(QLatin1String(hash.salt.toHex()), QLatin1String(hash.key.toHex()));
}

std::optional<Hash> decode(const QString& text) {
    const QStringList parts = text.split(u'$');
    if (parts.size() != 4 || parts[0] != QLatin1String(kScheme)) return std::nullopt;
    bool number = false;
    const int iterations = parts[1].toInt(&number);
    if (!number || iterations < 1 || iterations > kMaxIterations) return std::nullopt;
    const auto salt = fromStrictHex(parts[2]);
    const auto key = fromStrictHex(parts[3]);
    if (!salt || !key || key->size() != kKeyBytes) return std::nullopt;
    return Hash{*salt, iterations, *key};
}

// QSettings::status() is not asked: it tells only about a read that actually parsed the file, and
// QSettings keeps a parsed file for the whole process, so a file it complained about once (an
// unclosed "[exit") reads as fine the second time. What counts is the value alone, which is the
// same on every read; an unreadable file has none.
journal::settings::InForce hashInForce() {
    return journal::settings::inForce(QLatin1String(kKey), [](const QString& text) { return decode(text).has_value(); });
}

std::optional<Hash> settingHash() {
    const auto setting = hashInForce();
    if (setting.origin == journal::settings::Origin::None) return std::nullopt;
    return decode(setting.value);
}

std::optional<Hash> machineHash() {
    const auto text = journal::settings::machineValue(QLatin1String(kKey));
    return text ? decode(*text) : std::nullopt;
}

Hash storedHash() { return settingHash().value_or(builtInHash()); }

bool matches(const QString& typed, const Hash& hash) {
    return equalInConstantTime(derive(typed, hash.salt, hash.iterations).key, hash.key);
}

bool isExitPassword(const QString& typed) { return matches(typed, storedHash()); }

QString settingsFile() { return journal::settings::place(); }

bool storeHash(const Hash& hash, QString* problem) {
    const QString where = settingsFile();
    const QString text = encode(hash);
    // Read back exactly as kontrol reads the machine's own settings (a policy may come first).
    using journal::settings::StoreResult;
    const StoreResult result = journal::settings::store(QLatin1String(kKey), text, [&] {
        const auto readBack = machineHash();
        return readBack && encode(*readBack) == text;
    });

    QString why;
    switch (result.kind) {
    case StoreResult::Kind::Stored: return true;
    case StoreResult::Kind::CannotWrite: why = cannotWrite(where); break;
    case StoreResult::Kind::FolderClosed:
        why = QStringLiteral("Папка %1 закрыта для других пользователей, и kontrol учеников не "
                             "прочтёт пароль из %2. Откройте её (chmod o+rx %1) и повторите. "
                             "Ничего не изменено.")
                  .arg(result.closedFolder, where);
        break;
    case StoreResult::Kind::DoesNotReadBack:
        why = QStringLiteral("Записанный пароль не читается из %1 так, как он записан.").arg(where) +
              (result.restored ? QStringLiteral(" Ничего не изменено.")
                               : QStringLiteral(" Прежнее содержимое вернуть не удалось: проверьте %1.").arg(where));
        break;
    }
    if (problem) *problem = why;
    return false;
}

namespace testing {
void useSettingsFileForTesting(const QString& file) { journal::settings::testing::useFileForTesting(file); }
} // namespace testing

} // namespace kontrol::password
