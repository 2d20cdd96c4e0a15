/*
 * keepInPlace does nothing here, so the window keeps only Qt's own settings.
 */
#include "common/window_hints.h"

namespace window_hints {

void keepInPlace(QWidget*) {}

} // namespace window_hints
