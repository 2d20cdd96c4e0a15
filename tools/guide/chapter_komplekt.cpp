// The chapter «Комплект фартука» (komplekt): three aprons put together, each with a bib and pockets.
#define QTEST_QPA_MOUSE_HANDLING
#include "komplekt/komplekt_form.h"
#include "tools/guide/page.h"

namespace guide {

void apronSet(Folder& out) {
    fakes::Services fakes;
    komplekt::KomplektForm form(fakes.services());
    form.load();
    showAndWait(form);
    // Each apron part with a bib and pockets of its own pattern or trim.
    const int fitted[3][2] = {{5, 3}, {4, 1}, {6, 4}};
    for (int apron = 1; apron <= 3; ++apron) {
        click(&form, QStringLiteral("Fartuk%1").arg(apron));
        click(&form, QStringLiteral("Grudka%1").arg(fitted[apron - 1][0]));
        click(&form, QStringLiteral("Karman%1").arg(fitted[apron - 1][1]));
    }
    for (int apron = 1; apron <= 3; ++apron)
        if (!control(&form, QStringLiteral("VG%1").arg(apron))->isVisible())
            fail(QStringLiteral("komplekt: apron %1 has no bib").arg(apron));
    out.save(scene(), "komplekt.png");
}

} // namespace guide
