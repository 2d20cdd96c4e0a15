#pragma once
// Whether kontrol keeps a journal, and where: the key journal/folder of the machine's settings (in
// kontrol.ini the group [journal] with folder=...; on Windows the same key under the machine's
// registry key, or under Group Policy's, which comes first). Empty or missing: the journal is off.
#include "journal/machine_settings.h"

#include <QString>

namespace journal {

inline constexpr char kFolderKey[] = "journal/folder";

// The folder in force, or empty when the journal is off.
QString folderSetting();
// ... and where it came from: Group Policy, the machine's own settings, or neither.
settings::InForce folderInForce();
// The folder as the machine's own settings alone name it (what kontrol-password writes), or empty.
QString machineFolderSetting();

} // namespace journal
