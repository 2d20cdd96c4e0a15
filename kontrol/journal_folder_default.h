#pragma once
// The journal folder the package makes on this machine, which `kontrol-password --journal` sets
// when it is given no other: on Linux and other Unix systems CLASSROOM_JOURNAL_FOLDER
// (/var/lib/sewing-classroom/journal unless the build says otherwise), on Windows
// %ProgramData%\SewingClassroom\journal.
#include <QString>

namespace kontrol {

QString defaultJournalFolder();

} // namespace kontrol
