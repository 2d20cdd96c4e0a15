// The rules of the silhouette exercise, without a screen.
#include "zadanie/silhouette_exercise.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

namespace {

using zadanie::Change;
using zadanie::SilhouetteExercise;
using zadanie::SilhouetteKind;
using zadanie::SilhouetteVerdict;

constexpr auto Kvadr = SilhouetteKind::Kvadr, Pryamoug = SilhouetteKind::Pryamoug, Treug1 = SilhouetteKind::Treug1,
               Treug2 = SilhouetteKind::Treug2, Oval = SilhouetteKind::Oval, Krug = SilhouetteKind::Krug;

// "M6" clicks the model of slot 6, "F1" presses the figure button of kind 1.
void run(SilhouetteExercise& exercise, const std::string& clicks) {
    // The clicks are split at whitespace, and each word's second character, a digit, becomes the
    // kind's number, so "F3" presses figure kind 3; any word not starting with 'M' counts as a
    // figure press.
    std::istringstream in(clicks);
    for (std::string click; in >> click;) {
        const auto kind = SilhouetteKind(click[1] - '0');
        if (click[0] == 'M') exercise.SelectModel(kind);
        else exercise.PlaceFigure(kind);
    }
}

// The figure a slot is expected to hold after the clicks, with the verdict it should carry.
struct Outcome {
    SilhouetteKind figure;
    SilhouetteVerdict verdict;
};

// One row of the rules table: the clicks to replay, the model expected to be selected afterwards
// (none when no model click came), and the outcome of each slot that should hold a figure.
struct Case {
    const char* name;
    const char* clicks;
    std::optional<SilhouetteKind> selected;
    std::map<SilhouetteKind, Outcome> placed; // every slot not named stays empty
};

// GoogleTest calls this to show a failing row by its name and clicks instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name << " [" << c.clicks << "]"; }

class SilhouetteRules : public testing::TestWithParam<Case> {};

// Each row starts from a fresh exercise, so no state carries over between rows; every slot in
// kSlotOrder is checked, not only the ones the clicks touched.
TEST_P(SilhouetteRules, EndsInTheExpectedState) {
    const Case& c = GetParam();
    SilhouetteExercise exercise;
    run(exercise, c.clicks);
    EXPECT_EQ(exercise.selectedModel(), c.selected);
    for (SilhouetteKind slot : zadanie::kSlotOrder) {
        const auto it = c.placed.find(slot);
        if (it == c.placed.end()) {
            // A slot absent from the row's map must have neither a figure nor a verdict.
            EXPECT_EQ(exercise.placedFigure(slot), std::nullopt) << "slot " << number(slot);
            EXPECT_EQ(exercise.verdict(slot), SilhouetteVerdict::None) << "slot " << number(slot);
        } else {
            EXPECT_EQ(exercise.placedFigure(slot), it->second.figure) << "slot " << number(slot);
            EXPECT_EQ(exercise.verdict(slot), it->second.verdict) << "slot " << number(slot);
        }
    }
}

constexpr auto Right = SilhouetteVerdict::Right, Wrong = SilhouetteVerdict::Wrong;

// Each row's name becomes its test name through the lambda at the end. In "M6 F1 F6", slot 6 first
// gets the square (kind 1), which is Wrong, and the later circle press leaves it as it was.
INSTANTIATE_TEST_SUITE_P(
    Table, SilhouetteRules,
    testing::Values(
        Case{"figure_buttons_before_any_model_change_nothing", "F1 F2 F3 F4 F5 F6", std::nullopt, {}},
        Case{"circle_on_the_ball_costume_is_right", "M6 F6", Krug, {{Krug, {Krug, Right}}}},
        Case{"the_right_figure_again_changes_nothing", "M6 F6 F6", Krug, {{Krug, {Krug, Right}}}},
        Case{"square_on_the_ball_costume_is_wrong_and_final", "M6 F1 F6", Krug, {{Krug, {Kvadr, Wrong}}}},
        Case{"apex_down_on_the_swing_coat_is_wrong_and_final", "M3 F4 F3", Treug1, {{Treug1, {Treug2, Wrong}}}},
        Case{"one_figure_on_two_models", "M5 F5 M1 F5", Kvadr, {{Oval, {Oval, Right}}, {Kvadr, {Oval, Wrong}}}},
        Case{"model_clicks_move_only_the_selection", "M5 F5 M2 M3 M5 M5", Oval, {{Oval, {Oval, Right}}}},
        Case{"a_model_with_a_figure_can_be_selected_again", "M2 F1 M4 M2 F2", Pryamoug, {{Pryamoug, {Kvadr, Wrong}}}},
        Case{"every_slot_has_its_one_right_figure", "M1 F1 M2 F2 M3 F3 M4 F4 M5 F5 M6 F6", Krug,
             {{Kvadr, {Kvadr, Right}},
              {Pryamoug, {Pryamoug, Right}},
              {Treug1, {Treug1, Right}},
              {Treug2, {Treug2, Right}},
              {Oval, {Oval, Right}},
              {Krug, {Krug, Right}}}},
        Case{"all_six_filled_then_nothing_changes", "M1 F2 M2 F1 M3 F4 M4 F3 M5 F6 M6 F5 F1 M1 F1 F3 M4 F4", Treug2,
             {{Kvadr, {Pryamoug, Wrong}},
              {Pryamoug, {Kvadr, Wrong}},
              {Treug1, {Treug2, Wrong}},
              {Treug2, {Treug1, Wrong}},
              {Oval, {Krug, Wrong}},
              {Krug, {Oval, Wrong}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SilhouetteChanges, SelectingVisitsTheSlotsInKindOrder) {
    SilhouetteExercise exercise;
    // Selecting reports every slot's frame, one change per slot in kind order, with true only for
    // the slot just selected (here slot 4).
    const std::vector<Change> changes = exercise.SelectModel(Treug2);
    const std::vector<Change> expected = {zadanie::FrameSet{Kvadr, false},  zadanie::FrameSet{Pryamoug, false},
                                          zadanie::FrameSet{Treug1, false}, zadanie::FrameSet{Treug2, true},
                                          zadanie::FrameSet{Oval, false},   zadanie::FrameSet{Krug, false}};
    EXPECT_EQ(changes, expected);
}

TEST(SilhouetteChanges, PlacingShowsTheFigureThenColoursThenWritesTheVerdict) {
    SilhouetteExercise exercise;
    exercise.SelectModel(Krug);
    // A placement yields exactly three changes in this order: the figure shown in the selected
    // slot, then the verdict colour, then the verdict text.
    EXPECT_EQ(exercise.PlaceFigure(Kvadr),
              (std::vector<Change>{zadanie::FigureShown{Krug, Kvadr}, zadanie::VerdictColourSet{Krug, 0x000000C0},
                                   zadanie::VerdictTextSet{Krug, "Неправильно"}}));
    exercise.SelectModel(Oval);
    EXPECT_EQ(exercise.PlaceFigure(Oval),
              (std::vector<Change>{zadanie::FigureShown{Oval, Oval}, zadanie::VerdictColourSet{Oval, 0x00008000},
                                   zadanie::VerdictTextSet{Oval, "Правильно"}}));
    // The same figure again repeats the same steps; another figure does nothing.
    EXPECT_EQ(exercise.PlaceFigure(Oval).size(), 3u);
    // A different figure on a slot that already holds one yields no change at all.
    EXPECT_TRUE(exercise.PlaceFigure(Krug).empty());
}

// Any sequence of clicks: one press changes at most the selected slot, and a slot, once it holds a
// figure, holds it with its verdict for good.
TEST(SilhouetteInvariants, HoldForRandomClickSequences) {
    // A fixed seed makes every run replay the same 200 sequences, so a failure can be reproduced.
    std::mt19937 random(20261212);
    for (int run = 0; run < 200; ++run) {
        SilhouetteExercise exercise;
        std::map<SilhouetteKind, SilhouetteKind> firstPlaced;
        for (int step = 0; step < 30; ++step) {
            // The remainder 0 to 5 is shifted to the kind numbers 1 to 6.
            const auto kind = SilhouetteKind(1 + int(random() % 6));
            // About half the steps are model clicks; after each one, that model must be the
            // selection.
            if (random() % 2) {
                exercise.SelectModel(kind);
                ASSERT_EQ(exercise.selectedModel(), kind);
                continue;
            }
            const auto selected = exercise.selectedModel();
            exercise.PlaceFigure(kind);
            // Only the first figure pressed on the selected slot is remembered, because later
            // presses must not change it; a press with no model selected changes nothing.
            if (selected && !firstPlaced.count(*selected)) firstPlaced[*selected] = kind;
            for (SilhouetteKind slot : zadanie::kSlotOrder) {
                const auto it = firstPlaced.find(slot);
                if (it == firstPlaced.end()) {
                    ASSERT_EQ(exercise.placedFigure(slot), std::nullopt);
                    ASSERT_EQ(exercise.verdict(slot), SilhouetteVerdict::None);
                } else {
                    ASSERT_EQ(exercise.placedFigure(slot), it->second);
                    // The verdict is Right exactly when the first figure placed has the slot's own
                    // kind.
                    ASSERT_EQ(exercise.verdict(slot), it->second == slot ? Right : Wrong);
                }
            }
        }
    }
}

} // namespace
