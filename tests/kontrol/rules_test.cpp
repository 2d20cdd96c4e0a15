// The rules of the skirt-construction test without a screen: both answer keys, the grade table,
// the key filters, the duplicate rule and the program-wide values.
#include "journal/questions.h"
#include "kontrol/mod1.h"
#include "kontrol/screen_keys.h"
#include "kontrol/test_rules.h"
#include "common/cp1251.h"
#include "journal/keyboard_setting.h"
#include "journal/pupil.h"
#include "fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <type_traits>

namespace kontrol {
namespace {

using journal::MarkFor;
using journal::RightAnswersLevel1;
using journal::RightAnswersLevel2;
using journal::ScoreLevel1;
using journal::ScoreLevel2;

// ---- ScoreLevel1 --------------------------------------------------------------------------------

struct Level1Case {
    // ticks holds the four checkbox states as 0 or 1; fields holds the four texts typed by the
    // pupil; expected is the score.
    std::array<int, 4> ticks;
    std::array<std::string, 4> fields;
    int expected;
};

// From all eight answers wrong, one more made right on each row, in the order of the key.
const Level1Case kLevel1Counts[] = {
    {{1, 0, 0, 1}, {"1", "1", "1", "2"}, 0},
    {{0, 0, 0, 1}, {"1", "1", "1", "2"}, 1},
    {{0, 1, 0, 1}, {"1", "1", "1", "2"}, 2},
    {{0, 1, 1, 1}, {"1", "1", "1", "2"}, 3},
    {{0, 1, 1, 0}, {"1", "1", "1", "2"}, 4},
    {{0, 1, 1, 0}, {"3", "1", "1", "2"}, 5},
    {{0, 1, 1, 0}, {"3", "2", "1", "2"}, 6},
    {{0, 1, 1, 0}, {"3", "2", "", "2"}, 7},
    {{0, 1, 1, 0}, {"3", "2", "", "1"}, 8},
};

TEST(ScoreLevel1, GivesEveryCountFromZeroToEight) {
    // Streaming the expected count names the row that failed.
    for (const auto& c : kLevel1Counts) EXPECT_EQ(ScoreLevel1(c.ticks, c.fields), c.expected) << c.expected;
}

TEST(ScoreLevel1, AnswersLeftAsTheyOpenedGiveThree) {
    // "Ст" and "Сб" clear, "Дтс" empty.
    EXPECT_EQ(ScoreLevel1({0, 0, 0, 0}, {"", "", "", ""}), 3);
}

// Each call turns one answer of the full key into a near miss and expects 7: ticks {0,1,1,0} with
// fields {"3","2","","1"}. The near misses are a doubled digit, a space before or after, text
// where the right answer is empty, and "11". So a field is neither trimmed nor matched by prefix.
TEST(ScoreLevel1, ComparesEachTextWholeAndExactly) {
    const std::array<int, 4> right = {0, 1, 1, 0};
    EXPECT_EQ(ScoreLevel1(right, {"33", "2", "", "1"}), 7);
    EXPECT_EQ(ScoreLevel1(right, {" 3", "2", "", "1"}), 7);
    EXPECT_EQ(ScoreLevel1(right, {"3", "2 ", "", "1"}), 7);
    EXPECT_EQ(ScoreLevel1(right, {"3", "2", "3", "1"}), 7);  // "Дтс" is right only when empty
    EXPECT_EQ(ScoreLevel1(right, {"3", "2", "", "11"}), 7);
}

// The three field sets hold four, one and zero right fields: the key, all empty (only the third
// field is right), and every field wrong. Against every tick combination, the score must equal the
// two counts added up on their own, so no tick changes how a field is scored.
TEST(ScoreLevel1, CountsEachConditionOnItsOwn) {
    const std::array<std::string, 4> choices[] = {{"3", "2", "", "1"}, {"", "", "", ""}, {"1", "3", "2", ""}};
    for (int mask = 0; mask < 16; ++mask) {
        // Bit i of mask is tick i; for example mask 6 gives {0,1,1,0}, the ticks of the key.
        const std::array<int, 4> ticks = {mask & 1, (mask >> 1) & 1, (mask >> 2) & 1, (mask >> 3) & 1};
        const int rightTicks = (ticks[0] == 0) + (ticks[1] == 1) + (ticks[2] == 1) + (ticks[3] == 0);
        for (const auto& fields : choices) {
            const int rightFields = (fields[0] == "3") + (fields[1] == "2") + (fields[2].empty()) + (fields[3] == "1");
            EXPECT_EQ(ScoreLevel1(ticks, fields), rightTicks + rightFields);
        }
    }
}

// ---- ScoreLevel2 --------------------------------------------------------------------------------

struct Level2Case {
    // cells holds the four names typed into the cells; fields holds the four digits typed into the
    // fields.
    std::array<std::string, 4> cells;
    std::array<std::string, 4> fields;
    int expected;
};

// The key is the names "ди", "дтс", "сб", "ст" in the cells and "3", "2", "4", "1" in the fields;
// each row makes one more of them right.
const Level2Case kLevel2Counts[] = {
    {{"", "", "", ""}, {"", "", "", ""}, 0},
    {{"ди", "", "", ""}, {"", "", "", ""}, 1},
    {{"ди", "дтс", "", ""}, {"", "", "", ""}, 2},
    {{"ди", "дтс", "сб", ""}, {"", "", "", ""}, 3},
    {{"ди", "дтс", "сб", "ст"}, {"", "", "", ""}, 4},
    {{"ди", "дтс", "сб", "ст"}, {"3", "", "", ""}, 5},
    {{"ди", "дтс", "сб", "ст"}, {"3", "2", "", ""}, 6},
    {{"ди", "дтс", "сб", "ст"}, {"3", "2", "4", ""}, 7},
    {{"ди", "дтс", "сб", "ст"}, {"3", "2", "4", "1"}, 8},
};

TEST(ScoreLevel2, GivesEveryCountFromZeroToEight) {
    for (const auto& c : kLevel2Counts) EXPECT_EQ(ScoreLevel2(c.cells, c.fields), c.expected) << c.expected;
}

TEST(ScoreLevel2, TakesTheNamesInAnyOrder) {
    std::array<std::string, 4> cells = {"дтс", "ди", "сб", "ст"};
    // std::next_permutation visits every order only when it starts from the sorted one; all 24
    // orders must score 8.
    std::sort(cells.begin(), cells.end());
    do {
        EXPECT_EQ(ScoreLevel2(cells, {"3", "2", "4", "1"}), 8);
    } while (std::next_permutation(cells.begin(), cells.end()));
}

TEST(ScoreLevel2, ScoresEachCellAgainstTheWholeList) {
    // A cell counts when its name is anywhere in the list, so four copies of one name score 4; the
    // score itself does not reject repeats.
    EXPECT_EQ(ScoreLevel2({"ди", "ди", "ди", "ди"}, {"", "", "", ""}), 4);
}

TEST(ScoreLevel2, ComparesEachTextWholeAndExactly) {
    const std::array<std::string, 4> rightFields = {"3", "2", "4", "1"};
    // A capital, a trailing space, a short prefix and a longer text each cost exactly one point,
    // as the empty and doubled field digits do.
    EXPECT_EQ(ScoreLevel2({"Ди", "дтс", "сб", "ст"}, rightFields), 7);
    EXPECT_EQ(ScoreLevel2({"ди ", "дтс", "сб", "ст"}, rightFields), 7);
    EXPECT_EQ(ScoreLevel2({"д", "дтс", "сб", "ст"}, rightFields), 7);
    EXPECT_EQ(ScoreLevel2({"дис", "дтс", "сб", "ст"}, rightFields), 7);
    EXPECT_EQ(ScoreLevel2({"ди", "дтс", "сб", "ст"}, {"3", "2", "", "1"}), 7);  // empty is never right here
    EXPECT_EQ(ScoreLevel2({"ди", "дтс", "сб", "ст"}, {"3", "2", "44", "1"}), 7);
}

// ---- Each answer on its own, as the journal records it ----------------------------------------------

TEST(RightAnswers, Level1MarksEachAnswerByItsOwnKey) {
    struct Case {
        std::array<int, 4> ticks;
        std::array<std::string, 4> fields;
        // right holds eight flags, the four ticks in key order and then the four fields, as the
        // third case shows: ticks {0,0,0,0} give true, false, false, true, and the empty fields
        // give only the third field flag true.
        journal::RightAnswers right;
    };
    const Case cases[] = {
        {{0, 1, 1, 0}, {"3", "2", "", "1"}, {true, true, true, true, true, true, true, true}},
        {{1, 0, 0, 1}, {"1", "1", "1", "2"}, {false, false, false, false, false, false, false, false}},
        // As the level opens: "Ст" and "Сб" clear, "Дтс" empty.
        {{0, 0, 0, 0}, {"", "", "", ""}, {true, false, false, true, false, false, true, false}},
        {{1, 1, 1, 1}, {"33", "2 ", "3", "1"}, {false, true, true, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RightAnswersLevel1(c.ticks, c.fields), c.right);
        // The score must equal the number of true flags, so the score and the per-answer record
        // never disagree.
        EXPECT_EQ(ScoreLevel1(c.ticks, c.fields), std::count(c.right.begin(), c.right.end(), true));
    }
}

TEST(RightAnswers, Level2MarksEachAnswerByItsOwnKey) {
    struct Case {
        std::array<std::string, 4> cells;
        std::array<std::string, 4> fields;
        // Here the first four flags are the cells and the last four the fields; in the second case
        // the two "ди" cells are both right and only the field "4" is.
        journal::RightAnswers right;
    };
    const Case cases[] = {
        {{"сб", "ди", "ст", "дтс"}, {"3", "2", "4", "1"}, {true, true, true, true, true, true, true, true}},
        {{"ди", "ди", "", ""}, {"1", "", "4", ""}, {true, true, false, false, false, false, true, false}},
        {{"Ди", "д", "дис", " ст"}, {"3 ", "22", "4", "1"}, {false, false, false, false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RightAnswersLevel2(c.cells, c.fields), c.right);
        EXPECT_EQ(ScoreLevel2(c.cells, c.fields), std::count(c.right.begin(), c.right.end(), true));
    }
}

// ---- Grade table ----------------------------------------------------------------------------------

TEST(ComputeMark, FollowsTheGradeTable) {
    // A count of 0 or 1 gives mark 1, and every two more right answers raise the mark by one, up
    // to 5 at a count of 8.
    const std::pair<std::int16_t, std::int16_t> table[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 3},
                                                           {5, 3}, {6, 4}, {7, 4}, {8, 5}};
    fakes::RecordingDisplay display;
    for (const auto& [count, mark] : table) {
        // A fresh Mod1 for each count, built on the recording display fake.
        Mod1 mod(display);
        mod.RightAnswerCount = count;
        ComputeMark(mod);
        EXPECT_EQ(mod.Mark, mark) << count;
        // ComputeMark reads the count but must leave it unchanged.
        EXPECT_EQ(mod.RightAnswerCount, count);
    }
}

TEST(ComputeMark, LeavesTheMarkAsItIsForACountOutsideZeroToEight) {
    fakes::RecordingDisplay display;
    for (const std::int16_t count : {std::int16_t(-1), std::int16_t(9), std::int16_t(100), std::int16_t(-32768)}) {
        // Two starting marks are tried, so a mark left at its default of 0 cannot pass by chance.
        for (const std::int16_t before : {std::int16_t(0), std::int16_t(3)}) {
            Mod1 mod(display);
            mod.RightAnswerCount = count;
            mod.Mark = before;
            ComputeMark(mod);
            EXPECT_EQ(mod.Mark, before) << count;
        }
    }
    // MarkFor gives back its second argument for an out-of-range count; here 9 with 4 gives 4.
    EXPECT_EQ(MarkFor(9, 4), 4);
}

// ---- Key filters ----------------------------------------------------------------------------------

std::set<int> kept(int (*filter)(int)) {
    // Each byte code from 0 to 255 is run through the filter, and every code not mapped to 0 is
    // collected. A nonzero result must be the code itself, so a filter only keeps or discards.
    std::set<int> codes;
    for (int code = 0; code <= 255; ++code) {
        const int result = filter(code);
        if (result != 0) {
            EXPECT_EQ(result, code) << "a kept code stays as it is";
            codes.insert(code);
        }
    }
    return codes;
}

TEST(KeyFilters, Level1FieldsKeepOnlyOneToThree) {
    // 49 to 51 are the ASCII codes of the digits '1' to '3'.
    EXPECT_EQ(kept(FilterLevel1Field), (std::set<int>{49, 50, 51}));
}

TEST(KeyFilters, Level2FieldsKeepOnlyOneToFour) {
    // 49 to 52 are the ASCII codes of the digits '1' to '4'.
    EXPECT_EQ(kept(FilterLevel2Field), (std::set<int>{49, 50, 51, 52}));
}

TEST(KeyFilters, Level2CellsKeepOnlyTheLowercaseRussianLettersAToYa) {
    std::set<int> lowercase;
    // In cp1251 the codes 224 to 255 are the lowercase letters а to я; ё lies outside them at 184,
    // so it is refused.
    for (int code = 224; code <= 255; ++code) lowercase.insert(code);
    EXPECT_EQ(kept(FilterLevel2Cell), lowercase);
    EXPECT_EQ(FilterLevel2Cell(184), 0);  // "ё"
    EXPECT_EQ(FilterLevel2Cell(168), 0);  // "Ё"
    EXPECT_EQ(FilterLevel2Cell(209), 0);  // "С"
    EXPECT_EQ(FilterLevel2Cell('c'), 0);  // Latin
    EXPECT_EQ(FilterLevel2Cell(' '), 0);
    EXPECT_EQ(FilterLevel2Cell('1'), 0);
    EXPECT_EQ(FilterLevel2Cell(8), 0);  // Backspace
}

TEST(KeyFilters, BackspaceIsDiscardedEverywhere) {
    EXPECT_EQ(FilterLevel1Field(8), 0);
    EXPECT_EQ(FilterLevel2Field(8), 0);
    EXPECT_EQ(FilterLevel2Cell(8), 0);
}

// ---- Duplicate rule -------------------------------------------------------------------------------

TEST(RepeatsAnotherCell, EmptiesACellThatRepeatsAnother) {
    // The second argument is the index of the changed cell. The result is true when that cell's
    // text, even a half-typed one, equals another cell's text.
    EXPECT_TRUE(RepeatsAnotherCell({"ди", "ди", "", ""}, 1));
    EXPECT_TRUE(RepeatsAnotherCell({"д", "д", "", ""}, 1));  // unfinished texts too
    EXPECT_TRUE(RepeatsAnotherCell({"ст", "", "", "ст"}, 3));
    EXPECT_TRUE(RepeatsAnotherCell({"ст", "", "", "ст"}, 0));
}

TEST(RepeatsAnotherCell, LeavesEmptyCellsAndDifferentTextsAlone) {
    EXPECT_FALSE(RepeatsAnotherCell({"", "", "", ""}, 0));
    EXPECT_FALSE(RepeatsAnotherCell({"", "", "", "ст"}, 3));
    // Only the changed cell is compared, so a repeat between two other cells does not count.
    EXPECT_FALSE(RepeatsAnotherCell({"", "", "ди", "ди"}, 0));  // the changed cell is empty
    EXPECT_FALSE(RepeatsAnotherCell({"ди", "дтс", "", ""}, 1));
    EXPECT_FALSE(RepeatsAnotherCell({"дтс", "ди", "", ""}, 1));
    // Only whole equality counts: "д" begins the other three texts but repeats none of them.
    EXPECT_FALSE(RepeatsAnotherCell({"д", "ди", "дт", "дтс"}, 0));
}

// ---- Mod1 ---------------------------------------------------------------------------------------

TEST(Mod1, HoldsTheProgramWideValuesWithTheirTypesAllZeroAtStart) {
    // The static_asserts pin the exact types at compile time, so a change of type breaks the build
    // instead of failing a run; they include the display guard's SW and SH.
    static_assert(std::is_same_v<decltype(Mod1::RightAnswerCount), std::int16_t>);
    static_assert(std::is_same_v<decltype(Mod1::Mark), std::int16_t>);
    static_assert(std::is_same_v<decltype(Mod1::Level1Question1Entered), float>);
    static_assert(std::is_same_v<decltype(Mod1::Level1Question2Entered), float>);
    static_assert(std::is_same_v<decltype(Mod1::Level2Question1Entered), float>);
    static_assert(std::is_same_v<decltype(Mod1::Level2Question2Entered), float>);
    static_assert(std::is_same_v<decltype(display::DisplayModeGuard::SW), float>);
    static_assert(std::is_same_v<decltype(display::DisplayModeGuard::SH), float>);

    fakes::RecordingDisplay display;
    const Mod1 mod(display);
    EXPECT_EQ(mod.guard.SW, 0.0f);
    EXPECT_EQ(mod.guard.SH, 0.0f);
    EXPECT_EQ(mod.RightAnswerCount, 0);
    EXPECT_EQ(mod.Mark, 0);
    EXPECT_EQ(mod.Level1Question1Entered, 0.0f);
    EXPECT_EQ(mod.Level1Question2Entered, 0.0f);
    EXPECT_EQ(mod.Level2Question1Entered, 0.0f);
    EXPECT_EQ(mod.Level2Question2Entered, 0.0f);
    // Building a Mod1 must not ask the display for any mode change.
    EXPECT_TRUE(display.changeCalls.empty());
}

} // namespace
} // namespace kontrol

// ---- The on-screen keyboard's keys --------------------------------------------------------------

namespace kontrol {
namespace {

using keys::FieldKind;

// Every character key a field's keyboard offers is one its filter keeps: the keyboard offers what
// the field accepts (the digit keypad alone offers all ten digits, and the filter decides).
TEST(ScreenKeys, LetterKeysAreAllKeptByTheirField) {
    // Pairs each letter field kind with the filter its keys must pass.
    const struct {
        FieldKind kind;
        int (*filter)(int);
    } fields[] = {{FieldKind::Word, FilterLevel2Cell}, {FieldKind::Name, journal::FilterNameKey},
                  {FieldKind::Class, journal::FilterClassKey}};
    for (const auto& field : fields) {
        for (bool capitals : {false, true}) {
            int characters = 0;
            // Only page 0 is checked, in lowercase and in capitals.
            for (const keys::Row& row : keys::rows(field.kind, 0, capitals)) {
                for (const keys::Key& key : row) {
                    if (key.kind != keys::Key::Kind::Character) continue;
                    ++characters;
                    // Each key's first character is converted to its cp1251 code before it is
                    // filtered.
                    const int code = forms::cp1251Code(QString::fromStdString(key.text).at(0).unicode());
                    EXPECT_EQ(field.filter(code), code) << key.text << " of field kind " << int(field.kind);
                }
            }
            // Each layout must offer at least 32 character keys.
            EXPECT_GE(characters, 32);  // the whole alphabet, less what the field refuses
        }
    }
}

TEST(ScreenKeys, EveryKeyboardHasEraseAndMoveOn) {
    for (FieldKind kind : {FieldKind::Digits, FieldKind::Word, FieldKind::Name, FieldKind::Class, FieldKind::Password}) {
        // Every page of every field kind, in lowercase only, must carry a Backspace key and a
        // MoveOn key.
        for (int page = 0; page < keys::pageCount(kind); ++page) {
            bool erase = false, moveOn = false;
            for (const keys::Row& row : keys::rows(kind, page, false))
                for (const keys::Key& key : row) {
                    erase = erase || key.kind == keys::Key::Kind::Backspace;
                    moveOn = moveOn || key.kind == keys::Key::Kind::MoveOn;
                }
            EXPECT_TRUE(erase && moveOn) << "field kind " << int(kind) << " page " << page;
        }
    }
}

struct CapitalCase {
    FieldKind kind;
    // before is the text typed so far; capital says whether the next letter must be a capital.
    const char* before;
    bool capital;
};

// A name starts with a capital, and so does each part after a hyphen or a space, but not a letter
// after an apostrophe or inside a word. The other field kinds do not start with a capital.
const CapitalCase kCapitals[] = {
    {FieldKind::Name, "", true},
    {FieldKind::Name, "Ив", false},
    {FieldKind::Name, "Иванова-", true},
    {FieldKind::Name, "Анна ", true},
    {FieldKind::Name, "Д'", false},
    {FieldKind::Word, "", false},
    {FieldKind::Class, "", false},
    {FieldKind::Password, "", false},
};

class CapitalNextTest : public ::testing::TestWithParam<CapitalCase> {};

TEST_P(CapitalNextTest, FirstLetterOfANameAndOfEachPart) {
    const CapitalCase& c = GetParam();
    EXPECT_EQ(keys::CapitalNext(c.kind, c.before), c.capital) << "after \"" << c.before << '"';
}

INSTANTIATE_TEST_SUITE_P(Names, CapitalNextTest, ::testing::ValuesIn(kCapitals));

// The setting as the file or the registry holds it.
TEST(ScreenKeyboardSetting, ReadsOnOffAndLeavesTheRestToTheComputer) {
    using journal::ParseScreenKeyboard;
    using journal::ScreenKeyboard;
    // A null variant, an empty string or unknown text gives Auto. "on", "true", "yes" and 1 give
    // On, and "off", "no", 0 and "0" give Off, with letter case and surrounding spaces ignored.
    EXPECT_EQ(ParseScreenKeyboard(QVariant()), ScreenKeyboard::Auto);
    EXPECT_EQ(ParseScreenKeyboard(QStringLiteral("on")), ScreenKeyboard::On);
    EXPECT_EQ(ParseScreenKeyboard(QStringLiteral(" True ")), ScreenKeyboard::On);
    EXPECT_EQ(ParseScreenKeyboard(QStringLiteral("yes")), ScreenKeyboard::On);
    EXPECT_EQ(ParseScreenKeyboard(1), ScreenKeyboard::On);
    EXPECT_EQ(ParseScreenKeyboard(QStringLiteral("OFF")), ScreenKeyboard::Off);
    EXPECT_EQ(ParseScreenKeyboard(QStringLiteral("no")), ScreenKeyboard::Off);
    EXPECT_EQ(ParseScreenKeyboard(0), ScreenKeyboard::Off);
    EXPECT_EQ(ParseScreenKeyboard(QStringLiteral("0")), ScreenKeyboard::Off);
    EXPECT_EQ(ParseScreenKeyboard(QStringLiteral("maybe")), ScreenKeyboard::Auto);
    EXPECT_EQ(ParseScreenKeyboard(QString()), ScreenKeyboard::Auto);
}

} // namespace
} // namespace kontrol
