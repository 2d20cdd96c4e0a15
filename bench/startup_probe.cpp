// A program's own start-up, as its main.cpp does it, ending once the start-up form's first frame
// has been painted. Built once per program with PROBE_<PROGRAM> defined.
#include "common/application.h"
#include "common/services.h"
#include "first_paint.h"

#include <QApplication>

#if defined(PROBE_ZADANIE)
#include "zadanie/zadanie_form.h"
using StartForm = zadanie::ZadanieForm;
#elif defined(PROBE_KOMPLEKT)
#include "komplekt/komplekt_form.h"
using StartForm = komplekt::KomplektForm;
#elif defined(PROBE_OTDELKA)
#include "otdelka/otdelka_form.h"
using StartForm = otdelka::OtdelkaForm;
#elif defined(PROBE_KONTROL)
#include "kontrol/glavn.h"
using StartForm = kontrol::Glavn;
#else
#error "define PROBE_ZADANIE, PROBE_KOMPLEKT, PROBE_OTDELKA or PROBE_KONTROL"
#endif

int main(int, char** argv) {
    forms::prepareProcess();
    QApplication app(forms::programNameOnly(), argv);
    forms::setUpApplication(app);
    forms::PlatformServices platform; // the real display service: the switch is attempted

    // In the order of each main.cpp: the switching programs load (the switch) before the scene is
    // fitted to the screen; zadanie fits it before its form decodes the photographs.
#if defined(PROBE_ZADANIE)
    platform.fitSceneToScreen();
    StartForm form(platform.services());
#else
    StartForm form(platform.services());
    form.load();
    platform.fitSceneToScreen();
#endif
    bench::QuitAfterFirstPaint quit(&form);
    form.showForm();
    return app.exec();
}
