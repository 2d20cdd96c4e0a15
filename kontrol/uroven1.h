#pragma once
// Uroven1, level 1 of the test: which measurements are written down in full (four check boxes),
// and which measurement serves which purpose (a digit 1 to 3 beside each).
#include "kontrol/level_form.h"

namespace kontrol {

class Uroven1 : public LevelForm {
    Q_OBJECT
public:
    explicit Uroven1(Program& program);

    // Runs once, before the form is first shown: neither question counts as entered.
    void load();

private:
    std::array<forms::CheckBox*, 4> question1_{};
    std::array<forms::TextBox*, 4> question2_{};
};

} // namespace kontrol
