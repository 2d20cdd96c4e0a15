#include "kontrol/uroven2.h"

#include "kontrol/look.h"

namespace kontrol {

using forms::Face;

Uroven2::Uroven2(Program& program)
    : LevelForm(program, 2, QStringLiteral("Uroven2"), QStringLiteral("Form2"), "Label16") {
    Mod1& mod = program_.mod();

    new forms::Label(this, "Label2", 2760, 600, 6495, 495, testTitle(), forms::font(Face::Arial, 14.25, true),
                     kPaleBlue, kDarkRed, forms::Label::Align::Centre);
    label("Label3", 600, 960, 1815, 375, QStringLiteral("Вопрос №1"), 12, kBlue);
    label("Label1", 600, 1560, 6015, 375, QStringLiteral("Запишите мерки для построения основы прямой юбки"), 12,
          kNavy);

    for (std::size_t i = 0; i < question1_.size(); ++i) {
        auto* cell = new forms::TextBox(this, QStringLiteral("O21%1").arg(i + 1), 840 + 1080 * int(i), 2160, 855, 345,
                                        forms::font(Face::Arial, 12), kDarkGrey);
        cell->setKeyPressHandler(FilterLevel2Cell);
        cell->setAccessibleName(QStringLiteral("Вопрос 1: мерка, клеточка %1").arg(i + 1));
        connect(cell, &forms::TextBox::gotFocus, this, [&mod] { mod.Level2Question1Entered = 1.0f; });
        connect(cell, &forms::TextBox::change, this, [this, i] { cellChanged(i); });
        question1_[i] = cell;
    }
    label("Label14", 960, 2760, 7095, 255,
          QStringLiteral("Запишите их в клеточки в любом порядке строчными (маленькими) буквами"), 9.75, kNavy);

    label("Label4", 600, 3360, 1815, 375, QStringLiteral("Вопрос №2"), 12, kBlue);
    label("Label5", 600, 3960, 4815, 375, QStringLiteral("Определите назначение следующих мерок:"), 12, kNavy);
    label("Label6", 960, 4560, 3615, 375, QStringLiteral("1 - для расчета ширины изделия"), 12, kNavy);
    label("Label7", 960, 5160, 3975, 375, QStringLiteral("2 - для определение длины изделия"), 12, kNavy);
    label("Label8", 960, 5760, 6255, 375, QStringLiteral("3 - для расчета длины пояса и расчета ширины вытачек"), 12,
          kNavy);
    label("Label15", 960, 6360, 4935, 375, QStringLiteral("4 - для определения положения линии бедер"), 12, kNavy);
    question2_ = addMeasurementFields("O22", 7080, FilterLevel2Field, mod.Level2Question2Entered);
    label("Label13", 1200, 7680, 4695, 255, QStringLiteral("Введите нужную цифру напротив обозначения мерки"), 9.75,
          kNavy);

    auto* results = addResultsButton("Rez2");
    connect(results, &QPushButton::clicked, this, [this, &mod] {
        score(mod.Level2Question1Entered, mod.Level2Question2Entered, [this] {
            Answers answers;
            answers.right = RightAnswersLevel2(texts(question1_), texts(question2_));
            for (std::size_t i = 0; i < 4; ++i) {
                answers.values[i] = question1_[i]->text();
                answers.values[4 + i] = question2_[i]->text();
            }
            return answers;
        });
    });

    setFocusOrder({question1_[0], question1_[1], question1_[2], question1_[3], question2_[0], question2_[1],
                   question2_[2], question2_[3]});
}

void Uroven2::load() {
    Mod1& mod = program_.mod();
    mod.Level2Question1Entered = 0.0f;
    mod.Level2Question2Entered = 0.0f;
}

void Uroven2::cellChanged(std::size_t cell) {
    if (!RepeatsAnotherCell(texts(question1_), cell)) return;
    // Emptying raises this cell's Change again, which stops at once on the empty text.
    question1_[cell]->setText(QString());
    program_.services().messages.information(this, QStringLiteral("Данная мерка введена в другой клеточке"));
}

} // namespace kontrol
