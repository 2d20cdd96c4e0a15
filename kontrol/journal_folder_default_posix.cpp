/*
 * Gives the journal folder fixed by the build and turns the folder's permission bits for other
 * users into warnings for the administrator.
 */
#include "kontrol/journal_folder_default.h"

#include <QFile>

#include <sys/stat.h>
#include <sys/types.h>

#if !defined(CLASSROOM_JOURNAL_FOLDER)
#error "CLASSROOM_JOURNAL_FOLDER: the journal folder the package makes, given by the build"
#endif

namespace kontrol {

QString defaultJournalFolder() { return QStringLiteral(CLASSROOM_JOURNAL_FOLDER); }

QString journalFolderWarnings(const QString& folder) {
    struct stat info {};
    // A path that cannot be examined yields no warnings at all.
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0) return {};
    // Printed in octal, without the file type bits: a mode of 040775 prints as "775".
    const QString mode = QString::number(info.st_mode & 07777, 8);
    QString warnings;
    // Others need both write and search to add files; 0775 lacks write, so it warns.
    if ((info.st_mode & (S_IWOTH | S_IXOTH)) != (S_IWOTH | S_IXOTH))
        warnings += QStringLiteral("\nВнимание: остальные пользователи не могут добавлять файлы в %1 (права %2). "
                                   "Если учётные записи учеников не входят в группу папки, их записи туда не "
                                   "попадут и будут ждать на компьютерах учеников.")
                        .arg(folder, mode);
    // Read for others lets any account list the records.
    if (info.st_mode & S_IROTH)
        warnings += QStringLiteral("\nВнимание: любой пользователь может просмотреть записи в %1 (права %2). "
                                   "Чтобы ученики не видели чужих записей: chmod o-r \"%1\"")
                        .arg(folder, mode);
    return warnings;
}

} // namespace kontrol
