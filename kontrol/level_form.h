#pragma once
// What the two level screens have in common: the look, the row of four digit fields of question 2
// beside the measurement names, the results button with its warnings and scoring, and the exit
// button that exists but is never shown.
#include "common/controls.h"
#include "common/form.h"
#include "common/text_box.h"
#include "journal/questions.h"
#include "journal/record.h"
#include "kontrol/program.h"
#include "kontrol/test_rules.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kontrol {

class LevelForm : public forms::Form {
    Q_OBJECT
public:
    forms::CommandButton* resultsButton() const { return results_; }

protected:
    // developerLabel: the name of the label with the developer's name in the top-left corner.
    LevelForm(Program& program, int level, const QString& name, const QString& caption, const char* developerLabel);

    // The eight answers of the level in the order they are scored: each as the pupil left it ("1"
    // or "0" for a check box) and whether it is right.
    struct Answers {
        std::array<QString, 8> values;
        journal::RightAnswers right{};
    };

    // A left-aligned Arial label on the form's back colour.
    forms::Label* label(const char* name, int left, int top, int width, int height, const QString& caption,
                        double points, std::uint32_t colour);

    // The fields `prefix`1..4 of question 2, each left of the label of its measurement ("Ст", "Ди",
    // "Дтс", "Сб"), at that top. Focus in any of them sets `entered` to 1.
    std::array<forms::TextBox*, 4> addMeasurementFields(const char* prefix, int top,
                                                        const forms::TextBox::KeyPressHandler& filter,
                                                        float& entered);
    forms::CommandButton* addResultsButton(const char* name);

    // Tab order: the results button, then `controls`, then the hidden exit button.
    void setFocusOrder(const std::vector<QWidget*>& controls);

    // How the level's answers are read as they stand, given once by the level; every change of an
    // answer (answerChanged) hands them to the journal, when it is on.
    void setAnswers(std::function<Answers()> read) { readAnswers_ = std::move(read); }
    void answerChanged();

    // The click of the results button: a warning for each question never visited (question 1
    // first), or else the count of right answers, the mark, the result window with the mark (and
    // with the journal on, the record of the run), and this form disabled without its results
    // button.
    void score(const float& question1Entered, const float& question2Entered);

    // The texts of four fields, as the rules take them.
    static std::array<std::string, 4> texts(const std::array<forms::TextBox*, 4>& fields);

    Program& program_;

private:
    std::vector<journal::Answer> recorded(const Answers& answers) const;

    std::function<Answers()> readAnswers_;
    int level_;
    forms::CommandButton* results_ = nullptr;
    forms::CommandButton* exit_ = nullptr;
};

} // namespace kontrol
