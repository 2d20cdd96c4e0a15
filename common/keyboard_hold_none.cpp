#include "common/keyboard_hold.h"

namespace keyboard_hold {

void holdPupil(QWidget*) {}

} // namespace keyboard_hold
