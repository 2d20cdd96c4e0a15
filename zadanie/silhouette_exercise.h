#pragma once
// The silhouette exercise: six model slots, six figure kinds, the first figure placed on a model is
// final. Each operation returns the changes it makes, in the order it makes them, so the screen
// applies them in that same order.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zadanie {

// Names a figure kind and the model slot for which it is the right answer.
enum class SilhouetteKind { Kvadr = 1, Pryamoug = 2, Treug1 = 3, Treug2 = 4, Oval = 5, Krug = 6 };

// The order in which every operation visits the slots.
inline constexpr std::array<SilhouetteKind, 6> kSlotOrder = {SilhouetteKind::Kvadr,  SilhouetteKind::Pryamoug,
                                                            SilhouetteKind::Treug1, SilhouetteKind::Treug2,
                                                            SilhouetteKind::Oval,   SilhouetteKind::Krug};

constexpr int number(SilhouetteKind kind) { return int(kind); }
constexpr bool isTriangle(SilhouetteKind kind) {
    return kind == SilhouetteKind::Treug1 || kind == SilhouetteKind::Treug2;
}

enum class SilhouetteVerdict { None, Right, Wrong };

// "Правильно" / "Неправильно" (UTF-8), empty for none.
std::string verdictText(SilhouetteVerdict verdict);
// Green &H00008000& for right, dark red &H000000C0& for wrong (&H00BBGGRR&).
std::uint32_t verdictColour(SilhouetteVerdict verdict);

// The changes an operation makes, in order.
struct FrameSet {
    SilhouetteKind slot;
    bool on;
    bool operator==(const FrameSet&) const = default;
};
struct FigureShown {
    SilhouetteKind slot;
    SilhouetteKind figure;
    bool operator==(const FigureShown&) const = default;
};
struct VerdictColourSet {
    SilhouetteKind slot;
    std::uint32_t colour;
    bool operator==(const VerdictColourSet&) const = default;
};
struct VerdictTextSet {
    SilhouetteKind slot;
    std::string text;
    bool operator==(const VerdictTextSet&) const = default;
};
using Change = std::variant<FrameSet, FigureShown, VerdictColourSet, VerdictTextSet>;

class SilhouetteExercise {
public:
    // The pupil clicked the model picture of that slot.
    std::vector<Change> SelectModel(SilhouetteKind model);
    // The pupil pressed the figure button of that kind.
    std::vector<Change> PlaceFigure(SilhouetteKind figure);

    std::optional<SilhouetteKind> selectedModel() const { return selected_; }
    std::optional<SilhouetteKind> placedFigure(SilhouetteKind slot) const { return placed_[index(slot)]; }
    SilhouetteVerdict verdict(SilhouetteKind slot) const { return verdicts_[index(slot)]; }

private:
    static std::size_t index(SilhouetteKind kind) { return std::size_t(number(kind) - 1); }

    std::optional<SilhouetteKind> selected_;
    std::array<std::optional<SilhouetteKind>, 6> placed_{};
    std::array<SilhouetteVerdict, 6> verdicts_{};
};

} // namespace zadanie
