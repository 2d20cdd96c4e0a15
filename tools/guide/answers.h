#pragma once
// The answers of the exercises as the teacher's guide prints them, found by asking the rules
// themselves: the operations and scoring functions are called with every answer a pupil could
// give, and whatever they count as right is the answer. Nothing here repeats a key, so the guide
// cannot drift from the programs; a rule that no answer satisfies fully is an error.
#include "otdelka/trim_exercise.h"
#include "zadanie/silhouette_exercise.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace guide {

// A rule that cannot be turned into a table: the guide is not made.
struct UnclearRule : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Zadanie: the one figure that is right for each model, in slot order.
struct SilhouetteAnswer {
    zadanie::SilhouetteKind model;
    zadanie::SilhouetteKind figure;
};
std::vector<SilhouetteAnswer> silhouetteAnswers();

// Kontrol. Texts are UTF-8; the four measurements are "Ст", "Ди", "Дтс", "Сб", in that order.
struct Level1Key {
    std::array<bool, 4> ticked{};        // question 1: the boxes to tick
    std::array<std::string, 4> fields{}; // question 2: the digit to type, or empty to leave the field empty
};
struct Level2Key {
    std::vector<std::string> names;      // question 1: the measurement names a cell takes, in any cell
    std::array<std::string, 4> fields{}; // question 2
};
Level1Key level1Key();
Level2Key level2Key();
// What a level's full marks count (both levels have as many).
int rightAnswersPossible();

// The grade table: counts from fewest to most give the mark; from the highest counts down.
struct MarkBand {
    int fewest;
    int most;
    int mark;
};
std::vector<MarkBand> markBands();

// Otdelka: the colours that give "Правильно" for an apron (1 to 3), in the wheel's order.
std::vector<otdelka::TrimColour> rightTrims(int apron);

} // namespace guide
