// Where there is no watcher (no fork, or no X11 to restore through), a killed program leaves the
// display as it was at its end.
#include "common/display_watcher.h"

namespace display::watcher {

void start() {}
void noteStart(PixelSize) {}
void noteAsked(PixelSize) {}

} // namespace display::watcher
