// Otdelka: pick a trim colour for three aprons with the help of a colour wheel.
#include "common/application.h"
#include "common/services.h"
#include "common/termination_signals.h"
#include "otdelka/otdelka_form.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The program switches the display to 800 x 600, so one logical pixel must be one device pixel.
    forms::prepareProcess(forms::Scaling::DevicePixels);
    QApplication app(argc, argv);
    forms::setUpApplication(app);
    forms::PlatformServices platform;

    otdelka::OtdelkaForm form(platform.services());
    // Order matters: the display is switched before the form is shown.
    form.load();
    forms::onTerminationSignals(&form, [&form] { form.exit(); });
    form.showForm();
    return app.exec();
}
