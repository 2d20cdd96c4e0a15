#include "common/termination_signals.h"

namespace forms {

// No signals here, and no session to end us.
void onTerminationSignals(QObject*, std::function<void()>) {}

} // namespace forms
