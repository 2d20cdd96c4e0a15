#pragma once
// The one screen of the trim colour exercise: the colour wheel, the credit line and title, three
// task texts, three aprons of seven pictures each with their verdicts, three sets of six colour
// buttons and the exit button.
#include "common/controls.h"
#include "common/display_mode.h"
#include "common/form.h"
#include "common/services.h"
#include "otdelka/trim_exercise.h"

#include <array>

namespace otdelka {

class OtdelkaForm : public forms::Form {
    Q_OBJECT
public:
    explicit OtdelkaForm(forms::Services services);

    // Notes the pupil's screen size and switches the display to 800 x 600; runs once, before the
    // form is first shown.
    void load();

    // Restores the noted screen size and ends the program: the exit button, a window-manager
    // close and the session's termination signals all end this way.
    void exit();

    const TrimExercise& exercise() const { return exercise_; }
    const display::DisplayModeGuard& displayGuard() const { return guard_; }

private:
    void apply(const std::vector<Change>& changes);
    forms::Image* image(const ApronPicture& picture);
    forms::CommandButton*& button(int apron, TrimColour colour);

    forms::Services services_;
    display::DisplayModeGuard guard_;
    TrimExercise exercise_;
    // Indexed by apron - 1, then by the picture order or the colour order.
    std::array<std::array<forms::Image*, 7>, kApronCount> images_{};
    std::array<std::array<forms::CommandButton*, 6>, kApronCount> buttons_{};
    std::array<forms::Label*, kApronCount> verdicts_{};
};

} // namespace otdelka
