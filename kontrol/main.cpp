// Kontrol: a graded test on skirt construction in two levels, ending in a mark from 1 to 5.
#include "common/application.h"
#include "common/display_watcher.h"
#include "common/keyboard_hold.h"
#include "common/services.h"
#include "common/stage.h"
#include "common/termination_signals.h"
#include "kontrol/glavn.h"

#include <QApplication>

int main(int, char** argv) {
    // Before anything else, while the process has one thread: the watcher that gives the display
    // back if the program is killed (only a signal to both leaves it switched).
    display::watcher::start();
    forms::prepareProcess();
    QApplication app(forms::programNameOnly(), argv);
    forms::setUpApplication(app);
    forms::PlatformServices platform;

    kontrol::Glavn glavn(platform.services());
    // Order matters: the display is switched, then the scene is fitted to the screen it gave,
    // then the menu is shown.
    glavn.load();
    platform.fitSceneToScreen();
    // A logout, a kill or a lost display connection leaves the way the program's own exits do,
    // restoring the display.
    forms::onTerminationSignals(&glavn, [&glavn] { glavn.program().exit(); });
    forms::onLostDisplayConnection([&glavn] { glavn.program().exit(); });
    // Of the four programs only the test holds the pupil, from its first form to the password.
    keyboard_hold::holdPupil(&forms::Stage::instance());
    glavn.showForm();
    return app.exec();
}
