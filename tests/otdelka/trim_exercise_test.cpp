// The trim colour rules without a screen: the answer key, the order of every change, the one-way
// changes over a long random run, and clicks the screen can never deliver.
#include "otdelka/trim_exercise.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace otdelka {
namespace {

using C = TrimColour;

// Builds the picture an apron shows before any choice: the apron number with no trim. `trimmed`
// below builds the picture carrying one trim colour.
ApronPicture plain(int apron) { return {apron, std::nullopt}; }
ApronPicture trimmed(int apron, TrimColour colour) { return {apron, colour}; }

// ---- The answer key ---------------------------------------------------------------------------

struct KeyCase {
    // Becomes the generated test name through the lambda at the end of the instantiation, so it
    // must be unique and made only of letters, digits and underscores, as googletest requires.
    const char* name;
    int apron;
    TrimColour colour;
    // The expected answer of `isRightTrim`. It also decides which verdict colour, text and stored
    // verdict the choice must produce.
    bool right;
};

class AnswerKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AnswerKey, ChoosingTheColourGivesItsVerdict) {
    const KeyCase& c = GetParam();
    // The free rule is checked first; the rest of the test checks that the exercise reaches the
    // same answer through its own path.
    EXPECT_EQ(isRightTrim(c.apron, c.colour), c.right);

    TrimExercise exercise;
    // `ChooseTrim` only answers for the active apron. Selecting it through its visible plain
    // picture comes first; without this, `ChooseTrim` returns no changes.
    exercise.SelectApron(c.apron, plain(c.apron));
    const auto changes = exercise.ChooseTrim(c.apron, c.colour);
    // ASSERT rather than EXPECT because the next lines index `size() - 2`; with fewer than two
    // changes they would read out of range.
    ASSERT_GE(changes.size(), 2u);
    // Only the last two changes are pinned: the verdict colour second to last, then the text. A
    // right choice gives 0x00000000 and "Правильно"; a wrong one gives 0x000000FF and "Не верно".
    const std::uint32_t colour = c.right ? 0x00000000u : 0x000000FFu;
    const std::string text = c.right ? "Правильно" : "Не верно";
    EXPECT_EQ(changes[changes.size() - 2], Change(VerdictColourSet{c.apron, colour}));
    EXPECT_EQ(changes.back(), Change(VerdictTextSet{c.apron, text}));
    // The stored verdict must agree with the colour and text just emitted.
    EXPECT_EQ(exercise.verdict(c.apron), c.right ? TrimVerdict::Right : TrimVerdict::Wrong);
}

