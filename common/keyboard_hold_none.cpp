/*
 * Without a platform hold, holding always succeeds and letting go does nothing.
 */
#include "common/keyboard_hold.h"

namespace keyboard_hold {

bool holdPupil(QWidget*) { return true; }
void letGo() {}

} // namespace keyboard_hold
