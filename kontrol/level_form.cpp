/*
 * Builds what both level screens share and ties it to the Program. The four digit fields of
 * question 2 set the caller's visited flag on focus and report each change. The results button is
 * scored by score. The level hands over a reader of its eight answers with setAnswers, and both
 * answerChanged and score go through it. Scoring writes the count and mark into the shared Mod1,
 * shows the result, records the run when the journal is on, and disables the form.
 */
#include "kontrol/level_form.h"

#include "journal/record.h"
#include "kontrol/journal_keeper.h"
#include "kontrol/look.h"
#include "kontrol/rezalt.h"
#include "kontrol/screen_keyboard.h"

#include <algorithm>

namespace kontrol {

using forms::Face;

namespace {

// The on-screen keypad of the digit fields: on the right, where neither level shows anything.
constexpr QRect kKeypad(620, 130, 172, 330);

} // namespace

LevelForm::LevelForm(Program& program, int level, const QString& name, const QString& caption,
                     const char* developerLabel)
    : Form(name, caption, 12000, 9000, forms::Placement::Centred), program_(program), level_(level) {
    setBackColor(kPaleBlue);
    new forms::Label(this, developerLabel, 120, 120, 6375, 255, developerCaption(),
                     forms::font(Face::Arial, 9.75, true), kPaleBlue, kNavy, forms::Label::Align::Left);

    // The pupil never sees it: once a level has begun, only its results lead on.
    exit_ = new forms::CommandButton(this, "Vixod", 11520, 120, 375, 375, exitCaption(),
                                     forms::font(Face::ArialNarrow, 8.25));
    exit_->setAccessibleName(exitAccessibleName());
    exit_->hide();
    // Though hidden, the button stays wired to ending the program and takes the last place in the
    // tab order.
    connect(exit_, &QPushButton::clicked, this, [this] { program_.exit(); });
}

forms::Label* LevelForm::label(const char* name, int left, int top, int width, int height, const QString& caption,
                               double points, std::uint32_t colour) {
    return new forms::Label(this, name, left, top, width, height, caption, forms::font(Face::Arial, points),
                            kPaleBlue, colour, forms::Label::Align::Left);
}

std::array<forms::TextBox*, 4> LevelForm::addMeasurementFields(const char* prefix, int top,
                                                               const forms::TextBox::KeyPressHandler& filter,
                                                               float& entered) {
    // The labels of "Ст", "Ди", "Дтс", "Сб", in that order.
    static constexpr std::array<const char*, 4> kLabels = {"Label9", "Label10", "Label12", "Label11"};

    std::array<forms::TextBox*, 4> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Fields sit 1560 apart from 1200, each label 600 to its right: i = 0 gives 1200 and 1800,
        // i = 3 gives 5880 and 6480.
        const int left = 1200 + 1560 * int(i);
        const QString measurement = QString::fromUtf8(journal::kMeasurements[i]);
        auto* field = new forms::TextBox(this, QLatin1String(prefix) + QString::number(i + 1), left, top, 495, 345,
                                         forms::font(Face::Arial, 12), kDarkGrey);
        field->setKeyPressHandler(filter);
        field->setAccessibleName(QStringLiteral("Вопрос 2: цифра для мерки %1").arg(measurement));
        // The flag is captured by reference, so the float passed as `entered` must outlive these
        // fields; focus alone sets it to 1, even with nothing typed.
        connect(field, &forms::TextBox::gotFocus, this, [&entered] { entered = 1.0f; });
        connect(field, &forms::TextBox::change, this, &LevelForm::answerChanged);
        program_.keyboard().attach(field, keys::FieldKind::Digits, kKeypad);
        label(kLabels[i], left + 600, top, 615, 375, measurement, 12, kNavy);
        fields[i] = field;
    }
    return fields;
}

forms::CommandButton* LevelForm::addResultsButton(const char* name) {
    results_ = new forms::CommandButton(this, name, 4080, 8280, 3855, 495,
                                        QStringLiteral("Узнать результаты тестирования ..."),
                                        forms::font(Face::Arial, 9.75));
    results_->setAccessibleName(QStringLiteral("Узнать результаты тестирования"));
    return results_;
}

void LevelForm::setFocusOrder(const std::vector<QWidget*>& controls) {
    QWidget* previous = results_;
    for (QWidget* control : controls) {
        setTabOrder(previous, control);
        previous = control;
    }
    setTabOrder(previous, exit_);
    results_->setFocus();
}

std::array<std::string, 4> LevelForm::texts(const std::array<forms::TextBox*, 4>& fields) {
    std::array<std::string, 4> result;
    for (std::size_t i = 0; i < fields.size(); ++i) result[i] = fields[i]->text().toStdString();
    return result;
}

std::vector<journal::Answer> LevelForm::recorded(const Answers& answers) const {
    const auto cells = journal::cellsOfLevel(level_);
    std::vector<journal::Answer> recorded;
    // Stops at the shorter of the level's cells and the eight answers, pairing them by position.
    for (std::size_t i = 0; i < cells.size() && i < answers.values.size(); ++i)
        recorded.push_back({QLatin1String(cells[i].name), answers.values[i], answers.right[i]});
    return recorded;
}

void LevelForm::answerChanged() {
    // Before setAnswers has given a reader, or with the journal off, a change records nothing.
    if (JournalKeeper* journal = program_.journal(); journal && readAnswers_) journal->answersChanged(recorded(readAnswers_()));
}

void LevelForm::score(const float& question1Entered, const float& question2Entered) {
    forms::MessageBoxes& messages = program_.services().messages;
    // A flag not exactly 1 blocks scoring; a warning appears only for each flag still at 0, and
    // nothing is counted.
    if (question1Entered != 1.0f || question2Entered != 1.0f) {
        if (question1Entered == 0.0f) messages.information(this, QStringLiteral("По вопросу №1 не произведено выбора"));
        if (question2Entered == 0.0f) messages.information(this, QStringLiteral("По вопросу №2 не произведено выбора"));
        return;
    }

    // Read once, so the count, the mark and the journal record all come from the same answers.
    const Answers answers = readAnswers_();
    Mod1& mod = program_.mod();
    mod.Mark = 0;  // the grade table leaves a count outside 0..8 with this mark
    // Counts the true right flags, e.g. six right of eight gives 6, which ComputeMark turns into
    // Mark.
    mod.RightAnswerCount = std::int16_t(std::count(answers.right.begin(), answers.right.end(), true));
    ComputeMark(mod);

    program_.showRezalt().showMark(mod.Mark);
    if (JournalKeeper* journal = program_.journal()) journal->markShown(recorded(answers), mod.RightAnswerCount, mod.Mark);
    // With the form disabled and the button hidden, the run cannot be scored a second time.
    setFormEnabled(false);
    results_->hide();
}

} // namespace kontrol
