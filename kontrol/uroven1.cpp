/*
 * Builds level 1's form on LevelForm: four check boxes for question 1 and four measurement fields
 * for question 2. Focus on a check box marks question 1 as entered in the shared Mod1, and
 * question 2's mark is handed to addMeasurementFields. load clears both marks, and the results
 * button passes both of them to score along with the answers from the function given to
 * setAnswers.
 */
#include "kontrol/uroven1.h"

#include "kontrol/look.h"

#include "journal/questions.h"

namespace kontrol {

using forms::Face;

namespace {

// Question texts are kept as UTF-8 C strings and converted here.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

Uroven1::Uroven1(Program& program)
    : LevelForm(program, 1, QStringLiteral("Uroven1"), QStringLiteral("Form1"), "Label15") {
    Mod1& mod = program_.mod();

    new forms::Label(this, "Label2", 2280, 600, 7335, 375, testTitle(), forms::font(Face::Arial, 14.25, true),
                     kPaleBlue, kDarkRed, forms::Label::Align::Centre);
    const journal::QuestionTexts question1 = journal::questionTexts(1, 1);
    const journal::QuestionTexts question2 = journal::questionTexts(1, 2);
    label("Label3", 600, 1080, 1455, 255, text(question1.heading), 12, kBlue);
    label("Label1", 600, 1680, 8055, 255, text(question1.prompt), 12, kNavy);

    // The boxes stand 1440 apart, starting at 960, so the fourth box is at 960 + 3 × 1440 = 5280.
    // They are named O111 to O114.
    for (std::size_t i = 0; i < question1_.size(); ++i) {
        auto* box = new forms::CheckBox(this, QStringLiteral("O11%1").arg(i + 1), 960 + 1440 * int(i), 2160, 975, 735,
                                        text(journal::kMeasurements[i]), forms::font(Face::Arial, 12), kPaleBlue, kNavy);
        box->setAccessibleName(
            QStringLiteral("Вопрос 1: мерка %1 записывается полностью").arg(text(journal::kMeasurements[i])));
        // Focus sets the shared mark for question 1; ticking a box only reports that an answer
        // changed.
        connect(box, &forms::CheckBox::gotFocus, this, [&mod] { mod.Level1Question1Entered = 1.0f; });
        connect(box, &QCheckBox::toggled, this, &Uroven1::answerChanged);
        question1_[i] = box;
    }
    label("Label14", 960, 3000, 3615, 255, text(question1.hint), 9.75, kNavy);

    label("Label4", 600, 3720, 1455, 255, text(question2.heading), 12, kBlue);
    label("Label5", 600, 4320, 5775, 255, text(question2.prompt), 12, kNavy);
    label("Label6", 960, 4920, 3495, 255, text(question2.options[0]), 12, kNavy);
    label("Label7", 960, 5520, 3975, 255, text(question2.options[1]), 12, kNavy);
    label("Label8", 960, 6120, 6255, 255, text(question2.options[2]), 12, kNavy);
    question2_ = addMeasurementFields("O12", 6840, FilterLevel1Field, mod.Level1Question2Entered);
    label("Label13", 1200, 7440, 4335, 255, text(question2.hint), 9.75, kNavy);

    // The journal scores the four ticks and the four texts. The eight values keep the ticks at 0
    // to 3 and the field texts at 4 to 7.
    setAnswers([this] {
        const std::array<int, 4> ticks = {question1_[0]->value(), question1_[1]->value(), question1_[2]->value(),
                                          question1_[3]->value()};
        Answers answers;
        answers.right = journal::RightAnswersLevel1(ticks, texts(question2_));
        for (std::size_t i = 0; i < 4; ++i) {
            answers.values[i] = QString::number(ticks[i]);
            answers.values[4 + i] = question2_[i]->text();
        }
        return answers;
    });
    auto* results = addResultsButton("Rez1");
    connect(results, &QPushButton::clicked, this,
            [this, &mod] { score(mod.Level1Question1Entered, mod.Level1Question2Entered); });

    setFocusOrder({question1_[0], question1_[1], question1_[2], question1_[3], question2_[0], question2_[1],
                   question2_[2], question2_[3]});
}

// Resets both marks, so a question the pupil never visits counts as not entered.
void Uroven1::load() {
    Mod1& mod = program_.mod();
    mod.Level1Question1Entered = 0.0f;
    mod.Level1Question2Entered = 0.0f;
}

} // namespace kontrol
