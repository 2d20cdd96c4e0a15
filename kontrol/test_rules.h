#pragma once
// The rules of the skirt-construction test as plain C++: the answer keys of both levels, the grade
// table, the key filters of the answer fields, the rule that keeps one measurement name out of two
// cells, and the program-wide values that all forms of the test share.
//
// Texts are UTF-8 and are always compared as a whole and exactly.
#include "common/display_mode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kontrol {

// ---- Module Mod1: the program-wide values ---------------------------------------------------------

struct Mod1 {
    explicit Mod1(display::DisplaySettingsService& display) : guard(display) {}

    // SW and SH, the screen size noted at start-up, live in the guard that switches and restores.
    display::DisplayModeGuard guard;
    std::int16_t RightAnswerCount = 0;
    std::int16_t Mark = 0;
    // 0 or 1: whether a control of that question has had the focus since its level was loaded.
    float Level1Question1Entered = 0.0f;
    float Level1Question2Entered = 0.0f;
    float Level2Question1Entered = 0.0f;
    float Level2Question2Entered = 0.0f;
};

// ---- Scoring ------------------------------------------------------------------------------------

// Whether each of a level's eight answers is right, in the order they are scored: the four answers
// of question 1, then the four of question 2.
using RightAnswers = std::array<bool, 8>;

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
// Reads RightAnswerCount and writes Mark by the grade table.
void ComputeMark(Mod1& mod);

// ---- Key filters --------------------------------------------------------------------------------
// Each takes a typed character as its code page 1251 code and returns the code to insert, or 0 to
// discard it.

// Level 1, question 2: only "1", "2", "3" (49..51).
int FilterLevel1Field(int code);
// Level 2, question 1: only the lowercase Russian letters "а" to "я" (224..255); "ё" (184),
// capitals, Latin letters, digits, the space and Backspace (8) are discarded.
int FilterLevel2Cell(int code);
// Level 2, question 2: only "1" to "4" (49..52).
int FilterLevel2Field(int code);

// ---- The duplicate rule of level 2, question 1 ----------------------------------------------------

// Whether the cell that has just changed must be emptied: its text is not empty and equals the
// text of one of the three other cells.
bool RepeatsAnotherCell(const std::array<std::string, 4>& cells, std::size_t changed);

} // namespace kontrol
