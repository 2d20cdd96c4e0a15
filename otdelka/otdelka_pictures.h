#pragma once
// The pictures of the trim colour exercise, drawn: the artwork generator stores them
// (assets/otdelka/) and the screen draws them again at the screen's pixels where the scene is
// enlarged.
#include "common/drawing.h"

#include <QString>
#include <utility>
#include <vector>

namespace otdelka {

// Each picture's file name with its drawing: the colour wheel, then each apron plain and with
// each trim.
std::vector<std::pair<QString, forms::Drawing>> drawings();

} // namespace otdelka
