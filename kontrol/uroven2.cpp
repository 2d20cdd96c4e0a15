/*
 * Builds level 2's form on LevelForm: four free-text cells for question 1 and four measurement
 * fields for question 2. A cell that repeats another is emptied at once, with a message. Focus on
 * a cell marks question 1 as entered in the shared Mod1, and question 2's mark goes to
 * addMeasurementFields. The answer function scores both questions as text, and the results button
 * passes both marks to score.
 */
#include "kontrol/uroven2.h"

#include "kontrol/look.h"
#include "kontrol/screen_keyboard.h"

#include "journal/questions.h"

namespace kontrol {

using forms::Face;

namespace {

// Question texts are kept as UTF-8 C strings and converted here.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

Uroven2::Uroven2(Program& program)
    : LevelForm(program, 2, QStringLiteral("Uroven2"), QStringLiteral("Form2"), "Label16") {
    Mod1& mod = program_.mod();

    new forms::Label(this, "Label2", 2760, 600, 6495, 495, testTitle(), forms::font(Face::Arial, 14.25, true),
                     kPaleBlue, kDarkRed, forms::Label::Align::Centre);
    const journal::QuestionTexts question1 = journal::questionTexts(2, 1);
    const journal::QuestionTexts question2 = journal::questionTexts(2, 2);
    label("Label3", 600, 960, 1815, 375, text(question1.heading), 12, kBlue);
    label("Label1", 600, 1560, 6015, 375, text(question1.prompt), 12, kNavy);

    for (std::size_t i = 0; i < question1_.size(); ++i) {
        // The cells stand 1080 apart, starting at 840, and are named O211 to O214.
        auto* cell = new forms::TextBox(this, QStringLiteral("O21%1").arg(i + 1), 840 + 1080 * int(i), 2160, 855, 345,
                                        forms::font(Face::Arial, 12), kDarkGrey);
        cell->setKeyPressHandler(FilterLevel2Cell);
        cell->setAccessibleName(QStringLiteral("Вопрос 1: мерка, клеточка %1").arg(i + 1));
        connect(cell, &forms::TextBox::gotFocus, this, [&mod] { mod.Level2Question1Entered = 1.0f; });
        // cellChanged is connected before answerChanged, so a repeated name is emptied before this
        // change is reported as an answer.
        connect(cell, &forms::TextBox::change, this, [this, i] { cellChanged(i); });
        connect(cell, &forms::TextBox::change, this, &Uroven2::answerChanged);
        // Each cell takes the on-screen keyboard in its word layout.
        program_.keyboard().attach(cell, keys::FieldKind::Word);
        question1_[i] = cell;
    }
    label("Label14", 960, 2760, 7095, 255, text(question1.hint), 9.75, kNavy);

    label("Label4", 600, 3360, 1815, 375, text(question2.heading), 12, kBlue);
    label("Label5", 600, 3960, 4815, 375, text(question2.prompt), 12, kNavy);
    label("Label6", 960, 4560, 3615, 375, text(question2.options[0]), 12, kNavy);
    label("Label7", 960, 5160, 3975, 375, text(question2.options[1]), 12, kNavy);
    label("Label8", 960, 5760, 6255, 375, text(question2.options[2]), 12, kNavy);
    label("Label15", 960, 6360, 4935, 375, text(question2.options[3]), 12, kNavy);
    question2_ = addMeasurementFields("O22", 7080, FilterLevel2Field, mod.Level2Question2Entered);
    label("Label13", 1200, 7680, 4695, 255, text(question2.hint), 9.75, kNavy);

    setAnswers([this] {
        Answers answers;
        // Both questions are scored from their four texts. The values keep question 1's cells at 0
        // to 3 and question 2's fields at 4 to 7.
        answers.right = journal::RightAnswersLevel2(texts(question1_), texts(question2_));
        for (std::size_t i = 0; i < 4; ++i) {
            answers.values[i] = question1_[i]->text();
            answers.values[4 + i] = question2_[i]->text();
        }
        return answers;
    });
    auto* results = addResultsButton("Rez2");
    connect(results, &QPushButton::clicked, this,
            [this, &mod] { score(mod.Level2Question1Entered, mod.Level2Question2Entered); });

    setFocusOrder({question1_[0], question1_[1], question1_[2], question1_[3], question2_[0], question2_[1],
                   question2_[2], question2_[3]});
}

// Resets both marks, so a question the pupil never visits counts as not entered.
void Uroven2::load() {
    Mod1& mod = program_.mod();
    mod.Level2Question1Entered = 0.0f;
    mod.Level2Question2Entered = 0.0f;
}

void Uroven2::cellChanged(std::size_t cell) {
    // Nothing happens unless this cell's text repeats another cell's.
    if (!RepeatsAnotherCell(texts(question1_), cell)) return;
    // Emptying raises this cell's Change again, which stops at once on the empty text.
    question1_[cell]->setText(QString());
    // The message comes after the cell is emptied, so the pupil sees the cell already cleared.
    program_.services().messages.information(this, QStringLiteral("Данная мерка введена в другой клеточке"));
}

} // namespace kontrol
