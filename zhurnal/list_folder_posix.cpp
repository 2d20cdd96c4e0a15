#include "zhurnal/class_list_store.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace zhurnal {

// rwxrwxr-x: the teacher and the teachers' group (which a setgid journal folder hands down) write,
// every other account reads and lists.
bool makeListsFolder(const QString& folder, QString* error) {
    if (QFileInfo(folder).isDir()) return true;
    const QByteArray path = QFile::encodeName(folder);
    // The umask may have taken bits away; the setgid bit a journal folder hands down stays.
    struct stat made {};
    if (::mkdir(path.constData(), 0775) != 0 || ::stat(path.constData(), &made) != 0 ||
        ::chmod(path.constData(), (made.st_mode & S_ISGID) | 0775) != 0) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace zhurnal
