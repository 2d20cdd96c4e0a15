// What the test asks and accepts, as the journal program and the guide show it: the texts of the
// right answers are the answer key itself.
#include "journal/questions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace journal {
namespace {

// ---- The answers beside a wrong cell ------------------------------------------------------------------

// What the journal says a cell had to hold is the test's own answer key: those answers score 8.
TEST(RightAnswers, AreTheKeyOfTheTest) {
    std::array<int, 4> ticks{};
    std::array<std::string, 4> fields;
    for (int i = 0; i < 4; ++i) {
        const std::string box = rightAnswerText(1, i);
        ASSERT_TRUE(box == "отметить" || box == "не отмечать") << box;
        ticks[std::size_t(i)] = box == "отметить" ? 1 : 0;
        const std::string field = rightAnswerText(1, 4 + i);
        fields[std::size_t(i)] = field == "пусто" ? "" : field;
    }
    EXPECT_EQ(ScoreLevel1(ticks, fields), 8);

    // Level 2, question 1: any of the names, each in one cell.
    std::string names(rightAnswerText(2, 0));
    const std::string orWord = " или ";
    ASSERT_NE(names.find(orWord), std::string::npos) << names;
    names.replace(names.find(orWord), orWord.size(), ", ");
    std::array<std::string, 4> cells;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rightAnswerText(2, i), rightAnswerText(2, 0)) << i;
        const std::size_t end = names.find(", ");
        cells[std::size_t(i)] = names.substr(0, end);
        names = end == std::string::npos ? "" : names.substr(end + 2);
    }
    EXPECT_EQ(names, "");
    for (int i = 0; i < 4; ++i) fields[std::size_t(i)] = std::string(rightAnswerText(2, 4 + i));
    EXPECT_EQ(ScoreLevel2(cells, fields), 8);
    EXPECT_EQ(rightAnswerText(3, 0), "");
    EXPECT_EQ(rightAnswerText(1, 8), "");
}

} // namespace
} // namespace journal
