#pragma once
// The teacher's side of the class lists: a class's list written into the lists folder beside the
// journal, or deleted from it. The folder is made when it is missing, readable by every account of
// the computer (the test reads it under the pupil's account) and writable by the teacher's; on the
// package's own journal folder the package makes it, teachers' group-writable.
#include "journal/class_list.h"

#include <QString>

namespace zhurnal {

// Written through a temporary file, so the test never reads half a list; the file readable by all.
bool saveClassList(const QString& journalFolder, const journal::ClassList& list, QString* error);
bool deleteClassList(const QString& journalFolder, const QString& schoolClass, QString* error);

// The platform's part: the lists folder made with the rights above (true when it is there after).
bool makeListsFolder(const QString& folder, QString* error);

} // namespace zhurnal
