#pragma once
// Uroven2, level 2 of the test: the four measurements of a straight skirt written in four cells in
// any order, each name in one cell only, and the purpose of each measurement as a digit 1 to 4.
#include "kontrol/level_form.h"

namespace kontrol {

class Uroven2 : public LevelForm {
    Q_OBJECT
public:
    explicit Uroven2(Program& program);

    // Runs once, before the form is first shown: neither question counts as entered.
    void load();

private:
    // The Change of a cell of question 1: a cell repeating another non-empty cell is emptied,
    // then the pupil is told.
    void cellChanged(std::size_t cell);

    std::array<forms::TextBox*, 4> question1_{};
    std::array<forms::TextBox*, 4> question2_{};
};

} // namespace kontrol
