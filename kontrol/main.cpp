// Kontrol: a graded test on skirt construction in two levels, ending in a mark from 1 to 5.
#include "common/application.h"
#include "common/services.h"
#include "common/termination_signals.h"
#include "kontrol/glavn.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The display is switched to 800 x 600, so one logical pixel must be one device pixel.
    forms::prepareProcess(forms::Scaling::DevicePixels);
    QApplication app(argc, argv);
    forms::setUpApplication(app);
    forms::PlatformServices platform;

    kontrol::Glavn glavn(platform.services());
    // Order matters: the display is switched before the menu is shown.
    glavn.load();
    // A logout or a kill leaves the way the program's own exits do, restoring the display.
    forms::onTerminationSignals(&glavn, [&glavn] { glavn.program().exit(); });
    glavn.showForm();
    return app.exec();
}
