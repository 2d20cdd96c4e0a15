/*
 * Writes or removes one class's list file in the journal's lists folder, taking file names and
 * paths from journal helpers and reporting failures through the optional error string.
 */
#include "zhurnal/class_list_store.h"

#include "journal/file_mode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zhurnal {

bool saveClassList(const QString& journalFolder, const journal::ClassList& list, QString* error) {
    const QString name = journal::classListFileName(list.schoolClass());
    // With no file name for the class, or no journal folder, nothing is written and false is
    // returned.
    if (name.isEmpty() || journalFolder.isEmpty()) {
        if (error) *error = QStringLiteral("нет класса или папки журнала");
        return false;
    }
    const QString folder = journal::classListsFolder(journalFolder);
    if (!makeListsFolder(folder, error)) return false;
    QSaveFile file(QDir(folder).filePath(name));
    // Readable by the pupils' accounts whatever the teacher's umask; the teachers' group may write.
    if (!file.open(QIODevice::WriteOnly) || !journal::setUnixMode(int(file.handle()), 0664) ||
        file.write(journal::classListFile(list)) < 0 || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

bool deleteClassList(const QString& journalFolder, const QString& schoolClass, QString* error) {
    const QString name = journal::classListFileName(schoolClass);
    // With no name or folder there is nothing to delete, so this case and an already missing file
    // both count as success.
    if (name.isEmpty() || journalFolder.isEmpty()) return true;
    QFile file(QDir(journal::classListsFolder(journalFolder)).filePath(name));
    if (!file.exists() || file.remove()) return true;
    if (error) *error = file.errorString();
    return false;
}

} // namespace zhurnal
