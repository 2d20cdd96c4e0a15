// The machine's settings on Linux and other Unix systems: the one file the build fixed. There is no
// policy layer: the tools that manage many machines (apt's preseeding, Ansible, Puppet) write this
// file through kontrol-password.
#include "journal/machine_settings_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <cerrno>
#include <sys/stat.h>
#include <sys/types.h>

#if !defined(CLASSROOM_EXIT_PASSWORD_FILE)
#error "CLASSROOM_EXIT_PASSWORD_FILE: the file of the machine's settings, given by the build"
#endif

namespace journal::settings {

using Kind = StoreResult::Kind;

bool inFile() { return true; }

QString filePath() {
    return fileForTesting().isEmpty() ? QStringLiteral(CLASSROOM_EXIT_PASSWORD_FILE) : fileForTesting();
}

std::unique_ptr<QSettings> open() { return std::make_unique<QSettings>(filePath(), QSettings::IniFormat); }

QVariant policyValue(const QString& key) {
    if (policyFileForTesting().isEmpty()) return {};
    return QSettings(policyFileForTesting(), QSettings::IniFormat).value(key);
}

QString policyPlace() { return policyFileForTesting(); }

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

} // namespace journal::settings
