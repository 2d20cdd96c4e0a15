#include "zhurnal/record_file.h"

#include <QFileInfo>

namespace zhurnal {

// On Windows a folder holds no pipes; what is not a plain file by its attributes (a
// directory, a device name such as "con.json") is refused before it is opened.
journal::ReadResult readRecordFile(const QString& path) {
    if (!QFileInfo(path).isFile()) return {journal::ReadStatus::Unreadable, {}, QStringLiteral("не обычный файл")};
    return journal::readFile(path);
}

} // namespace zhurnal
