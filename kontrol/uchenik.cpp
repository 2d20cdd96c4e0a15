#include "kontrol/uchenik.h"

#include "journal/pupil.h"
#include "kontrol/journal_keeper.h"
#include "kontrol/look.h"
#include "kontrol/screen_keyboard.h"

namespace kontrol {

using forms::Face;
using journal::FieldCheck;

namespace {

constexpr int kEnter = 13;

// What the pupil is told of a field that does not pass, or nothing when it does.
QString nameProblem(FieldCheck check, const QString& field, const QString& emptyMessage) {
    switch (check) {
    case FieldCheck::Fine: return {};
    case FieldCheck::Empty: return emptyMessage;
    case FieldCheck::TooLong:
        return QStringLiteral("%1: не больше %2 букв").arg(field).arg(journal::kMaxNameLength);
    case FieldCheck::Malformed:
        return QStringLiteral("%1: только буквы, а между частями - дефис, апостроф или пробел").arg(field);
    }
    return {};
}

} // namespace

Uchenik::Uchenik(Program& program)
    : Form(QStringLiteral("Uchenik"), QStringLiteral("Form5"), 12000, 9000, forms::Placement::Centred),
      program_(program) {
    setBackColor(kPaleBlue);
    const auto label = [this](const char* name, int left, int top, int width, int height, const QString& caption,
                              double points, bool bold, std::uint32_t colour, forms::Label::Align align) {
        return new forms::Label(this, name, left, top, width, height, caption, forms::font(Face::Arial, points, bold),
                                kPaleBlue, colour, align);
    };
    using Align = forms::Label::Align;

    label("Label15", 120, 120, 6375, 255, developerCaption(), 9.75, true, kNavy, Align::Left);
    auto* vixod = new forms::CommandButton(this, "Vixod", 11520, 120, 375, 375, exitCaption(),
                                           forms::font(Face::ArialNarrow, 8.25));
    vixod->setAccessibleName(exitAccessibleName());

    label("Label1", 3000, 1440, 6015, 375, testTitle(), 14.25, true, kDarkRed, Align::Centre);
    levelLabel_ = label("Label2", 4080, 2040, 3735, 375, QString(), 12, false, kBlue, Align::Centre);
    label("Label3", 2400, 2880, 7215, 375, QStringLiteral("Введите свою фамилию, имя и класс"), 12, false, kDarkRed,
          Align::Centre);

    const auto field = [this](const char* name, int top, int width, int maxLength, const QString& accessible) {
        auto* box = new forms::TextBox(this, name, 4200, top, width, 345, forms::font(Face::Arial, 12), kDarkGrey);
        box->setMaxLength(maxLength);
        box->setAccessibleName(accessible);
        return box;
    };
    label("Label4", 2400, 3720, 1695, 375, QStringLiteral("Фамилия"), 12, false, kNavy, Align::Left);
    surname_ = field("Familiya", 3720, 5415, int(journal::kMaxNameLength), QStringLiteral("Фамилия"));
    label("Label5", 2400, 4440, 1695, 375, QStringLiteral("Имя"), 12, false, kNavy, Align::Left);
    name_ = field("Imya", 4440, 5415, int(journal::kMaxNameLength), QStringLiteral("Имя"));
    label("Label6", 2400, 5160, 1695, 375, QStringLiteral("Класс"), 12, false, kNavy, Align::Left);
    class_ = field("Klass", 5160, 855, int(journal::kMaxClassLength), QStringLiteral("Класс"));
    label("Label7", 5280, 5205, 4335, 255, QStringLiteral("номер от 1 до 11 и буква, например 7Б"), 9.75, false,
          kNavy, Align::Left);

    auto* dalee = new forms::CommandButton(this, "Dalee", 4560, 6600, 2895, 495, QStringLiteral("Далее ..."),
                                           forms::font(Face::Arial, 9.75));
    dalee->setAccessibleName(QStringLiteral("Далее, к вопросам теста"));

    // Enter in a name goes on to the next field; in the class, on to the test.
    surname_->setKeyPressHandler([this](int code) {
        if (code != kEnter) return journal::FilterNameKey(code);
        name_->setFocus(Qt::TabFocusReason);
        return 0;
    });
    name_->setKeyPressHandler([this](int code) {
        if (code != kEnter) return journal::FilterNameKey(code);
        class_->setFocus(Qt::TabFocusReason);
        return 0;
    });
    class_->setKeyPressHandler([this](int code) {
        if (code != kEnter) return journal::FilterClassKey(code);
        goOn();
        return 0;
    });
    connect(dalee, &QPushButton::clicked, this, [this] { goOn(); });
    // No level has begun: leaving here is leaving from the menu.
    connect(vixod, &QPushButton::clicked, this, [this] { program_.exit(); });

    ScreenKeyboard& keyboard = program_.keyboard();
    keyboard.attach(surname_, keys::FieldKind::Name);
    keyboard.attach(name_, keys::FieldKind::Name);
    keyboard.attach(class_, keys::FieldKind::Class);

    setTabOrder(surname_, name_);
    setTabOrder(name_, class_);
    setTabOrder(class_, dalee);
    setTabOrder(dalee, vixod);
    surname_->setFocus();
}

void Uchenik::setLevel(int level) {
    level_ = level;
    levelLabel_->setText(QStringLiteral("Уровень %1").arg(level));
}

void Uchenik::goOn() {
    const std::string surname = surname_->text().toStdString();
    const std::string name = name_->text().toStdString();
    const std::string schoolClass = class_->text().toStdString();

    struct Field {
        forms::TextBox* box;
        QString problem;
    };
    const QString classProblem = [&]() -> QString {
        switch (journal::CheckClass(schoolClass)) {
        case FieldCheck::Fine: return {};
        case FieldCheck::Empty: return QStringLiteral("Введите класс");
        case FieldCheck::TooLong:
        case FieldCheck::Malformed:
            return QStringLiteral("Класс: номер от 1 до 11 и, если нужно, буква, например 7Б");
        }
        return {};
    }();
    const Field fields[] = {
        {surname_, nameProblem(journal::CheckName(surname), QStringLiteral("Фамилия"), QStringLiteral("Введите фамилию"))},
        {name_, nameProblem(journal::CheckName(name), QStringLiteral("Имя"), QStringLiteral("Введите имя"))},
        {class_, classProblem},
    };
    for (const Field& field : fields) {
        if (field.problem.isEmpty()) continue;
        program_.services().messages.information(this, field.problem);
        field.box->setFocus(Qt::OtherFocusReason);
        return;
    }

    if (JournalKeeper* journal = program_.journal())
        journal->setPupil(QString::fromStdString(journal::NormalName(surname)),
                          QString::fromStdString(journal::NormalName(name)),
                          QString::fromStdString(journal::NormalClass(schoolClass)));
    if (level_ == 1) program_.showUroven1();
    else program_.showUroven2();
    hide();
}

} // namespace kontrol
