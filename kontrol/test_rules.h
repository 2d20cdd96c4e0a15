#pragma once
// The input rules of the test's screens as plain C++: the key filters of the answer fields and the
// rule that keeps one measurement name out of two cells. What the test asks, its answer key and
// its marks are the journal's (journal/questions.h), which the journal program shares.
//
// Texts are UTF-8 and are always compared as a whole and exactly.
#include <array>
#include <cstddef>
#include <string>

namespace kontrol {

// ---- Key filters --------------------------------------------------------------------------------
// Each takes a typed character as its code page 1251 code and returns the code to insert, or 0 to
// discard it. Each keeps exactly what its cells may hold (journal::keeps).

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
