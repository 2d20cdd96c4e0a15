// Zadanie: match six garment models to the geometric figures of their silhouettes.
#include "common/application.h"
#include "common/services.h"
#include "zadanie/zadanie_form.h"

#include <QApplication>

int main(int, char** argv) {
    forms::prepareProcess();
    QApplication app(forms::programNameOnly(), argv);
    forms::setUpApplication(app);
    forms::PlatformServices platform;

    // This program leaves the display alone: the scene is fitted to the screen as it is, before
    // the form decodes its photographs for the pixels they will cover.
    platform.fitSceneToScreen();
    zadanie::ZadanieForm form(platform.services());
    form.showForm();
    return app.exec();
}
