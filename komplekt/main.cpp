// Komplekt: complete three aprons with a bib and pockets that suit them.
#include "common/application.h"
#include "common/display_watcher.h"
#include "common/services.h"
#include "common/termination_signals.h"
#include "komplekt/komplekt_form.h"

#include <QApplication>

int main(int, char** argv) {
    // Before anything else, while the process has one thread: the watcher that gives the display
    // back if the program is killed (only a signal to both leaves it switched).
    display::watcher::start();
    forms::prepareProcess();
    QApplication app(forms::programNameOnly(), argv);
    forms::setUpApplication(app);
    forms::PlatformServices platform;

    komplekt::KomplektForm form(platform.services());
    // Order matters: the display is switched, then the scene is fitted to the screen it gave,
    // then the form is shown.
    form.load();
    platform.fitSceneToScreen();
    // A logout, a kill or a lost display connection leaves the way the exit button does, so the
    // display comes back.
    forms::onTerminationSignals(&form, [&form] { form.exit(); });
    forms::onLostDisplayConnection([&form] { form.exit(); });
    form.showForm();
    return app.exec();
}
