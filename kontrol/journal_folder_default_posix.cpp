#include "kontrol/journal_folder_default.h"

#if !defined(CLASSROOM_JOURNAL_FOLDER)
#error "CLASSROOM_JOURNAL_FOLDER: the journal folder the package makes, given by the build"
#endif

namespace kontrol {

QString defaultJournalFolder() { return QStringLiteral(CLASSROOM_JOURNAL_FOLDER); }

} // namespace kontrol
