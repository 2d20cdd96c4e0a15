#pragma once
// What the machine's settings share between their common part and the part of each platform.
#include "journal/machine_settings.h"

namespace journal::settings {

// The file a test has put in place of the machine's own settings; empty outside tests. A function
// rather than a global so that it is there whenever it is first asked for.
QString& fileForTesting();
// The file a test has put in place of Group Policy's settings; empty when none.
QString& policyFileForTesting();

// Before the settings file is written: its folder made, and reachable by every account where the
// platform decides that by modes. Stored when the file may be written.
StoreResult prepareFolder(const QString& file);

} // namespace journal::settings
