/*
 * Holds the test's fixed data as constant tables (the cells of each level, the option lists and
 * the answer key) and derives the rest from them. RightAnswersLevel1 and RightAnswersLevel2
 * compare a level's eight answers with the key, in cell order. ScoreLevel1 and ScoreLevel2 count
 * those verdicts, and MarkFor turns the count into a grade. rightAnswerText reads the same key to
 * show the teacher what a cell needed. keeps takes the number of allowed digits from the length of
 * the level's option list.
 */
#include "journal/questions.h"

#include <algorithm>

namespace journal {
namespace {

// ---- The cells ----------------------------------------------------------------------------------

constexpr std::array<Cell, kCellsPerLevel> kLevel1Cells = {{
    {"O111", 1, CellKind::CheckBox, kMeasurements[0]},
    {"O112", 1, CellKind::CheckBox, kMeasurements[1]},
    {"O113", 1, CellKind::CheckBox, kMeasurements[2]},
    {"O114", 1, CellKind::CheckBox, kMeasurements[3]},
    {"O121", 2, CellKind::Digit, kMeasurements[0]},
    {"O122", 2, CellKind::Digit, kMeasurements[1]},
    {"O123", 2, CellKind::Digit, kMeasurements[2]},
    {"O124", 2, CellKind::Digit, kMeasurements[3]},
}};
// The question 1 cells of this level are Word cells whose measurement is "", because any name may
// go in any of them.
constexpr std::array<Cell, kCellsPerLevel> kLevel2Cells = {{
    {"O211", 1, CellKind::Word, ""},
    {"O212", 1, CellKind::Word, ""},
    {"O213", 1, CellKind::Word, ""},
    {"O214", 1, CellKind::Word, ""},
    {"O221", 2, CellKind::Digit, kMeasurements[0]},
    {"O222", 2, CellKind::Digit, kMeasurements[1]},
    {"O223", 2, CellKind::Digit, kMeasurements[2]},
    {"O224", 2, CellKind::Digit, kMeasurements[3]},
}};

// ---- The questions --------------------------------------------------------------------------------

constexpr const char* kLevel1Options[] = {
    "1 - расчета ширины изделия",
    "2 - определение длины изделия",
    "3 - определение длины пояса и расчета ширины вытачек",
};
// Four purposes here against three on level 1; keeps derives the allowed digits from these counts.
constexpr const char* kLevel2Options[] = {
    "1 - для расчета ширины изделия",
    "2 - для определение длины изделия",
    "3 - для расчета длины пояса и расчета ширины вытачек",
    "4 - для определения положения линии бедер",
};
constexpr const char* kDigitHint = "Введите нужную цифру напротив обозначения мерки";

// ---- The key ----------------------------------------------------------------------------------------

// Level 1, question 1, "Ст", "Ди", "Дтс", "Сб": the measurements written down in full are "Ди" and
// "Дтс". Question 2: width of the garment 1, its length 2, waistband and darts 3; "Дтс" serves none
// of them.
constexpr std::array<int, 4> kLevel1Ticks = {0, 1, 1, 0};
// Indexed like kMeasurements; the empty entry means the "Дтс" field is right only when left empty.
constexpr std::array<std::string_view, 4> kLevel1Digits = {"3", "2", "", "1"};
// Level 2, question 1: the names, in any cell and any order. Question 2: "Дтс" places the hip line
// (4) on this level.
constexpr std::array<std::string_view, 4> kLevel2Names = {"ди", "дтс", "сб", "ст"};
constexpr std::array<std::string_view, 4> kLevel2Digits = {"3", "2", "4", "1"};

int countRight(const RightAnswers& right) { return int(std::count(right.begin(), right.end(), true)); }

// An empty key value is shown to the teacher as "пусто" rather than as nothing.
std::string digitText(std::string_view digit) { return digit.empty() ? "пусто" : std::string(digit); }

} // namespace

std::span<const Cell> cellsOfLevel(int level) {
    if (level == 1) return kLevel1Cells;
    if (level == 2) return kLevel2Cells;
    return {};
}

// Any level other than 1 gets the level 2 texts, and any question other than 1 gets question 2's,
// so callers must keep to 1 and 2.
QuestionTexts questionTexts(int level, int question) {
    const bool first = question == 1;
    if (level == 1)
        return first ? QuestionTexts{"Вопрос №1", "Выбери из перечисленных те мерки, которые записываются полностью",
                                     {}, "Выбери правильные варианты ответов"}
                     : QuestionTexts{"Вопрос №2", "Выбери из перечисленных мерки, необходимые для:", kLevel1Options,
                                     kDigitHint};
    return first ? QuestionTexts{"Вопрос №1", "Запишите мерки для построения основы прямой юбки", {},
                                 "Запишите их в клеточки в любом порядке строчными (маленькими) буквами"}
                 : QuestionTexts{"Вопрос №2", "Определите назначение следующих мерок:", kLevel2Options, kDigitHint};
}

// On level 1 the option list has three entries, so a digit is kept only when below '1' + 3, that
// is '1' to '3'; every other level reads level 2's four.
bool keeps(CellKind kind, int level, char32_t ch) {
    switch (kind) {
    case CellKind::CheckBox:
        return false;
    case CellKind::Digit:
        // One digit for each purpose the question lists.
        return ch >= U'1' && ch < U'1' + char32_t(questionTexts(level, 2).options.size());
    case CellKind::Word:
        return ch >= U'\u0430' && ch <= U'\u044F';
    }
    return false;
}

// all_of over no characters is true, which is how an empty value passes for Digit and Word cells.
bool mayHold(CellKind kind, int level, std::u32string_view value) {
    if (kind == CellKind::CheckBox) return value == U"0" || value == U"1";
    return std::all_of(value.begin(), value.end(), [&](char32_t ch) { return keeps(kind, level, ch); });
}

// A tick state other than 0 or 1 matches no key entry and counts as wrong.
RightAnswers RightAnswersLevel1(const std::array<int, 4>& ticks, const std::array<std::string, 4>& fields) {
    RightAnswers right{};
    for (std::size_t i = 0; i < 4; ++i) right[i] = ticks[i] == kLevel1Ticks[i];
    for (std::size_t i = 0; i < 4; ++i) right[4 + i] = fields[i] == kLevel1Digits[i];
    return right;
}

int ScoreLevel1(const std::array<int, 4>& ticks, const std::array<std::string, 4>& fields) {
    return countRight(RightAnswersLevel1(ticks, fields));
}

// A cell is judged alone, so the same name in several cells counts as right in each.
RightAnswers RightAnswersLevel2(const std::array<std::string, 4>& cells, const std::array<std::string, 4>& fields) {
    RightAnswers right{};
    // Each cell against the whole list, not against a place: the names may come in any order.
    for (std::size_t i = 0; i < 4; ++i)
        right[i] = std::find(kLevel2Names.begin(), kLevel2Names.end(), cells[i]) != kLevel2Names.end();
    for (std::size_t i = 0; i < 4; ++i) right[4 + i] = fields[i] == kLevel2Digits[i];
    return right;
}

int ScoreLevel2(const std::array<std::string, 4>& cells, const std::array<std::string, 4>& fields) {
    return countRight(RightAnswersLevel2(cells, fields));
}

std::int16_t MarkFor(std::int16_t rightAnswerCount, std::int16_t currentMark) {
    switch (rightAnswerCount) {
    case 8: return 5;
    case 6:
    case 7: return 4;
    case 4:
    case 5: return 3;
    case 2:
    case 3: return 2;
    case 0:
    case 1: return 1;
    default: return currentMark;
    }
}

std::string rightAnswerText(int level, int cell) {
    if (cell < 0 || cell >= kCellsPerLevel || (level != 1 && level != 2)) return {};
    // cell % 4 picks the measurement, cells 0..3 being question 1 and 4..7 question 2. For
    // example, level 1 cell 6 gives i = 2, the empty key entry, so the text is "пусто".
    const auto i = std::size_t(cell % 4);
    if (level == 1) return cell < 4 ? (kLevel1Ticks[i] ? "отметить" : "не отмечать") : digitText(kLevel1Digits[i]);
    if (cell >= 4) return digitText(kLevel2Digits[i]);
    // Any of the names, in the order of the key: "ди, дтс, сб или ст".
    std::string names;
    for (std::size_t n = 0; n < kLevel2Names.size(); ++n) {
        // The separator before the last name is " или " and before the others ", ": n = 1 and 2
        // add commas, and n = 3 adds " или ".
        if (n > 0) names += n + 1 == kLevel2Names.size() ? " или " : ", ";
        names += kLevel2Names[n];
    }
    return names;
}

} // namespace journal
