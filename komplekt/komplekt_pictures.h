#pragma once
// The pictures of the apron assembly, drawn: the artwork generator stores them (assets/komplekt/)
// and the screen draws them again at the screen's pixels where the scene is enlarged.
#include "common/drawing.h"

#include <QString>
#include <utility>
#include <vector>

namespace komplekt {

// Each picture's file name with its drawing: the apron parts, the bibs, the pockets.
std::vector<std::pair<QString, forms::Drawing>> drawings();

} // namespace komplekt
