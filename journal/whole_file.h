#pragma once
// A file replaced in one step: written whole under a temporary name beside it and renamed into
// place, so that no reader ever sees a part of it. Used for the machine's settings and for the
// journal's records alike.
#include <QByteArray>
#include <QString>

namespace journal {

// Writes `content` to `path` that way; on Unix the file gets `unixMode` (0644, 0640...) whatever
// the umask, since the umask must not decide who may read it. False when anything fails, and then
// the old file is as it was.
bool writeWhole(const QString& path, const QByteArray& content, int unixMode);

} // namespace journal
