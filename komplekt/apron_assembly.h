#pragma once
// The apron assembly exercise: three apron parts, six bibs and six pockets. A picked bib is fitted
// above the selected apron part and a picked pocket at both of its pocket places; nothing is judged.
// Each operation returns the changes it makes, in the order it makes them, so the screen applies
// them in that same order.
#include <array>
#include <variant>
#include <vector>

namespace komplekt {

inline constexpr int kAprons = 3;
inline constexpr int kBibs = 6;
inline constexpr int kPockets = 6;
inline constexpr int kPocketPlaces = 2; // 1 on the left, 2 on the right

// The three rows of items the pupil picks from; each item carries a frame and a mark.
enum class Row { Apron, Bib, Pocket };

// A bib or a pocket (with its prompt) is made visible.
struct ItemShown {
    Row row;
    int number;
    bool operator==(const ItemShown&) const = default;
};
struct PromptShown {
    Row row;
    bool operator==(const PromptShown&) const = default;
};
// The frame of an item is set on or off.
struct FrameSet {
    Row row;
    int number;
    bool on;
    bool operator==(const FrameSet&) const = default;
};
// The red mark under an item is shown or hidden.
struct MarkSet {
    Row row;
    int number;
    bool shown;
    bool operator==(const MarkSet&) const = default;
};
// The picture of bib `bib` is copied into the bib place of apron part `apron`.
struct BibCopied {
    int apron;
    int bib;
    bool operator==(const BibCopied&) const = default;
};
struct BibPlaceShown {
    int apron;
    bool operator==(const BibPlaceShown&) const = default;
};
// The picture of pocket `pocket` is copied into pocket place `place` of apron part `apron`.
struct PocketCopied {
    int apron;
    int place;
    int pocket;
    bool operator==(const PocketCopied&) const = default;
};
struct PocketPlaceShown {
    int apron;
    int place;
    bool operator==(const PocketPlaceShown&) const = default;
};
using Change =
    std::variant<ItemShown, PromptShown, FrameSet, MarkSet, BibCopied, BibPlaceShown, PocketCopied, PocketPlaceShown>;

class ApronAssembly {
public:
    // The pupil clicked apron part n (1..3).
    std::vector<Change> PickApron(int n);
    // The pupil clicked bib m (1..6); ignored while no apron part is selected.
    std::vector<Change> PickBib(int m);
    // The pupil clicked pocket m (1..6); ignored while no apron part is selected.
    std::vector<Change> PickPocket(int m);
    // The pupil clicked a pocket fitted onto apron part n; which of its two places makes no difference.
    std::vector<Change> PickFittedPocket(int n, int place);

    bool choicesShown() const { return choicesShown_; }
    int selectedApron() const { return selectedApron_; } // 0 = none
    int selectedBib() const { return selectedBib_; }
    int selectedPocket() const { return selectedPocket_; }
    int fittedBib(int apron) const { return fittedBib_.at(std::size_t(apron - 1)); }      // 0 = none
    int fittedPocket(int apron) const { return fittedPocket_.at(std::size_t(apron - 1)); } // 0 = none

private:
    void select(int apron, std::vector<Change>& changes);

    bool choicesShown_ = false;
    int selectedApron_ = 0;
    int selectedBib_ = 0;
    int selectedPocket_ = 0;
    std::array<int, kAprons> fittedBib_{};
    std::array<int, kAprons> fittedPocket_{};
};

} // namespace komplekt
