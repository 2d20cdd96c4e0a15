#pragma once
// The figure buttons' pictures, drawn: the artwork generator stores them (assets/zadanie/Kn*.bmp)
// and the screen draws them again at the screen's pixels where the scene is enlarged. The model
// photographs are stored pictures only.
#include "common/drawing.h"

#include <QString>
#include <utility>
#include <vector>

namespace zadanie {

// Each figure button's file name with its drawing, in the buttons' order.
std::vector<std::pair<QString, forms::Drawing>> figureDrawings();

} // namespace zadanie
