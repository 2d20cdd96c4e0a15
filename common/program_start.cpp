/*
 * Builds the application and platform services in a fixed order, then routes session ends, kills
 * and a lost display connection to the program's exit.
 */
#include "common/program_start.h"

#include "common/application.h"
#include "common/display_watcher.h"
#include "common/termination_signals.h"

namespace forms {

ProgramStart::ProgramStart(char** argv, Display display) {
    if (display == Display::Switched) display::watcher::start();
    prepareProcess();
    // The services come after the application, since choosing the display backend reads the
    // platform name from it.
    app_ = std::make_unique<QApplication>(programNameOnly(), argv);
    setUpApplication(*app_);
    platform_ = std::make_unique<PlatformServices>();
}

// The services go before the application they were made in.
ProgramStart::~ProgramStart() { platform_.reset(); }

void ProgramStart::leaveThrough(QObject* context, const std::function<void()>& exit) {
    onTerminationSignals(context, exit);
    onLostDisplayConnection(exit);
}

} // namespace forms
