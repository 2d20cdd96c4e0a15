#pragma once
// One file of a journal folder read as a record. The folder is one that pupils' accounts can add
// files to, so its files are untrusted: only a plain file is opened (never a pipe or a device that
// could hold the reader up), at most journal::kMaxRecordBytes of it is read, and every field is
// checked by journal::parse. The platform's part is only how the file is opened.
#include "journal/record.h"

#include <QString>

namespace zhurnal {

journal::ReadResult readRecordFile(const QString& path);

} // namespace zhurnal
