/*
 * Finds the answer keys the guide prints by calling the rules themselves with every answer a pupil
 * could give and keeping whatever scores. `typeable` lists the characters a key filter lets
 * through, `onlyRight` picks the one candidate that scores a point above all the others, and
 * `fieldKey` applies that to each of question 2's four fields in turn. The level keys are then
 * checked together against `rightAnswersPossible`. Any answer that is not single and clear throws
 * `UnclearRule`, which stops the guide from being made.
 */
#include "tools/guide/answers.h"

#include "common/cp1251.h"
#include "journal/questions.h"
#include "kontrol/test_rules.h"

#include <QString>
#include <algorithm>
#include <functional>

namespace guide {
namespace {

// The characters a key filter lets into a field, as UTF-8: every printable code page 1251
// character the filter keeps.
std::vector<std::string> typeable(int (*filter)(int)) {
    std::vector<std::string> characters;
    // Codes below 32 are control characters and are never typed; only codes the filter returns
    // unchanged count as typeable.
    for (int code = 32; code < 256; ++code) {
        const char32_t ch = forms::fromCp1251(code);
        // A zero from fromCp1251 means the code page has no character there, so that code is
        // skipped.
        if (ch != 0 && filter(code) == code) characters.push_back(QString::fromUcs4(&ch, 1).toStdString());
    }
    return characters;
}

// The one candidate that scores a point more than all the others; scores every candidate.
std::string onlyRight(const std::vector<std::string>& candidates, const std::function<int(const std::string&)>& score,
                      const std::string& what) {
    std::vector<int> scores;
    for (const std::string& c : candidates) scores.push_back(score(c));
    // Example: scores {0,0,1,0} give low 0 and high 1 with one high, so the third candidate is
    // returned; {0,1,1} (two highs) or {0,2} (a gap of two) throw.
    const auto [low, high] = std::minmax_element(scores.begin(), scores.end());
    if (*high != *low + 1 || std::count(scores.begin(), scores.end(), *high) != 1)
        throw UnclearRule(what + ": no single answer a pupil can type scores a point");
    // `scores` was filled in the order of `candidates`, so the offset of the highest score is the
    // index of the winning candidate.
    return candidates[std::size_t(high - scores.begin())];
}

// The fields of question 2 (a field left empty, or one character the filter keeps): for each of
// the four, the answer that scores, the other three left empty.
std::array<std::string, 4> fieldKey(int (*filter)(int), const std::function<int(const std::array<std::string, 4>&)>& score,
                                    const std::string& level) {
    std::vector<std::string> candidates = typeable(filter);
    // The empty string goes first so that "leave the field empty" competes like any character; if
    // it alone scores, the key holds an empty string.
    candidates.insert(candidates.begin(), std::string());
    std::array<std::string, 4> key;
    for (std::size_t i = 0; i < 4; ++i) {
        // Each field is tried alone with the other three empty, so a field's answer has to score
        // on its own, whatever the others hold.
        key[i] = onlyRight(candidates, [&](const std::string& c) {
            std::array<std::string, 4> fields;
            fields[i] = c;
            return score(fields);
        }, level + ", question 2, field " + std::to_string(i + 1));
    }
    return key;
}

} // namespace

std::vector<SilhouetteAnswer> silhouetteAnswers() {
    std::vector<SilhouetteAnswer> answers;
    for (const zadanie::SilhouetteKind model : zadanie::kSlotOrder) {
        std::vector<zadanie::SilhouetteKind> right;
        for (const zadanie::SilhouetteKind figure : zadanie::kSlotOrder) {
            // A new exercise for every model and figure pair, so no choice from an earlier trial
            // carries over.
            zadanie::SilhouetteExercise exercise;
            exercise.SelectModel(model);
            exercise.PlaceFigure(figure);
            if (exercise.verdict(model) == zadanie::SilhouetteVerdict::Right) right.push_back(figure);
        }
        // Both no right figure and more than one right figure throw.
        if (right.size() != 1)
            throw UnclearRule("zadanie: model " + std::to_string(zadanie::number(model)) + " has " +
                              std::to_string(right.size()) + " right figures");
        answers.push_back({model, right.front()});
    }
    return answers;
}

Level1Key level1Key() {
    Level1Key key;
    const std::array<std::string, 4> noFields;
    for (std::size_t i = 0; i < 4; ++i) {
        // The score with box i ticked is compared to the score with every box clear; a difference
        // of exactly one decides it. Example: clear 2, ticked 3 means tick; clear 3, ticked 2
        // means leave it clear.
        std::array<int, 4> ticks{};
        const int clear = journal::ScoreLevel1(ticks, noFields);
        ticks[i] = 1;
        const int ticked = journal::ScoreLevel1(ticks, noFields);
        if (std::abs(ticked - clear) != 1)
            throw UnclearRule("kontrol level 1, question 1, box " + std::to_string(i + 1) + ": neither state scores");
        key.ticked[i] = ticked > clear;
    }
    const std::array<int, 4> noTicks{};
    // Question 2 is scored with no box ticked, so question 1 cannot add to the field scores.
    key.fields = fieldKey(kontrol::FilterLevel1Field,
                          [&](const std::array<std::string, 4>& fields) { return journal::ScoreLevel1(noTicks, fields); },
                          "kontrol level 1");

    std::array<int, 4> ticks{};
    for (std::size_t i = 0; i < 4; ++i) ticks[i] = key.ticked[i] ? 1 : 0;
    // Keys found one part at a time must also reach full marks when all are given together.
    if (journal::ScoreLevel1(ticks, key.fields) != rightAnswersPossible())
        throw UnclearRule("kontrol level 1: the answers found do not give full marks together");
    return key;
}

Level2Key level2Key() {
    Level2Key key;
    // Every word of up to four letters that a cell takes; a cell scores on its own, so a word is
    // tried in the first cell with the others empty.
    const std::vector<std::string> letters = typeable(kontrol::FilterLevel2Cell);
    const std::array<std::string, 4> noFields;
    const int none = journal::ScoreLevel2({}, noFields);
    // Depth-first: every typeable letter is added to the stem and the word is scored in the first
    // cell; with L letters this tries L + L² + L³ + L⁴ words.
    const std::function<void(const std::string&, int)> tryWords = [&](const std::string& stem, int more) {
        for (const std::string& letter : letters) {
            const std::string word = stem + letter;
            if (journal::ScoreLevel2({word, "", "", ""}, noFields) > none) key.names.push_back(word);
            if (more > 1) tryWords(word, more - 1);
        }
    };
    tryWords(std::string(), 4);
    // Sorting keeps the order of names fixed, so the first four names used for the cells and the
    // screens are the same on every run.
    std::sort(key.names.begin(), key.names.end());
    if (key.names.size() < 4) throw UnclearRule("kontrol level 2, question 1: fewer names than cells");
    // Any name in any cell: the guide says "in any order".
    for (const std::string& name : key.names) {
        for (std::size_t cell = 0; cell < 4; ++cell) {
            std::array<std::string, 4> cells;
            cells[cell] = name;
            if (journal::ScoreLevel2(cells, noFields) != none + 1)
                throw UnclearRule("kontrol level 2, question 1: a name scores in some cells only");
        }
    }
    key.fields = fieldKey(kontrol::FilterLevel2Field,
                          [&](const std::array<std::string, 4>& fields) { return journal::ScoreLevel2({}, fields); },
                          "kontrol level 2");

    // Only the first four sorted names are used to check for full marks.
    const std::array<std::string, 4> cells = {key.names[0], key.names[1], key.names[2], key.names[3]};
    if (journal::ScoreLevel2(cells, key.fields) != rightAnswersPossible())
        throw UnclearRule("kontrol level 2: the answers found do not give full marks together");
    return key;
}

int rightAnswersPossible() { return 8; }

std::vector<MarkBand> markBands() {
    std::vector<MarkBand> bands;
    // Counts run from full marks down, and a count with the same mark as the one before widens
    // that band downwards. Example: if 8 and 7 both give 5, the band becomes {7, 8, 5}. The first
    // band always holds the highest counts.
    for (int count = rightAnswersPossible(); count >= 0; --count) {
        const int mark = journal::MarkFor(std::int16_t(count), 0);
        if (mark < 1 || mark > 5) throw UnclearRule("kontrol: no mark for " + std::to_string(count) + " right answers");
        if (!bands.empty() && bands.back().mark == mark) bands.back().fewest = count;
        else bands.push_back({count, count, mark});
    }
    return bands;
}

std::vector<otdelka::TrimColour> rightTrims(int apron) {
    std::vector<otdelka::TrimColour> right;
    // Each colour is tried on a new exercise. Unlike the silhouettes, more than one colour may be
    // right, and all of them are returned.
    for (const otdelka::TrimColour colour : otdelka::kColourOrder) {
        otdelka::TrimExercise exercise;
        exercise.SelectApron(apron, otdelka::ApronPicture{apron, std::nullopt});
        exercise.ChooseTrim(apron, colour);
        if (exercise.verdict(apron) == otdelka::TrimVerdict::Right) right.push_back(colour);
    }
    if (right.empty()) throw UnclearRule("otdelka: no colour is right for apron " + std::to_string(apron));
    return right;
}

} // namespace guide
