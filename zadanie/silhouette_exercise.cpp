#include "zadanie/silhouette_exercise.h"

namespace zadanie {

std::string verdictText(SilhouetteVerdict verdict) {
    switch (verdict) {
    case SilhouetteVerdict::Right: return "Правильно";
    case SilhouetteVerdict::Wrong: return "Неправильно";
    case SilhouetteVerdict::None: break;
    }
    return {};
}

std::uint32_t verdictColour(SilhouetteVerdict verdict) {
    return verdict == SilhouetteVerdict::Right ? 0x00008000u : 0x000000C0u;
}

std::vector<Change> SilhouetteExercise::SelectModel(SilhouetteKind model) {
    std::vector<Change> changes;
    for (SilhouetteKind slot : kSlotOrder) changes.push_back(FrameSet{slot, slot == model});
    selected_ = model;
    return changes;
}

std::vector<Change> SilhouetteExercise::PlaceFigure(SilhouetteKind figure) {
    std::vector<Change> changes;
    for (SilhouetteKind slot : kSlotOrder) {
        // A slot takes the figure when it is selected and holds no figure of another kind; the
        // same figure again repeats the same steps and shows no change.
        const auto& placed = placed_[index(slot)];
        if (selected_ != slot || (placed && *placed != figure)) continue;

        const auto verdict = figure == slot ? SilhouetteVerdict::Right : SilhouetteVerdict::Wrong;
        placed_[index(slot)] = figure;
        verdicts_[index(slot)] = verdict;
        changes.push_back(FigureShown{slot, figure});
        changes.push_back(VerdictColourSet{slot, verdictColour(verdict)});
        changes.push_back(VerdictTextSet{slot, verdictText(verdict)});
    }
    return changes;
}

} // namespace zadanie
