#pragma once
// The teacher's class lists beside a journal folder, as a test lays them out: each file written as
// given, into the lists' folder, made first when it is not there.
#include "journal/class_list.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace class_lists {

// Writes `bytes` as the file `name` (such as "7Б.csv") of the journal folder's class lists; false
// when the folder or the file cannot be written.
inline bool put(const QString& journalFolder, const QString& name, const QByteArray& bytes) {
    const QString folder = journal::classListsFolder(journalFolder);
    if (!QDir().mkpath(folder)) return false;
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace class_lists
