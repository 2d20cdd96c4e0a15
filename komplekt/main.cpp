// Komplekt: complete three aprons with a bib and pockets that suit them.
#include "common/application.h"
#include "common/services.h"
#include "common/termination_signals.h"
#include "komplekt/komplekt_form.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The program switches the display to 800 x 600, so one logical pixel must be one device pixel.
    forms::prepareProcess(forms::Scaling::DevicePixels);
    QApplication app(argc, argv);
    forms::setUpApplication(app);
    forms::PlatformServices platform;

    komplekt::KomplektForm form(platform.services());
    // Order matters: the display is switched before the form is shown.
    form.load();
    // A logout or a kill leaves the way the exit button does, so the display comes back.
    forms::onTerminationSignals(&form, [&form] { form.exit(); });
    form.showForm();
    return app.exec();
}
