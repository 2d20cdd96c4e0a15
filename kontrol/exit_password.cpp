#include "kontrol/exit_password.h"

#include "kontrol/machine_settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>
#include <memory>

#if !defined(Q_OS_WIN)
#include <cerrno>
#include <sys/stat.h>
#include <sys/types.h>
#endif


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

#if !defined(Q_OS_WIN)
// The folder of the setting file, made so that every account can reach the file: missing folders
// are created rwxr-xr-x whatever the umask, the file's own folder is opened to everyone if an
// earlier run under a strict umask left it closed, and every folder above it must already let
// everyone through. Nothing is written to the setting before this holds.
bool prepareFolder(const QString& file, QString* problem) {
    const QString folder = QFileInfo(file).absolutePath();
    QStringList missing;
    for (QString path = folder; !QFileInfo::exists(path) && path != QDir::rootPath();
         path = QFileInfo(path).absolutePath())
        missing.prepend(path);
    for (const QString& path : missing) {
        const QByteArray name = QFile::encodeName(path);
        if ((::mkdir(name.constData(), 0755) != 0 && errno != EEXIST) || ::chmod(name.constData(), 0755) != 0) {
            *problem = cannotWrite(file);
            return false;
        }
    }

    struct stat info {};
    const QByteArray name = QFile::encodeName(folder);
    if (::stat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        *problem = cannotWrite(file);
        return false;
    }
    if ((info.st_mode & 0755) != 0755 && ::chmod(name.constData(), (info.st_mode & 07777) | 0755) != 0) {
        *problem = cannotWrite(file);
        return false;
    }

    for (QString above = QFileInfo(folder).absolutePath();; above = QFileInfo(above).absolutePath()) {
        if (::stat(QFile::encodeName(above).constData(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) {
            *problem = QStringLiteral("Папка %1 закрыта для других пользователей, и kontrol учеников не "
                                      "прочтёт пароль из %2. Откройте её (chmod o+rx %1) и повторите. "
                                      "Ничего не изменено.")
                           .arg(above, file);
            return false;
        }
        if (above == QDir::rootPath()) break;
    }
    return true;
}
#endif

// Replaces the file's content in one step: it is written under a temporary name beside the file,
// made readable by every account whatever the umask, and only then renamed over the file, so a
// reader sees the old content or the new, never a part. An empty `content` removes the file.
bool replaceFile(const QString& file, const QByteArray& content) {
    if (content.isEmpty()) return !QFile::exists(file) || QFile::remove(file);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
#if !defined(Q_OS_WIN)
    if (::fchmod(out.handle(), 0644) != 0) return false;
#endif
    return out.write(content) == content.size() && out.commit();
}

// The file's whole content, or nothing when it cannot be read; empty when there is no file.
std::optional<QByteArray> fileContent(const QString& file) {
    if (!QFileInfo::exists(file)) return QByteArray();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
    return in.readAll();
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

std::optional<Hash> settingHash() {
    // QSettings::status() is not asked: it tells only about a read that actually parsed the file,
    // and QSettings keeps a parsed file for the whole process, so a file it complained about once
    // (an unclosed "[exit") reads as fine the second time. What counts is the value alone, which is
    // the same on every read; an unreadable file has none.
    const QVariant value = settings::open()->value(QLatin1String(kKey));
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return decode(value.toString());
}

Hash storedHash() { return settingHash().value_or(builtInHash()); }

bool matches(const QString& typed, const Hash& hash) {
    return equalInConstantTime(derive(typed, hash.salt, hash.iterations).key, hash.key);
}

bool isExitPassword(const QString& typed) { return matches(typed, storedHash()); }

QString settingsFile() { return settings::place(); }

bool storeHash(const Hash& hash, QString* problem) {
    QString why;
    const QString where = settingsFile();
    const QString text = encode(hash);
    const auto fail = [&] {
        if (problem) *problem = why;
        return false;
    };

    // What is there now, to be put back if the new setting does not read back as written.
    std::optional<QByteArray> previousContent;
    QVariant previousValue;
    if (settings::inFile()) {
#if !defined(Q_OS_WIN)
        if (!prepareFolder(where, &why)) return fail();
#else
        if (!QDir().mkpath(QFileInfo(where).absolutePath())) {
            why = cannotWrite(where);
            return fail();
        }
#endif
        previousContent = fileContent(where);
        // The file is written here rather than by QSettings, which would create a new file with
        // the umask's permissions; the read-back below shows that QSettings reads it as meant.
        if (!previousContent || !replaceFile(where, "[exit]\npassword=" + text.toLatin1() + '\n')) {
            why = cannotWrite(where);
            return fail();
        }
    } else {
        const auto registry = settings::open();
        previousValue = registry->value(QLatin1String(kKey));
        registry->setValue(QLatin1String(kKey), text);
        registry->sync();
        if (registry->status() != QSettings::NoError) {
            why = cannotWrite(where);
            return fail();
        }
    }

    // Read back exactly as kontrol will read it.
    const auto readBack = settingHash();
    if (readBack && encode(*readBack) == text) return true;

    bool restored = false;
    if (settings::inFile()) {
        restored = replaceFile(where, *previousContent);
    } else {
        const auto registry = settings::open();
        if (previousValue.isValid()) registry->setValue(QLatin1String(kKey), previousValue);
        else registry->remove(QLatin1String(kKey));
        registry->sync();
        restored = registry->status() == QSettings::NoError;
    }
    why = QStringLiteral("Записанный пароль не читается из %1 так, как он записан.").arg(where) +
          (restored ? QStringLiteral(" Ничего не изменено.")
                    : QStringLiteral(" Прежнее содержимое вернуть не удалось: проверьте %1.").arg(where));
    return fail();
}

namespace testing {
void useSettingsFileForTesting(const QString& file) { settings::testing::useFileForTesting(file); }
} // namespace testing

} // namespace kontrol::password
