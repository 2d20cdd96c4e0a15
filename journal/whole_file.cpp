/*
 * Replaces the file through QSaveFile, setting the Unix mode on the temporary file before any
 * content is written or committed.
 */
#include "journal/whole_file.h"

#include "journal/file_mode.h"

#include <QSaveFile>

namespace journal {

bool writeWhole(const QString& path, const QByteArray& content, int unixMode) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (!setUnixMode(out.handle(), unixMode)) return false;
    return out.write(content) == content.size() && out.commit();
}

} // namespace journal
