// The rules of the apron assembly: the state after sequences of picks, the order of the changes
// each pick makes, and the invariants after every step of a long random run.
#include "komplekt/apron_assembly.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>
#include <string>

namespace komplekt {
namespace {

// What the screen shows when it applies the changes one after another: an independent reading
// of the change lists, compared with the fields of the assembly after every operation.
struct ShownScreen {
    // Items are only ever switched on, since no change type hides a bib or pocket again. Indexing
    // by number - 1 through at() makes a number outside the row's range throw rather than write
    // past the array.
    std::array<bool, kBibs> bibVisible{};
    std::array<bool, kPockets> pocketVisible{};
    bool bibPrompt = false;
    bool pocketPrompt = false;
    // Rows are indexed by their enum value. Six slots serve the bib and pocket rows; the apron row
    // uses only its first kAprons slots, because marked() reads no further than the count it is
    // given.
    std::array<std::array<bool, 6>, 3> frames{}; // by Row
    std::array<std::array<bool, 6>, 3> marks{};
    std::array<int, kAprons> bibPicture{};        // 0: the stored picture
    std::array<bool, kAprons> bibPlaceVisible{};
    std::array<std::array<int, kPocketPlaces>, kAprons> pocketPicture{};
    // Both pocket places of an apron part are kept apart here, so a change list that copies or
    // shows only one of them is caught.
    std::array<std::array<bool, kPocketPlaces>, kAprons> pocketPlaceVisible{};

