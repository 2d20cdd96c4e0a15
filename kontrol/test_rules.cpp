#include "kontrol/test_rules.h"

#include <algorithm>

namespace kontrol {

namespace {

int countRight(const RightAnswers& right) { return int(std::count(right.begin(), right.end(), true)); }

} // namespace

RightAnswers RightAnswersLevel1(const std::array<int, 4>& ticks, const std::array<std::string, 4>& fields) {
    // "Ст", "Ди", "Дтс", "Сб": the measurements written down in full are "Ди" and "Дтс".
    constexpr std::array<int, 4> kTicks = {0, 1, 1, 0};
    // Width of the garment 1, its length 2, waistband and darts 3; "Дтс" serves none of them.
    const std::array<std::string, 4> kFields = {"3", "2", "", "1"};

    RightAnswers right{};
    for (std::size_t i = 0; i < 4; ++i) right[i] = ticks[i] == kTicks[i];
    for (std::size_t i = 0; i < 4; ++i) right[4 + i] = fields[i] == kFields[i];
    return right;
}

int ScoreLevel1(const std::array<int, 4>& ticks, const std::array<std::string, 4>& fields) {
    return countRight(RightAnswersLevel1(ticks, fields));
}

RightAnswers RightAnswersLevel2(const std::array<std::string, 4>& cells, const std::array<std::string, 4>& fields) {
    const std::array<std::string, 4> kNames = {"ди", "дтс", "сб", "ст"};
    // "Дтс" places the hip line (4) on this level.
    const std::array<std::string, 4> kFields = {"3", "2", "4", "1"};

    RightAnswers right{};
    // Each cell against the whole list, not against a place: the names may come in any order.
    for (std::size_t i = 0; i < 4; ++i) right[i] = std::find(kNames.begin(), kNames.end(), cells[i]) != kNames.end();
    for (std::size_t i = 0; i < 4; ++i) right[4 + i] = fields[i] == kFields[i];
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

void ComputeMark(Mod1& mod) { mod.Mark = MarkFor(mod.RightAnswerCount, mod.Mark); }

int FilterLevel1Field(int code) { return code >= 49 && code <= 51 ? code : 0; }

int FilterLevel2Cell(int code) { return code >= 224 && code <= 255 ? code : 0; }

int FilterLevel2Field(int code) { return code >= 49 && code <= 52 ? code : 0; }

bool RepeatsAnotherCell(const std::array<std::string, 4>& cells, std::size_t changed) {
    const std::string& text = cells[changed];
    if (text.empty()) return false;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (i != changed && cells[i] == text) return true;
    return false;
}

} // namespace kontrol
