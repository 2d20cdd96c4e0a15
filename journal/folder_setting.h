#pragma once
// Whether kontrol keeps a journal, and where: the key journal/folder of the machine's settings (in
// kontrol.ini the group [journal] with folder=...; on Windows the same key under the machine's
// registry key). Empty or missing: the journal is off.
#include <QString>

namespace journal {

inline constexpr char kFolderKey[] = "journal/folder";

// The folder as the machine's settings name it, or empty when the journal is off.
QString folderSetting();

} // namespace journal
