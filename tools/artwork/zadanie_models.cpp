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
    return {};
}

} // namespace artwork::photo
