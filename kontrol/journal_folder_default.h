#pragma once
// The journal folder as each system has it. The folder the package makes on this machine, which
// `kontrol-password --journal` sets when it is given no other: on Linux and other Unix systems CLASSROOM_JOURNAL_FOLDER
// (/var/lib/sewing-classroom/journal unless the build says otherwise), on Windows
// %ProgramData%\SewingClassroom\journal.
#include <QString>

namespace kontrol {

QString defaultJournalFolder();

// What a folder's permissions say of the pupils' accounts, as warnings for the administrator, each
// on a line of its own after a line break; empty where they say nothing (on Windows the folder's
// access rules decide, and a network share may be ruled by the server's own rights).
QString journalFolderWarnings(const QString& folder);

} // namespace kontrol
