/*
 * Routes each Model value to its own painter or outline function; the outlines, built in
 * photograph coordinates, are shifted by kMargin so they line up with the finished picture, in
 * which the photograph sits inside a white margin.
 */
#include "tools/artwork/zadanie_models.h"

#include "tools/artwork/zadanie_paint.h"

namespace artwork::photo {

QImage paintModel(Model model) {
    switch (model) {
    case Model::Kvadr: return paintKvadr();
    case Model::Pryamoug: return paintPryamoug();
    case Model::Treug1: return paintTreug1();
    case Model::Treug2: return paintTreug2();
    case Model::Oval: return paintOval();
    case Model::Krug: return paintKrug();
    }
    // A value outside the enumerators yields a null image.
    return {};
}

QPainterPath garmentOutline(Model model) {
    QPainterPath outline;
    switch (model) {
    case Model::Kvadr: outline = garmentKvadr(); break;
    case Model::Pryamoug: outline = garmentPryamoug(); break;
    case Model::Treug1: outline = garmentTreug1(); break;
    case Model::Treug2: outline = garmentTreug2(); break;
    case Model::Oval: outline = garmentOval(); break;
    case Model::Krug: outline = garmentKrug(); break;
    }
    return outline.translated(kMargin, kMargin);
}

} // namespace artwork::photo
