#pragma once
// The one screen of the silhouette exercise: task text, six figure buttons, six model pictures with
// their verdicts, the figure overlays and "Закончить".
#include "common/controls.h"
#include "common/form.h"
#include "common/services.h"
#include "zadanie/silhouette_exercise.h"

#include <array>

namespace zadanie {

class ZadanieForm : public forms::Form {
    Q_OBJECT
public:
    explicit ZadanieForm(forms::Services services);

    const SilhouetteExercise& exercise() const { return exercise_; }

private:
    struct Slot {
        forms::Image* model = nullptr;
        forms::Label* verdict = nullptr;
        // Square, rectangle, oval, circle (kinds 1, 2, 5, 6), and the lines 1..3 of both triangles.
        std::array<forms::Shape*, 4> shapes{};
        std::array<std::array<forms::Line*, 3>, 2> triangles{};
    };

    void createFigures(SilhouetteKind slot, int squareLeft, int squareTop, int rectLeft, int rectTop,
                       int ovalLeft, int ovalTop, int circleLeft, int circleTop, int triangleLeft);
    void apply(const std::vector<Change>& changes);
    void showFigure(Slot& slot, SilhouetteKind figure);
    Slot& slot(SilhouetteKind kind) { return slots_[std::size_t(number(kind) - 1)]; }

    forms::Services services_;
    SilhouetteExercise exercise_;
    std::array<Slot, 6> slots_;
};

} // namespace zadanie
