#pragma once
// What the skirt-construction test asks and accepts, written once for kontrol, which asks it, and
// for the journal program and the teacher's guide, which show it: the cells of each level, the
// texts of its questions, the answer key with the scoring and the grade table, and the characters
// each cell may hold.
//
// Plain C++. Texts are UTF-8 and are always compared as a whole and exactly.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace journal {

inline constexpr int kLevels = 2;
inline constexpr int kCellsPerLevel = 8;

// The four body measurements, in the order every question lists them.
inline constexpr std::array<const char*, 4> kMeasurements = {"Ст", "Ди", "Дтс", "Сб"};

// ---- The answer cells of each level, in the order they are scored ----------------------------

enum class CellKind {
    CheckBox,  // its value is "1" ticked or "0" clear
    Digit,     // a field for the digit of a measurement's purpose
    Word,      // a cell for a measurement's name, in lowercase letters
};

struct Cell {
    const char* name;         // the control's name, e.g. "O111"
    int question;             // 1 or 2
    CellKind kind;
    const char* measurement;  // the measurement the cell stands beside ("Ст"), or "" for none
};

// The eight cells of level 1 or 2; empty for any other level.
std::span<const Cell> cellsOfLevel(int level);

// ---- The questions as the level forms show them -----------------------------------------------

struct QuestionTexts {
    const char* heading;                   // "Вопрос №1"
    const char* prompt;                    // the question
    std::span<const char* const> options;  // the numbered purposes a digit stands for, if any
    const char* hint;                      // the small line under the cells
};
// level 1 or 2, question 1 or 2.
QuestionTexts questionTexts(int level, int question);

// ---- What each cell may hold --------------------------------------------------------------------

// Whether a cell's field keeps the character when it is typed: a check box takes no typing; a digit
// field of level 1 keeps "1" to "3", of level 2 "1" to "4" (one per purpose listed); a word cell
// keeps the lowercase Russian letters "а" to "я" ("ё" not among them).
bool keeps(CellKind kind, int level, char32_t ch);
// Whether a value is one that the cell could have been left holding: "0" or "1" for a check box,
// otherwise text made only of the characters its field keeps (empty included).
bool mayHold(CellKind kind, int level, std::u32string_view value);

// ---- The answer key and scoring -------------------------------------------------------------------

// Whether each of a level's eight answers is right, in the order they are scored: the four answers
// of question 1, then the four of question 2.
using RightAnswers = std::array<bool, kCellsPerLevel>;

// Level 1: the tick states (0 clear, 1 ticked) of the check boxes "Ст", "Ди", "Дтс", "Сб" and the
// texts of the fields beside "Ст", "Ди", "Дтс", "Сб". Right: "Ди" and "Дтс" ticked, "Ст" and "Сб"
// clear; "3", "2", empty, "1".
RightAnswers RightAnswersLevel1(const std::array<int, 4>& ticks, const std::array<std::string, 4>& fields);
// The number of right answers of level 1, 0 to 8.
int ScoreLevel1(const std::array<int, 4>& ticks, const std::array<std::string, 4>& fields);

// Level 2: the four cells of question 1 (each right when it holds one of "ди", "дтс", "сб", "ст")
// and the fields beside "Ст", "Ди", "Дтс", "Сб" (right: "3", "2", "4", "1").
RightAnswers RightAnswersLevel2(const std::array<std::string, 4>& cells, const std::array<std::string, 4>& fields);
// The number of right answers of level 2, 0 to 8.
int ScoreLevel2(const std::array<std::string, 4>& cells, const std::array<std::string, 4>& fields);

// The grade table: 8 -> 5, 6..7 -> 4, 4..5 -> 3, 2..3 -> 2, 0..1 -> 1; any other count leaves the
// mark as it is.
std::int16_t MarkFor(std::int16_t rightAnswerCount, std::int16_t currentMark);

// What a cell had to hold to count, for the teacher beside a wrong answer, made from the key:
// "отметить", "не отмечать", "3", "пусто", "ди, дтс, сб или ст". level 1 or 2, cell 0..7 in the
// level's order; empty for any other.
std::string rightAnswerText(int level, int cell);

} // namespace journal
