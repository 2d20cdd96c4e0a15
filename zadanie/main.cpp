// Zadanie: match six garment models to the geometric figures of their silhouettes.
#include "common/application.h"
#include "common/services.h"
#include "zadanie/zadanie_form.h"

#include <QApplication>

int main(int argc, char** argv) {
    // This program leaves the display alone, so it keeps the desktop's scaling.
    forms::prepareProcess(forms::Scaling::Platform);
    QApplication app(argc, argv);
    forms::setUpApplication(app);
    forms::PlatformServices platform;

    zadanie::ZadanieForm form(platform.services());
    form.showForm();
    return app.exec();
}