    // Applies the changes in list order, so a later FrameSet or MarkSet for the same item
    // overrides an earlier one, as it would on the screen. A failing ASSERT returns from apply at
    // once, and the rest of the list is not applied.
    void apply(const std::vector<Change>& changes) {
        for (const Change& change : changes) {
            if (auto* c = std::get_if<ItemShown>(&change)) {
                // Only the bib and pocket rows are ever shown by a change; an ItemShown for the
                // apron row fails here.
                ASSERT_TRUE(c->row == Row::Bib || c->row == Row::Pocket);
                (c->row == Row::Bib ? bibVisible : pocketVisible).at(std::size_t(c->number - 1)) = true;
            } else if (auto* c = std::get_if<PromptShown>(&change)) {
                (c->row == Row::Bib ? bibPrompt : pocketPrompt) = true;
            } else if (auto* c = std::get_if<FrameSet>(&change)) {
                frames[std::size_t(c->row)].at(std::size_t(c->number - 1)) = c->on;
            } else if (auto* c = std::get_if<MarkSet>(&change)) {
                marks[std::size_t(c->row)].at(std::size_t(c->number - 1)) = c->shown;
            } else if (auto* c = std::get_if<BibCopied>(&change)) {
                bibPicture.at(std::size_t(c->apron - 1)) = c->bib;
            } else if (auto* c = std::get_if<BibPlaceShown>(&change)) {
                // A place is only ever shown with a picked picture in it.
                ASSERT_NE(bibPicture.at(std::size_t(c->apron - 1)), 0);
                bibPlaceVisible.at(std::size_t(c->apron - 1)) = true;
            } else if (auto* c = std::get_if<PocketCopied>(&change)) {
                pocketPicture.at(std::size_t(c->apron - 1)).at(std::size_t(c->place - 1)) = c->pocket;
            } else if (auto* c = std::get_if<PocketPlaceShown>(&change)) {
                // The same rule as for the bib place applies. A PocketPlaceShown that comes before
                // the PocketCopied for that apron and place finds 0 and fails, so every replay
                // checks that the copy comes before the show.
                ASSERT_NE(pocketPicture.at(std::size_t(c->apron - 1)).at(std::size_t(c->place - 1)), 0);
                pocketPlaceVisible.at(std::size_t(c->apron - 1)).at(std::size_t(c->place - 1)) = true;
            }
        }
    }
};

// The one item of a row that carries frame and mark, or 0; fails when two do or frame and mark differ.
int marked(const ShownScreen& screen, Row row, int count) {
    // Example: frame and mark set only on bib 5 give 5. A frame on bib 5 without its mark reports
    // the difference and still returns 5. Frames on bibs 2 and 5 report two marked items and
    // return the last one, 5.
    int found = 0;
    for (int i = 1; i <= count; ++i) {
        const bool frame = screen.frames[std::size_t(row)][std::size_t(i - 1)];
        const bool mark = screen.marks[std::size_t(row)][std::size_t(i - 1)];
        EXPECT_EQ(frame, mark) << "item " << i << " of row " << int(row);
        // An item with a mark but no frame has already been reported by the comparison above, and
        // is then treated as unmarked.
        if (!frame) continue;
        EXPECT_EQ(found, 0) << "two marked items in row " << int(row);
        found = i;
    }
    return found;
}

// Checks the replayed screen against the assembly's getters. Every bib, every pocket and both
// prompts are visible exactly when choicesShown() is. Each row's single marked item equals the
// matching selection, with 0 meaning none.
void expectScreenShows(const ShownScreen& screen, const ApronAssembly& a) {
    for (int m = 1; m <= kBibs; ++m) EXPECT_EQ(screen.bibVisible[std::size_t(m - 1)], a.choicesShown());
    for (int m = 1; m <= kPockets; ++m) EXPECT_EQ(screen.pocketVisible[std::size_t(m - 1)], a.choicesShown());
    EXPECT_EQ(screen.bibPrompt, a.choicesShown());
    EXPECT_EQ(screen.pocketPrompt, a.choicesShown());

    EXPECT_EQ(marked(screen, Row::Apron, kAprons), a.selectedApron());
    EXPECT_EQ(marked(screen, Row::Bib, kBibs), a.selectedBib());
    EXPECT_EQ(marked(screen, Row::Pocket, kPockets), a.selectedPocket());

    for (int n = 1; n <= kAprons; ++n) {
        const auto i = std::size_t(n - 1);
        // A place is visible exactly when a part is fitted. Its picture is compared only then,
        // because an unfitted place still holds the stored picture, recorded as 0.
        EXPECT_EQ(screen.bibPlaceVisible[i], a.fittedBib(n) != 0) << "apron " << n;
        if (a.fittedBib(n) != 0) EXPECT_EQ(screen.bibPicture[i], a.fittedBib(n)) << "apron " << n;
        for (int k = 0; k < kPocketPlaces; ++k) {
            // Both pocket places of one apron part follow the single fittedPocket value of that
            // part.
            EXPECT_EQ(screen.pocketPlaceVisible[i][std::size_t(k)], a.fittedPocket(n) != 0) << "apron " << n;
            if (a.fittedPocket(n) != 0) EXPECT_EQ(screen.pocketPicture[i][std::size_t(k)], a.fittedPocket(n));
        }
    }
}

// The invariants that tie one state to the next.
void expectInvariants(const ApronAssembly& before, const ApronAssembly& after) {
    // A bib or pocket can be selected only while an apron part is selected.
    EXPECT_TRUE(after.selectedBib() == 0 || after.selectedApron() != 0);
    EXPECT_TRUE(after.selectedPocket() == 0 || after.selectedApron() != 0);
    // Once shown, the choices are never hidden again. Once an apron part is selected, the
    // selection never returns to none.
    EXPECT_TRUE(!before.choicesShown() || after.choicesShown());
    EXPECT_TRUE(before.selectedApron() == 0 || after.selectedApron() != 0);
    for (int n = 1; n <= kAprons; ++n) {
        // A fitted part is never taken off, and changes only on the selected apron part.
        EXPECT_TRUE(before.fittedBib(n) == 0 || after.fittedBib(n) != 0);
        EXPECT_TRUE(before.fittedPocket(n) == 0 || after.fittedPocket(n) != 0);
        // Any change to what apron part n carries must leave n selected after the step. For "A2
        // B5", the bib of apron part 2 goes from 0 to 5 while part 2 is selected.
        if (after.fittedBib(n) != before.fittedBib(n) || after.fittedPocket(n) != before.fittedPocket(n))
            EXPECT_EQ(after.selectedApron(), n);
    }
}

// "A2 B5 P1 F32": apron part 2, bib 5, pocket 1, the pocket at place 2 of apron part 3.
std::vector<Change> run(ApronAssembly& a, ShownScreen& screen, const std::string& step) {
    // Each number is one character turned into its digit, so only single-digit numbers can be
    // written. An F step reads the apron part and then the place.
    std::vector<Change> changes;
    switch (step.at(0)) {
    case 'A': changes = a.PickApron(step.at(1) - '0'); break;
    case 'B': changes = a.PickBib(step.at(1) - '0'); break;
    case 'P': changes = a.PickPocket(step.at(1) - '0'); break;
    case 'F': changes = a.PickFittedPocket(step.at(1) - '0', step.at(2) - '0'); break;
    // An unknown letter leaves the change list empty, so the screen and the assembly stay as they
    // were and only the failure is recorded.
    default: ADD_FAILURE() << "unknown step " << step;
    }
    screen.apply(changes);
    return changes;
}

// The expected end state after all steps. fittedBibs and fittedPockets are indexed by apron part
// number minus 1.
struct Scenario {
    const char* name;
    const char* steps;
    bool choicesShown;
    int apron, bib, pocket;
    std::array<int, 3> fittedBibs;
    std::array<int, 3> fittedPockets;
};

// Traced for "A3 P2 A1 B4 P5 F32": apron part 3 gets pocket 2, and apron part 1 gets bib 4 and
// pocket 5. F32 then selects part 3 again and clears the bib and pocket marks. That gives 3, 0, 0,
// with bibs {4, 0, 0} and pockets {5, 0, 2}; whether place 1 or place 2 is clicked makes no
// difference.
const Scenario kScenarios[] = {
    {"BibBeforeAnyApronIsIgnored", "B3", false, 0, 0, 0, {0, 0, 0}, {0, 0, 0}},
    {"PocketBeforeAnyApronIsIgnored", "P3", false, 0, 0, 0, {0, 0, 0}, {0, 0, 0}},
    {"ApronShowsTheChoicesWithoutMarks", "A3", true, 3, 0, 0, {0, 0, 0}, {0, 0, 0}},
    {"BibAndPocketFitOntoTheSelectedApron", "A2 B5 P1", true, 2, 5, 1, {0, 5, 0}, {0, 1, 0}},
    {"AnotherApronClearsMarksAndKeepsFittedParts", "A2 B5 P1 A1", true, 1, 0, 0, {0, 5, 0}, {0, 1, 0}},
    {"SameApronAgainClearsMarksAndKeepsFittedParts", "A2 B5 P1 A2", true, 2, 0, 0, {0, 5, 0}, {0, 1, 0}},
    {"SecondBibReplacesTheFirst", "A1 B2 B4", true, 1, 4, 0, {4, 0, 0}, {0, 0, 0}},
    {"SecondPocketReplacesTheFirst", "A1 P2 P6", true, 1, 0, 6, {0, 0, 0}, {6, 0, 0}},
    {"PocketThenBibBothKeepTheirMarks", "A3 P4 B2", true, 3, 2, 4, {0, 0, 2}, {0, 0, 4}},
    {"SameBibAndPocketOnAllThreeAprons", "A1 B6 P6 A2 B6 P6 A3 B6 P6", true, 3, 6, 6, {6, 6, 6}, {6, 6, 6}},
    {"FittedPocketSelectsItsApronAtPlace2", "A3 P2 A1 B4 P5 F32", true, 3, 0, 0, {4, 0, 0}, {5, 0, 2}},
    {"FittedPocketSelectsItsApronAtPlace1", "A3 P2 A1 B4 P5 F31", true, 3, 0, 0, {4, 0, 0}, {5, 0, 2}},
    {"ReturningToAnApronReplacesOnlyWhatIsPickedAgain", "A1 B1 P1 A2 B2 A1 B3", true, 1, 3, 0, {3, 2, 0},
     {1, 0, 0}},
};

class Scenarios : public ::testing::TestWithParam<Scenario> {};

TEST_P(Scenarios, EndInTheExpectedStateWithTheInvariantsAfterEveryStep) {
    const Scenario& s = GetParam();
    ApronAssembly a;
    ShownScreen screen;
    std::istringstream steps(s.steps);
    for (std::string step; steps >> step;) {
        SCOPED_TRACE(step);
        // A copy of the whole assembly is taken before each step, so the invariants can compare
        // each state with the one before it.
        const ApronAssembly before = a;
        run(a, screen, step);
        expectInvariants(before, a);
        expectScreenShows(screen, a);
    }
    EXPECT_EQ(a.choicesShown(), s.choicesShown);
    EXPECT_EQ(a.selectedApron(), s.apron);
    EXPECT_EQ(a.selectedBib(), s.bib);
    EXPECT_EQ(a.selectedPocket(), s.pocket);
    for (int n = 1; n <= kAprons; ++n) {
        EXPECT_EQ(a.fittedBib(n), s.fittedBibs[std::size_t(n - 1)]) << "apron " << n;
        EXPECT_EQ(a.fittedPocket(n), s.fittedPockets[std::size_t(n - 1)]) << "apron " << n;
    }
}

// The scenario's name becomes the test name, so each name must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(ApronAssembly, Scenarios, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

// A pick with no apron part selected returns no changes at all, not merely a state that ends up
// equal.
TEST(ApronAssembly, BibAndPocketBeforeAnyApronChangeNothing) {
    ApronAssembly a;
    EXPECT_TRUE(a.PickBib(3).empty());
    EXPECT_TRUE(a.PickPocket(3).empty());
}

// ---- The order of the changes ---------------------------------------------------------------------

std::vector<Change> frames(Row row, int count, int on) {
    std::vector<Change> c;
    // Produces one FrameSet for every item from 1 to count, on only for the item numbered on; on =
    // 0 switches every frame off. For example, frames(Row::Bib, 6, 5) gives six changes with only
    // the fifth on.
    for (int i = 1; i <= count; ++i) c.push_back(FrameSet{row, i, i == on});
    return c;
}
std::vector<Change> marks(Row row, int count, int shown) {
    std::vector<Change> c;
    for (int i = 1; i <= count; ++i) c.push_back(MarkSet{row, i, i == shown});
    return c;
}
// Takes its left side by value and appends to it, so sums like the one in selection() build a new
// list without touching the operands.
std::vector<Change> operator+(std::vector<Change> a, const std::vector<Change>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Selecting apron part n: its frame and mark, then the bib and pocket frames and marks cleared.
std::vector<Change> selection(int n) {
    // 3 + 3 + 6 + 6 + 6 + 6 = 30 changes, in this exact order: apron frames before apron marks,
    // and every bib change before any pocket change.
    return frames(Row::Apron, 3, n) + marks(Row::Apron, 3, n) + frames(Row::Bib, 6, 0) + marks(Row::Bib, 6, 0) +
           frames(Row::Pocket, 6, 0) + marks(Row::Pocket, 6, 0);
}

TEST(ApronAssemblyOrder, PickApronShowsBibsThenPocketsThenSelects) {
    // The 14 changes that show the choices: six bibs and the bib prompt, then six pockets and the
    // pocket prompt, all before the selection.
    std::vector<Change> shown;
    for (int m = 1; m <= 6; ++m) shown.push_back(ItemShown{Row::Bib, m});
    shown.push_back(PromptShown{Row::Bib});
    for (int m = 1; m <= 6; ++m) shown.push_back(ItemShown{Row::Pocket, m});
    shown.push_back(PromptShown{Row::Pocket});

    ApronAssembly a;
    EXPECT_EQ(a.PickApron(2), shown + selection(2));
    // Again, on an apron part that already has a bib: the same steps, the fitted places untouched.
    a.PickBib(1);
    // The second pick shows the choices again even though they are already visible. It emits no
    // BibCopied or BibPlaceShown for the bib 1 fitted to part 2.
    EXPECT_EQ(a.PickApron(2), shown + selection(2));
}

TEST(ApronAssemblyOrder, PickFittedPocketIsPickApronWithoutShowingTheChoices) {
    ApronAssembly a;
    a.PickApron(3);
    a.PickPocket(2);
    a.PickApron(1);
    // Exactly the 30 selection changes: none of the 14 show changes that PickApron puts first, and
    // nothing copied into or shown on a place.
    EXPECT_EQ(a.PickFittedPocket(3, 2), selection(3));
}

TEST(ApronAssemblyOrder, PickBibMarksThenCopiesThenShows) {
    ApronAssembly a;
    a.PickApron(2);
    // The bib's frames and marks come first, then the copy into apron part 2, then the place
    // shown. ShownScreen::apply would fail if the show came before the copy.
    const std::vector<Change> fitted = {BibCopied{2, 5}, BibPlaceShown{2}};
    EXPECT_EQ(a.PickBib(5), frames(Row::Bib, 6, 5) + marks(Row::Bib, 6, 5) + fitted);
}

TEST(ApronAssemblyOrder, PickPocketCopiesIntoBothPlacesBeforeShowingEither) {
    ApronAssembly a;
    a.PickApron(3);
    // Place 1 and place 2 of apron part 3 both receive pocket 4 before either one is shown.
    const std::vector<Change> fitted = {PocketCopied{3, 1, 4}, PocketCopied{3, 2, 4}, PocketPlaceShown{3, 1},
                                        PocketPlaceShown{3, 2}};
    EXPECT_EQ(a.PickPocket(4), frames(Row::Pocket, 6, 4) + marks(Row::Pocket, 6, 4) + fitted);
}

// ---- A long random run ----------------------------------------------------------------------------

TEST(ApronAssemblyRandomRun, EveryPickKeepsTheInvariantsAndDoesWhatItSays) {
    // A fixed seed keeps the 3000 steps the same on every run. All four draws are taken on each
    // step, used or not, so the sequence of values never depends on which kind came up.
    std::mt19937 random(4121);
    ApronAssembly a;
    ShownScreen screen;
    for (int i = 0; i < 3000; ++i) {
        const ApronAssembly before = a;
        // 0 picks an apron part, 1 a bib, 2 a pocket and 3 a fitted pocket.
        const int kind = std::uniform_int_distribution<int>(0, 3)(random);
        const int n = std::uniform_int_distribution<int>(1, 3)(random);
        const int m = std::uniform_int_distribution<int>(1, 6)(random);
        const int place = std::uniform_int_distribution<int>(1, 2)(random);
        std::string step;
        switch (kind) {
        case 0: step = "A" + std::to_string(n); break;
        case 1: step = "B" + std::to_string(m); break;
        case 2: step = "P" + std::to_string(m); break;
        default:
            // A fitted pocket can only be clicked where one is fitted.
            if (a.fittedPocket(n) == 0) continue;
            step = "F" + std::to_string(n) + std::to_string(place);
        }
        SCOPED_TRACE("step " + std::to_string(i) + ": " + step);
        const std::vector<Change> changes = run(a, screen, step);
        expectInvariants(before, a);
        expectScreenShows(screen, a);

        // A bib or pocket picked with no apron part selected must give an empty change list. The
        // checks below would not hold for such a step, so they are skipped.
        const bool guarded = (kind == 1 || kind == 2) && before.selectedApron() == 0;
        if (guarded) {
            EXPECT_TRUE(changes.empty());
            continue;
        }
        switch (kind) {
        case 0:
        // A click on a fitted pocket acts as a pick of its apron part: part n is selected and the
        // bib and pocket marks are cleared.
        case 3:
            EXPECT_EQ(a.selectedApron(), n);
            EXPECT_EQ(a.selectedBib(), 0);
            EXPECT_EQ(a.selectedPocket(), 0);
            break;
        case 1:
            EXPECT_EQ(a.selectedBib(), m);
            EXPECT_EQ(a.fittedBib(a.selectedApron()), m);
            // Picking a bib leaves the pocket mark as it was, and picking a pocket leaves the bib
            // mark as it was.
            EXPECT_EQ(a.selectedPocket(), before.selectedPocket());
            break;
        case 2:
            EXPECT_EQ(a.selectedPocket(), m);
            EXPECT_EQ(a.fittedPocket(a.selectedApron()), m);
            EXPECT_EQ(a.selectedBib(), before.selectedBib());
            break;
        }
        // A pick fits only its own kind of part, and only to the selected apron part.
        for (int apron = 1; apron <= kAprons; ++apron) {
            const bool selected = apron == a.selectedApron();
            // For apron picks and fitted pocket clicks, kinds 0 and 3, neither condition exempts
            // any part, so every fitted bib and pocket must be unchanged.
            if (!(kind == 1 && selected)) EXPECT_EQ(a.fittedBib(apron), before.fittedBib(apron));
            if (!(kind == 2 && selected)) EXPECT_EQ(a.fittedPocket(apron), before.fittedPocket(apron));
        }
        // Stops at the first failing step, so one broken rule does not repeat its failure for all
        // the remaining steps.
        if (HasFailure()) break;
    }
    // The run reached every kind of state: all three aprons carry a bib and a pocket.
    for (int n = 1; n <= kAprons; ++n) {
        // Holds for this seed: by the end, every apron part has had at least one bib and one
        // pocket fitted.
        EXPECT_NE(a.fittedBib(n), 0);
        EXPECT_NE(a.fittedPocket(n), 0);
    }
}

} // namespace
} // namespace komplekt