// Related colours for the red apron, contrasting ones for the blue apron, only the dots' blue for the
// white apron.
INSTANTIATE_TEST_SUITE_P(
    Key, AnswerKey,
    ::testing::Values(KeyCase{"RedApron_Red_OwnColourCountsAsRelated", 1, C::Red, true},
                      KeyCase{"RedApron_Orange_Right", 1, C::Orange, true},
                      KeyCase{"RedApron_Yellow_Wrong", 1, C::Yellow, false},
                      KeyCase{"RedApron_Green_Wrong", 1, C::Green, false},
                      KeyCase{"RedApron_Blue_Wrong", 1, C::Blue, false},
                      KeyCase{"RedApron_Violet_Right", 1, C::Violet, true},
                      KeyCase{"BlueApron_Red_Right", 2, C::Red, true},
                      KeyCase{"BlueApron_Orange_OppositeColourRight", 2, C::Orange, true},
                      KeyCase{"BlueApron_Yellow_Right", 2, C::Yellow, true},
                      KeyCase{"BlueApron_Green_Wrong", 2, C::Green, false},
                      KeyCase{"BlueApron_Blue_OwnColourWrong", 2, C::Blue, false},
                      KeyCase{"BlueApron_Violet_Wrong", 2, C::Violet, false},
                      KeyCase{"DottedApron_Red_Wrong", 3, C::Red, false},
                      KeyCase{"DottedApron_Orange_Wrong", 3, C::Orange, false},
                      KeyCase{"DottedApron_Yellow_Wrong", 3, C::Yellow, false},
                      KeyCase{"DottedApron_Green_Wrong", 3, C::Green, false},
                      KeyCase{"DottedApron_Blue_DotsColourRight", 3, C::Blue, true},
                      KeyCase{"DottedApron_Violet_Wrong", 3, C::Violet, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Names and colours the screen relies on ---------------------------------------------------

TEST(TrimColours, LettersAndDisplayColoursInWheelOrder) {
    // Both tables are indexed by position in `kColourOrder`, so they must follow its order and
    // hold at least as many entries as it does.
    const std::string letters = "KOGZSF";
    const std::uint32_t colours[] = {0x000000FF, 0x000080FF, 0x0000FFFF, 0x00008000, 0x00C0C000, 0x00C000C0};
    for (std::size_t i = 0; i < kColourOrder.size(); ++i) {
        EXPECT_EQ(letter(kColourOrder[i]), letters[i]);
        EXPECT_EQ(displayColour(kColourOrder[i]), colours[i]);
    }
    // A picture's name is "F", then the trim's letter if there is one, then the apron number:
    // plain apron 2 gives "F2", and apron 3 with a Blue trim gives "FS3".
    EXPECT_EQ(pictureName(plain(2)), "F2");
    EXPECT_EQ(pictureName(trimmed(3, C::Blue)), "FS3");
}

// ---- The order of the changes -----------------------------------------------------------------

TEST(SelectApron, ShowsTheButtonSetsThenSetsAllTwentyOneFramesInOrder) {
    TrimExercise exercise;
    // After choosing Green, apron 1's plain picture is hidden. The next selection therefore clicks
    // the visible trimmed picture, the one the screen would offer.
    exercise.SelectApron(1, plain(1));
    exercise.ChooseTrim(1, C::Green);

    const auto changes = exercise.SelectApron(1, trimmed(1, C::Green));

    // The expected list holds 18 button changes (three sets of six, only set 1 shown), then 21
    // frame changes. Those are 3 aprons × 7 pictures, plain first and then the trims in wheel
    // order, with only the clicked picture framed. That makes 39 changes in all.
    std::vector<Change> expected;
    for (int set = 1; set <= 3; ++set)
        for (TrimColour c : {C::Red, C::Orange, C::Yellow, C::Green, C::Blue, C::Violet})
            expected.push_back(ButtonVisibilitySet{set, c, set == 1});
    for (int apron = 1; apron <= 3; ++apron) {
        for (std::optional<TrimColour> t : {std::optional<TrimColour>{}, std::optional{C::Red}, std::optional{C::Orange},
                                            std::optional{C::Yellow}, std::optional{C::Green}, std::optional{C::Blue},
                                            std::optional{C::Violet}})
            expected.push_back(FrameSet{{apron, t}, apron == 1 && t == C::Green});
    }
    // The whole sequence is compared, so any reordering of the changes fails, not just a wrong
    // value.
    EXPECT_EQ(changes, expected);
    // The frames the earlier picture kept while hidden are gone: this picture alone is framed.
    EXPECT_EQ(exercise.framedPictures(), std::set<ApronPicture>{trimmed(1, C::Green)});
    // Selecting leaves the trim and the verdict of the earlier choice as they were.
    EXPECT_EQ(exercise.shownTrim(1), C::Green);
    EXPECT_EQ(exercise.verdict(1), TrimVerdict::Wrong);
}

TEST(ChooseTrim, SwapsTheApronsPicturesInOrderThenFramesThenColourThenText) {
    TrimExercise exercise;
    exercise.SelectApron(2, plain(2));

    // Yellow on the blue apron is right by the answer key. That yields 10 changes: 7 visibility
    // changes for apron 2's pictures with only the chosen one shown, one frame, then the verdict
    // colour and text.
    const auto changes = exercise.ChooseTrim(2, C::Yellow);

    const std::vector<Change> expected = {
        PictureVisibilitySet{plain(2), false},
        PictureVisibilitySet{trimmed(2, C::Red), false},
        PictureVisibilitySet{trimmed(2, C::Orange), false},
        PictureVisibilitySet{trimmed(2, C::Yellow), true},
        PictureVisibilitySet{trimmed(2, C::Green), false},
        PictureVisibilitySet{trimmed(2, C::Blue), false},
        PictureVisibilitySet{trimmed(2, C::Violet), false},
        FrameSet{trimmed(2, C::Yellow), true},
        VerdictColourSet{2, 0x00000000},
        VerdictTextSet{2, "Правильно"},
    };
    EXPECT_EQ(changes, expected);
    // Choosing a trim keeps the apron active; it does not clear the selection.
    EXPECT_EQ(exercise.activeApron(), 2);
}

// ---- Sequences from the pupil's point of view -------------------------------------------------

TEST(TrimExercise, StartsWithPlainApronsNoButtonsNoFramesNoVerdicts) {
    // The exercise is const, so every query used here must work on a const object. An active apron
    // of 0 means none is selected.
    const TrimExercise exercise;
    EXPECT_EQ(exercise.activeApron(), 0);
    EXPECT_TRUE(exercise.framedPictures().empty());
    for (int apron = 1; apron <= 3; ++apron) {
        EXPECT_TRUE(exercise.isPictureVisible(plain(apron)));
        EXPECT_EQ(exercise.verdict(apron), TrimVerdict::None);
        EXPECT_EQ(verdictText(exercise.verdict(apron)), "");
        // With no verdict, the text is empty and the colour is 0x00000000, the same colour a right
        // verdict uses.
        EXPECT_EQ(verdictColour(exercise.verdict(apron)), 0x00000000u);
        for (TrimColour c : kColourOrder) {
            EXPECT_FALSE(exercise.isButtonVisible(apron, c));
            EXPECT_FALSE(exercise.isPictureVisible(trimmed(apron, c)));
        }
    }
}

TEST(TrimExercise, SelectingAnotherApronMovesButtonsAndFrameButKeepsPictureAndVerdict) {
    TrimExercise exercise;
    exercise.SelectApron(1, plain(1));
    exercise.ChooseTrim(1, C::Red);
    // Moving to apron 2 hides set 1's buttons and shows set 2's. The frame moves to plain(2),
    // while apron 1 keeps its Red picture and Right verdict.
    exercise.SelectApron(2, plain(2));

    EXPECT_EQ(exercise.activeApron(), 2);
    EXPECT_FALSE(exercise.isButtonVisible(1, C::Red));
    EXPECT_TRUE(exercise.isButtonVisible(2, C::Violet));
    EXPECT_EQ(exercise.framedPictures(), std::set<ApronPicture>{plain(2)});
    EXPECT_TRUE(exercise.isPictureVisible(trimmed(1, C::Red)));
    EXPECT_EQ(exercise.verdict(1), TrimVerdict::Right);
}

TEST(TrimExercise, ANewChoiceReplacesPictureAndVerdict) {
    TrimExercise exercise;
    exercise.SelectApron(1, plain(1));
    exercise.ChooseTrim(1, C::Violet);
    EXPECT_EQ(exercise.verdict(1), TrimVerdict::Right);

    // A second choice on the same apron replaces the shown picture and overwrites the verdict,
    // here from Right to Wrong.
    exercise.ChooseTrim(1, C::Green);
    EXPECT_TRUE(exercise.isPictureVisible(trimmed(1, C::Green)));
    EXPECT_TRUE(exercise.isFramed(trimmed(1, C::Green)));
    EXPECT_FALSE(exercise.isPictureVisible(trimmed(1, C::Violet)));
    EXPECT_EQ(exercise.verdict(1), TrimVerdict::Wrong);

    // The same colour again repeats the same steps.
    const auto once = exercise.ChooseTrim(1, C::Green);
    EXPECT_EQ(exercise.ChooseTrim(1, C::Green), once);
}

TEST(TrimExercise, AllThreeVerdictsStandTogether) {
    TrimExercise exercise;
    // Each apron is selected through its plain picture, which is still visible because that apron
    // has no choice yet. By the key: Orange is right on apron 1, Blue is wrong on apron 2, Blue is
    // right on apron 3.
    const std::pair<int, TrimColour> choices[] = {{1, C::Orange}, {2, C::Blue}, {3, C::Blue}};
    for (auto [apron, colour] : choices) {
        exercise.SelectApron(apron, plain(apron));
        exercise.ChooseTrim(apron, colour);
    }
    EXPECT_EQ(exercise.verdict(1), TrimVerdict::Right);
    EXPECT_EQ(exercise.verdict(2), TrimVerdict::Wrong);
    EXPECT_EQ(exercise.verdict(3), TrimVerdict::Right);
}

// ---- Clicks the screen cannot deliver change nothing ------------------------------------------

TEST(TrimExercise, InputsOutsideThePreconditionsAreIgnored) {
    TrimExercise exercise;
    EXPECT_TRUE(exercise.ChooseTrim(1, C::Red).empty()) << "no apron selected yet";
    // At the start every trimmed picture is hidden, so this click cannot come from the screen.
    EXPECT_TRUE(exercise.SelectApron(1, trimmed(1, C::Red)).empty()) << "hidden picture";
    // The picture belongs to apron 2, so it does not match the apron number given.
    EXPECT_TRUE(exercise.SelectApron(1, plain(2)).empty()) << "another apron's picture";
    // Only aprons 1 to 3 exist; 0 and 4 on either side are refused.
    EXPECT_TRUE(exercise.SelectApron(0, plain(0)).empty()) << "no such apron";
    EXPECT_TRUE(exercise.SelectApron(4, plain(4)).empty()) << "no such apron";

    exercise.SelectApron(2, plain(2));
    // While apron 2 is active, apron 1's button set is hidden.
    EXPECT_TRUE(exercise.ChooseTrim(1, C::Red).empty()) << "buttons of a hidden set";
    EXPECT_TRUE(exercise.ChooseTrim(4, C::Red).empty()) << "no such apron";
    // The free rule answers false for an apron outside 1 to 3.
    EXPECT_FALSE(isRightTrim(0, C::Red));

    // After all the refused calls, the state equals what the single valid selection alone
    // produces.
    EXPECT_EQ(exercise.activeApron(), 2);
    EXPECT_EQ(exercise.framedPictures(), std::set<ApronPicture>{plain(2)});
    for (int apron = 1; apron <= 3; ++apron) {
        EXPECT_TRUE(exercise.isPictureVisible(plain(apron)));
        EXPECT_EQ(exercise.verdict(apron), TrimVerdict::None);
    }
}

// ---- A long random run against the invariants -------------------------------------------------

// What the controls would show after the changes are applied one by one, starting from the design
// values; it must agree with the exercise's queries after every operation.
struct ScreenMirror {
    // Every map is filled in the constructor, and `apply` writes through `.at()`. A change naming
    // an unknown control therefore throws `std::out_of_range`, which fails the test instead of
    // quietly adding an entry.
    std::map<std::pair<int, TrimColour>, bool> buttonVisible;
    std::map<ApronPicture, bool> pictureVisible;
    std::map<ApronPicture, bool> framed;
    std::map<int, std::uint32_t> verdictColour;
    std::map<int, std::string> verdictText;

    // The starting values match the start-up test: only plain pictures shown, nothing framed,
    // verdict colour 0 and empty text.
    ScreenMirror() {
        for (int apron = 1; apron <= 3; ++apron) {
            for (TrimColour c : kColourOrder) buttonVisible[{apron, c}] = false;
            for (const auto& t : kPictureOrder) {
                // `!t` is true only for the plain picture (no trim), so it alone starts out
                // visible.
                pictureVisible[{apron, t}] = !t;
                framed[{apron, t}] = false;
            }
            verdictColour[apron] = 0;
            verdictText[apron] = "";
        }
    }

    // Changes are applied in order, so a later change to the same control overrides an earlier
    // one.
    void apply(const std::vector<Change>& changes) {
        for (const Change& change : changes) {
            if (auto* b = std::get_if<ButtonVisibilitySet>(&change)) buttonVisible.at({b->apron, b->colour}) = b->visible;
            else if (auto* f = std::get_if<FrameSet>(&change)) framed.at(f->picture) = f->on;
            else if (auto* p = std::get_if<PictureVisibilitySet>(&change)) pictureVisible.at(p->picture) = p->visible;
            else if (auto* vc = std::get_if<VerdictColourSet>(&change)) verdictColour.at(vc->apron) = vc->colour;
            else if (auto* vt = std::get_if<VerdictTextSet>(&change)) verdictText.at(vt->apron) = vt->text;
        }
    }
};

TEST(TrimExercise, RandomClicksKeepTheScreenInStepAndTheOneWayChangesOneWay) {
    // The fixed seed makes the run repeat exactly, so a reported step number can be reproduced.
    std::mt19937 random(20240611u);
    TrimExercise exercise;
    ScreenMirror screen;
    bool selectedOnce = false;
    // These flags are indexed by apron − 1. Once set, they demand that some changes never be
    // undone.
    std::array<bool, 3> trimmedOnce{}, judgedOnce{};
    int selections = 0, choices = 0;

    for (int step = 0; step < 5000; ++step) {
        // Every click the screen lets through: the visible picture of each apron, and the six
        // visible colour buttons.
        std::vector<std::pair<ApronPicture, std::optional<TrimColour>>> clicks;
        // Candidate clicks are the visible pictures (no colour) and the visible buttons (a picture
        // carrying only the apron, plus a colour). Each apron always shows exactly one picture, as
        // checked below, so the list is never empty and the distribution's upper bound is valid.
        for (int apron = 1; apron <= 3; ++apron) {
            for (const auto& t : kPictureOrder)
                if (screen.pictureVisible.at({apron, t})) clicks.push_back({{apron, t}, std::nullopt});
            for (TrimColour c : kColourOrder)
                if (screen.buttonVisible.at({apron, c})) clicks.push_back({{apron, std::nullopt}, c});
        }
        // At the first step only the three plain pictures are visible and no buttons are, so the
        // first click is always a selection.
        const auto& [picture, colour] = clicks[std::uniform_int_distribution<std::size_t>(0, clicks.size() - 1)(random)];
        if (colour) {
            screen.apply(exercise.ChooseTrim(picture.apron, *colour));
            // After any choice on an apron, its plain picture must stay hidden and its verdict
            // text non-empty for the rest of the run.
            trimmedOnce[std::size_t(picture.apron - 1)] = judgedOnce[std::size_t(picture.apron - 1)] = true;
            ++choices;
        } else {
            // The exact picture the screen shows is passed, which is the picture precondition
            // `SelectApron` checks.
            screen.apply(exercise.SelectApron(picture.apron, picture));
            selectedOnce = true;
            ++selections;
        }

        for (int apron = 1; apron <= 3; ++apron) {
            const std::size_t i = std::size_t(apron - 1);
            int visible = 0;
            for (const auto& t : kPictureOrder) {
                const ApronPicture p{apron, t};
                ASSERT_EQ(screen.pictureVisible.at(p), exercise.isPictureVisible(p)) << pictureName(p);
                ASSERT_EQ(screen.framed.at(p), exercise.isFramed(p)) << pictureName(p);
                // Hidden pictures are skipped here: a picture may still be framed after it is
                // hidden, until the next selection clears it.
                if (!screen.pictureVisible.at(p)) continue;
                ++visible;
                // A visible frame only on the active apron's picture, and there from the first selection on.
                ASSERT_EQ(screen.framed.at(p), apron == exercise.activeApron()) << "step " << step;
            }
            ASSERT_EQ(visible, 1) << "step " << step;
            for (TrimColour c : kColourOrder)
                ASSERT_EQ(screen.buttonVisible.at({apron, c}), exercise.isButtonVisible(apron, c));
            ASSERT_EQ(screen.verdictText.at(apron), verdictText(exercise.verdict(apron)));
            ASSERT_EQ(screen.verdictColour.at(apron), verdictColour(exercise.verdict(apron)));

            if (trimmedOnce[i]) ASSERT_FALSE(screen.pictureVisible.at(plain(apron))) << "step " << step;
            if (judgedOnce[i]) ASSERT_FALSE(screen.verdictText.at(apron).empty()) << "step " << step;
        }
        // Once an apron has been selected, the exercise never returns to having no active apron.
        if (selectedOnce) ASSERT_NE(exercise.activeApron(), 0);
    }
    // The run went through both kinds of click many times.
    EXPECT_GT(selections, 1000);
    EXPECT_GT(choices, 1000);
}

} // namespace
} // namespace otdelka
