/*
 * Windows leaves access to folder rules, so this always reports success.
 */
#include "journal/file_mode.h"

namespace journal {

bool setUnixMode(int, int) { return true; }

} // namespace journal
