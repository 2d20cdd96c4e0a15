#include "zhurnal/record_file.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zhurnal {

journal::ReadResult readRecordFile(const QString& path) {
    using journal::ReadStatus;
    // Opened without waiting, so that a pipe put in a record's place between the folder's listing
    // and this call cannot block the reader; then refused unless it is a plain file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {ReadStatus::Unreadable, {}, QStringLiteral("файл не открывается: %1").arg(qt_error_string(errno))};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {ReadStatus::Unreadable, {}, QStringLiteral("не обычный файл")};
    }
    if (info.st_size > journal::kMaxRecordBytes) {
        ::close(fd);
        return {ReadStatus::TooLarge, {}, QStringLiteral("файл больше %1 КБ").arg(journal::kMaxRecordBytes / 1024)};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {ReadStatus::Unreadable, {}, QStringLiteral("файл не открывается: %1").arg(file.errorString())};
    }
    // A file that grows while it is read is cut one byte past the limit and refused as too large.
    const QByteArray bytes = file.read(journal::kMaxRecordBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {ReadStatus::Unreadable, {}, QStringLiteral("файл не читается: %1").arg(file.errorString())};
    return journal::parse(bytes);
}

} // namespace zhurnal
