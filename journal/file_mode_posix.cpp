/*
 * Sets an open file's mode through fchmod; false when the call fails.
 */
#include "journal/file_mode.h"

#include <sys/stat.h>
#include <sys/types.h>

namespace journal {

bool setUnixMode(int handle, int mode) { return ::fchmod(handle, mode_t(mode)) == 0; }

} // namespace journal
