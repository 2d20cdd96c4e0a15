#include "kontrol/exit_password.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringList>
#include <memory>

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

std::unique_ptr<QSettings> systemSettings() {
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::SystemScope,
                                                QLatin1String(kOrganisation), QLatin1String(kApplication));
    // Only this program's own file counts, not an organisation-wide one beside it.
    settings->setFallbacksEnabled(false);
    return settings;
}

} // namespace

Hash derive(const QString& password, const QByteArray& salt, int iterations) {
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                                              iterations, quint64(kKeyBytes));
    return {salt, iterations, key};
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

Hash storedHash() {
    const auto settings = systemSettings();
    if (settings->status() != QSettings::NoError) return builtInHash();
    const QVariant value = settings->value(QLatin1String(kKey));
    if (value.typeId() != QMetaType::QString) return builtInHash();
    return decode(value.toString()).value_or(builtInHash());
}

bool matches(const QString& typed, const Hash& hash) {
    return equalInConstantTime(derive(typed, hash.salt, hash.iterations).key, hash.key);
}

bool isExitPassword(const QString& typed) { return matches(typed, storedHash()); }

QString settingsFile() { return systemSettings()->fileName(); }

bool storeHash(const Hash& hash, QString* problem) {
    const auto settings = systemSettings();
    const auto fail = [&] {
        if (problem) {
            *problem = QStringLiteral("Не удалось записать пароль в файл %1: нет прав на запись. "
                                      "Запустите программу от имени администратора.")
                           .arg(settings->fileName());
        }
        return false;
    };
    if (!settings->isWritable()) return fail();
    settings->setValue(QLatin1String(kKey), encode(hash));
    settings->sync();
    if (settings->status() != QSettings::NoError) return fail();
    return true;
}

} // namespace kontrol::password
