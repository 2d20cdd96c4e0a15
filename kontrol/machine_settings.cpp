#include "kontrol/machine_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#if !defined(Q_OS_WIN)
#include <cerrno>
#include <sys/stat.h>
#include <sys/types.h>
#endif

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

using Kind = StoreResult::Kind;

#if !defined(Q_OS_WIN)
// The folder of the settings file, made so that every account can reach the file: missing folders
// are created rwxr-xr-x whatever the umask, the file's own folder is opened to everyone if an
// earlier run under a strict umask left it closed, and every folder above it must already let
// everyone through. Nothing is written to the settings before this holds.
StoreResult prepareFolder(const QString& file) {
    const QString folder = QFileInfo(file).absolutePath();
    QStringList missing;
    for (QString path = folder; !QFileInfo::exists(path) && path != QDir::rootPath();
         path = QFileInfo(path).absolutePath())
        missing.prepend(path);
    for (const QString& path : missing) {
        const QByteArray name = QFile::encodeName(path);
        if ((::mkdir(name.constData(), 0755) != 0 && errno != EEXIST) || ::chmod(name.constData(), 0755) != 0)
            return {Kind::CannotWrite};
    }

    struct stat info {};
    const QByteArray name = QFile::encodeName(folder);
    if (::stat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) return {Kind::CannotWrite};
    if ((info.st_mode & 0755) != 0755 && ::chmod(name.constData(), (info.st_mode & 07777) | 0755) != 0)
        return {Kind::CannotWrite};

    for (QString above = QFileInfo(folder).absolutePath();; above = QFileInfo(above).absolutePath()) {
        if (::stat(QFile::encodeName(above).constData(), &info) != 0 || (info.st_mode & S_IXOTH) == 0)
            return {Kind::FolderClosed, above};
        if (above == QDir::rootPath()) break;
    }
    return {};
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

// The settings file's content with the one key changed, written by QSettings itself (which knows
// how to quote a value with commas, backslashes or letters beyond ASCII) into a private copy, so
// that every other group and key comes through as QSettings reads it.
std::optional<QByteArray> withValue(const QByteArray& content, const QString& key,
                                    const std::optional<QString>& value) {
    QTemporaryDir scratch;
    if (!scratch.isValid()) return std::nullopt;
    const QString copy = scratch.filePath(QStringLiteral("settings.ini"));
    {
        QFile out(copy);
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size()) return std::nullopt;
    }
    {
        QSettings settings(copy, QSettings::IniFormat);
        if (value) settings.setValue(key, *value);
        else settings.remove(key);
        settings.sync();
        if (settings.status() == QSettings::AccessError) return std::nullopt;
    }
    return fileContent(copy);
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

StoreResult store(const QString& key, const std::optional<QString>& value, const std::function<bool()>& readsBack) {
    const QString where = place();
    // What is there now, to be put back if the new settings do not read back as meant.
    std::optional<QByteArray> previousContent;
    QVariant previousValue;
    if (inFile()) {
#if !defined(Q_OS_WIN)
        if (const StoreResult ready = prepareFolder(where); ready.kind != Kind::Stored) return ready;
#else
        if (!QDir().mkpath(QFileInfo(where).absolutePath())) return {Kind::CannotWrite};
#endif
        previousContent = fileContent(where);
        if (!previousContent) return {Kind::CannotWrite};
        // The file is written here rather than by QSettings in place, which would create a new file
        // with the umask's permissions; the read-back shows that QSettings reads it as meant.
        const auto content = withValue(*previousContent, key, value);
        if (!content || !replaceFile(where, *content)) return {Kind::CannotWrite};
    } else {
        const auto registry = open();
        previousValue = registry->value(key);
        if (value) registry->setValue(key, *value);
        else registry->remove(key);
        registry->sync();
        if (registry->status() != QSettings::NoError) return {Kind::CannotWrite};
    }

    if (readsBack()) return {};

    bool restored = false;
    if (inFile()) {
        restored = replaceFile(where, *previousContent);
    } else {
        const auto registry = open();
        if (previousValue.isValid()) registry->setValue(key, previousValue);
        else registry->remove(key);
        registry->sync();
        restored = registry->status() == QSettings::NoError;
    }
    return {Kind::DoesNotReadBack, {}, restored};
}

namespace testing {
void useFileForTesting(const QString& file) { fileForTesting() = file; }
} // namespace testing

} // namespace kontrol::settings
