#pragma once
// The trim colour exercise: three aprons, six trim colours, a fixed answer key, and every choice
// can be changed again. Each operation returns the changes it makes, in the order it makes them,
// so the screen applies them in that same order.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace otdelka {

// In the order they lie clockwise on the colour wheel from the top; every operation walks them so.
enum class TrimColour { Red, Orange, Yellow, Green, Blue, Violet };

inline constexpr std::array<TrimColour, 6> kColourOrder = {TrimColour::Red,   TrimColour::Orange, TrimColour::Yellow,
                                                          TrimColour::Green, TrimColour::Blue,   TrimColour::Violet};

inline constexpr int kApronCount = 3;

// The letter the control names carry: K, O, G, Z, S, F.
char letter(TrimColour colour);
// The colour button's BackColor and the trim's colour in the pictures (&H00BBGGRR&).
std::uint32_t displayColour(TrimColour colour);

// One of the 21 apron pictures: the plain one (no trim) or the one with that trim colour.
struct ApronPicture {
    int apron = 1;
    std::optional<TrimColour> trim;
    auto operator<=>(const ApronPicture&) const = default;
};

// "F1", "FK1", ... : the picture's control name.
std::string pictureName(const ApronPicture& picture);

// The order in which every operation walks an apron's pictures: plain, then the colour order.
inline constexpr std::array<std::optional<TrimColour>, 7> kPictureOrder = {
    std::nullopt,       TrimColour::Red,  TrimColour::Orange, TrimColour::Yellow,
    TrimColour::Green, TrimColour::Blue, TrimColour::Violet};

// Right or wrong per colour (rows in the colour order) and apron (columns 1 to 3).
inline constexpr std::array<std::array<bool, kApronCount>, 6> TrimAnswerKey = {{
    {true, true, false},   // red
    {true, true, false},   // orange
    {false, true, false},  // yellow
    {false, false, false}, // green
    {false, false, true},  // blue
    {true, false, false},  // violet
}};

bool isRightTrim(int apron, TrimColour colour);

enum class TrimVerdict { None, Right, Wrong };

// "Правильно" / "Не верно" (UTF-8), empty for none.
std::string verdictText(TrimVerdict verdict);
// Black &H00000000& for none and right, red &H000000FF& for wrong.
std::uint32_t verdictColour(TrimVerdict verdict);

// The changes an operation makes, in order.
struct ButtonVisibilitySet {
    int apron;
    TrimColour colour;
    bool visible;
    bool operator==(const ButtonVisibilitySet&) const = default;
};
struct FrameSet {
    ApronPicture picture;
    bool on;
    bool operator==(const FrameSet&) const = default;
};
struct PictureVisibilitySet {
    ApronPicture picture;
    bool visible;
    bool operator==(const PictureVisibilitySet&) const = default;
};
struct VerdictColourSet {
    int apron;
    std::uint32_t colour;
    bool operator==(const VerdictColourSet&) const = default;
};
struct VerdictTextSet {
    int apron;
    std::string text;
    bool operator==(const VerdictTextSet&) const = default;
};
using Change = std::variant<ButtonVisibilitySet, FrameSet, PictureVisibilitySet, VerdictColourSet, VerdictTextSet>;

class TrimExercise {
public:
    // The pupil clicked the visible picture of that apron. A click that could not come from the
    // screen (another apron's picture, a hidden one, no such apron) changes nothing.
    std::vector<Change> SelectApron(int apron, const ApronPicture& picture);
    // The pupil clicked that colour button of that apron. Only the active apron's buttons can be
    // clicked; anything else changes nothing.
    std::vector<Change> ChooseTrim(int apron, TrimColour colour);

    int activeApron() const { return active_; } // 0: none yet
    std::optional<TrimColour> shownTrim(int apron) const { return shown_.at(index(apron)); }
    const std::set<ApronPicture>& framedPictures() const { return framed_; }
    TrimVerdict verdict(int apron) const { return verdicts_.at(index(apron)); }

    bool isButtonVisible(int apron, TrimColour) const { return apron == active_; }
    bool isPictureVisible(const ApronPicture& picture) const { return shownTrim(picture.apron) == picture.trim; }
    bool isFramed(const ApronPicture& picture) const { return framed_.count(picture) != 0; }

private:
    static bool isApron(int apron) { return apron >= 1 && apron <= kApronCount; }
    static std::size_t index(int apron) { return std::size_t(apron - 1); }

    int active_ = 0;
    std::array<std::optional<TrimColour>, kApronCount> shown_{};
    std::set<ApronPicture> framed_;
    std::array<TrimVerdict, kApronCount> verdicts_{};
};

} // namespace otdelka
