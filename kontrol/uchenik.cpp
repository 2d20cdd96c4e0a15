/*
 * Builds the pupil's name form and carries what is typed through to the journal. The constructor
 * lays out three fields and wires their keys, edits and focus into a per-field count in typed_. It
 * also asks the journal's class lists to call showChoices once they are read. Typing feeds
 * typeAhead and showChoices, which both draw on candidates over lists(). A click in the list
 * reaches choose, which fills the fields from shown_, whose entries match the list's rows one for
 * one. goOn checks the fields, respells a listed pupil, hands the pupil to the journal and opens
 * the level form chosen by setLevel.
 */
#include "kontrol/uchenik.h"

#include "journal/pupil.h"
#include "kontrol/journal_keeper.h"
#include "kontrol/look.h"
#include "kontrol/screen_keyboard.h"

#include "common/units.h"

#include <QEvent>
#include <QListWidget>

#include <algorithm>

namespace kontrol {

using forms::Face;
using journal::FieldCheck;

namespace {

// The key code the field handlers treat as Enter; any other code goes to the journal's key filter,
// and the filter's result is returned to the box.
constexpr int kEnter = 13;

// What the pupil is told of a field that does not pass, or nothing when it does.
QString nameProblem(FieldCheck check, const QString& field, const QString& emptyMessage) {
    // Each FieldCheck case gives one text. Fine gives an empty string, which goOn reads as no
    // problem, and the return after the switch gives the same.
    switch (check) {
    case FieldCheck::Fine: return {};
    case FieldCheck::Empty: return emptyMessage;
    case FieldCheck::TooLong:
        // The two placeholders are filled in order: first the field's name, then
        // journal::kMaxNameLength as the limit.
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
    // Every label of the form shares the pale blue back colour; only the name, place, caption,
    // size, weight, colour and alignment vary.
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

    // The title and level labels are kept because placeChoices hides them when the list moves up
    // over their place.
    titleLabel_ = label("Label1", 3000, 1440, 6015, 375, testTitle(), 14.25, true, kDarkRed, Align::Centre);
    // Starts empty; setLevel writes the level into it.
    levelLabel_ = label("Label2", 4080, 2040, 3735, 375, QString(), 12, false, kBlue, Align::Centre);
    label("Label3", 2400, 2880, 7215, 375, QStringLiteral("Введите свою фамилию, имя и класс"), 12, false, kDarkRed,
          Align::Centre);

    // Every field sits at left 4200 with height 345, and its length cap comes from the journal's
    // own limits for names and classes.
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
        // Keys other than Enter go through the journal's name filter. Enter moves the focus to the
        // next field and returns 0 in place of the key.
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
        // Enter in the class field runs the same checks as a click on Dalee.
        goOn();
        return 0;
    });
    connect(dalee, &QPushButton::clicked, this, [this] { goOn(); });
    // No level has begun: leaving here is leaving from the menu.
    connect(vixod, &QPushButton::clicked, this, [this] { program_.exit(); });

    // The class lists: hidden until there are any. The list takes no focus, so Tab goes round the
    // fields and buttons as without it.
    choicesLabel_ = label("Label8", 2400, 7320, 1695, 375, QStringLiteral("Список"), 12, false, kNavy, Align::Left);
    // A plain list widget, not a forms control, so its place, font and focus are set here by hand.
    choices_ = new QListWidget(this);
    choices_->setObjectName(QStringLiteral("Spisok"));
    choices_->setGeometry(forms::twipsRect(4200, 7320, 5415, 1455));
    choices_->setFont(forms::font(Face::Arial, 12));
    choices_->setFocusPolicy(Qt::NoFocus);
    choices_->setAccessibleName(QStringLiteral("Список класса: нажмите на свою фамилию"));
    // A clicked row is turned back into its row number in choose, which looks the pupil up in
    // shown_.
    connect(choices_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(item); });
    // Each field's typed_ count starts at zero and changes in three ways: the pupil's edit records
    // the new length, gaining focus takes the whole text, and any change clamps the count to the
    // text's length.
    for (forms::TextBox* box : {surname_, name_, class_}) {
        typed_[box] = 0;
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString& text) {
            const qsizetype before = typed_[box];
            typed_[box] = text.size();
            // textEdited comes only from the pupil's own edits, so the setText in typeAhead leaves
            // the count at the typed length. An offer is tried only when the text grew and the
            // caret is at its end. For example, typing a fourth letter gives before 3 and size 4,
            // so typeAhead runs; a deletion or a letter typed mid-text offers nothing.
            if (text.size() > before && box->cursorPosition() == text.size()) typeAhead(box, text);
        });
        // Come back to a field, its whole text is the pupil's: deleting from it offers nothing.
        connect(box, &forms::TextBox::gotFocus, this, [this, box] { typed_[box] = box->text().size(); });
        connect(box, &forms::TextBox::change, this, [this, box] {
            typed_[box] = std::min(typed_[box], box->text().size());  // a text cleared or replaced
            // Every change, typed or set, rebuilds the list of choices.
            showChoices();
        });
    }
    // Hidden while the lists are being read, shown once they are (a share may be slow).
    showChoices();
    // Without a journal no callback is registered and lists() stays empty, so the list and its
    // label stay hidden.
    if (JournalKeeper* journal = program_.journal()) journal->classLists().whenReady([this] { showChoices(); });
    ScreenKeyboard& keyboard = program_.keyboard();
    keyboard.attach(surname_, keys::FieldKind::Name);
    keyboard.attach(name_, keys::FieldKind::Name);
    keyboard.attach(class_, keys::FieldKind::Class);
    // Watching the keyboard's events lets eventFilter move the list whenever the keyboard is shown
    // or hidden.
    keyboard.installEventFilter(this);

    setTabOrder(surname_, name_);
    setTabOrder(name_, class_);
    setTabOrder(class_, dalee);
    setTabOrder(dalee, vixod);
    surname_->setFocus();
}

// Stores the level that goOn branches on and writes it into the level label; for example, 2 shows
// Уровень 2.
void Uchenik::setLevel(int level) {
    level_ = level;
    levelLabel_->setText(QStringLiteral("Уровень %1").arg(level));
}

void Uchenik::goOn() {
    // The journal's checks and normalising work on std::string, so each field is converted once
    // here.
    const std::string surname = surname_->text().toStdString();
    const std::string name = name_->text().toStdString();
    const std::string schoolClass = class_->text().toStdString();

    struct Field {
        forms::TextBox* box;
        QString problem;
    };
    // The class check gives one message for both too long and malformed, whereas names tell those
    // two cases apart through nameProblem.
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
    // The array's order is the order of checking: surname, then name, then class.
    const Field fields[] = {
        {surname_, nameProblem(journal::CheckName(surname), QStringLiteral("Фамилия"), QStringLiteral("Введите фамилию"))},
        {name_, nameProblem(journal::CheckName(name), QStringLiteral("Имя"), QStringLiteral("Введите имя"))},
        {class_, classProblem},
    };
    // Only the first field with a problem is reported and focused. The form stays open, and
    // nothing reaches the journal.
    for (const Field& field : fields) {
        if (field.problem.isEmpty()) continue;
        program_.services().messages.information(this, field.problem);
        field.box->setFocus(Qt::OtherFocusReason);
        return;
    }

    // The journal normalises the names and the class before the lookup, and the normalised class
    // is the key into lists().
    QString pupilSurname = QString::fromStdString(journal::NormalName(surname));
    QString pupilName = QString::fromStdString(journal::NormalName(name));
    const QString pupilClass = QString::fromStdString(journal::NormalClass(schoolClass));
    // On the list of the class: as the list spells it.
    if (const auto list = lists().find(pupilClass); list != lists().end()) {
        // When the class has a list but the pupil is not on it, the normalised spelling stands.
        if (const journal::ListedPupil* listed = list->second.find(pupilSurname, pupilName)) {
            pupilSurname = listed->surname;
            pupilName = listed->name;
        }
    }
    // Without a journal nothing is recorded, but the level form still opens.
    if (JournalKeeper* journal = program_.journal()) journal->setPupil(pupilSurname, pupilName, pupilClass);
    // Any level other than 1 opens level 2's form.
    if (level_ == 1) program_.showUroven1();
    else program_.showUroven2();
    hide();
}

// ---- The class lists ------------------------------------------------------------------------------

const journal::ClassLists& Uchenik::lists() const {
    // This function-local empty set is returned when there is no journal, so the reference stays
    // valid and every caller sees no lists.
    static const journal::ClassLists none;
    JournalKeeper* journal = program_.journal();
    return journal ? journal->classLists().lists() : none;
}

// The pupils of the list of the class typed, or of every list when that class has none; with
// surname (and name) beginning as typed when asked.
std::vector<const journal::ListedPupil*> Uchenik::candidates(bool bySurname, bool byName) const {
    std::vector<const journal::ListedPupil*> out;
    // The class is normalised the same way as in goOn, so the list found here is the one goOn
    // would respell against.
    const auto ofClass = lists().find(QString::fromStdString(journal::NormalClass(class_->text().toStdString())));
    const QString surname = journal::foldName(surname_->text());
    const QString name = journal::foldName(name_->text());
    const auto take = [&](const journal::ClassList& list) {
        for (const journal::ListedPupil& pupil : list.pupils()) {
            // Both sides of each prefix test go through journal::foldName; a filter that is
            // switched off lets every pupil pass.
            if (bySurname && !journal::foldName(pupil.surname).startsWith(surname)) continue;
            if (byName && !journal::foldName(pupil.name).startsWith(name)) continue;
            // Keeps the addresses of the lists' own pupils, not copies of them.
            out.push_back(&pupil);
        }
    };
    // A listed class keeps its list's own order. Otherwise all lists are merged and sorted by
    // folded surname, then by folded name. The sort is stable, so pupils that compare equal keep
    // the order of the lists.
    if (ofClass != lists().end()) {
        take(ofClass->second);
    } else {
        for (const auto& [schoolClass, list] : lists()) take(list);
        std::stable_sort(out.begin(), out.end(), [](const journal::ListedPupil* a, const journal::ListedPupil* b) {
            const int bySurname = journal::foldName(a->surname).compare(journal::foldName(b->surname));
            return bySurname != 0 ? bySurname < 0 : journal::foldName(a->name) < journal::foldName(b->name);
        });
    }
    return out;
}

// The rest of the first name of the lists that begins as typed, selected after the caret.
void Uchenik::typeAhead(forms::TextBox* box, const QString& typed) {
    // With no lists read there is nothing to offer.
    if (lists().empty()) return;
    QStringList offers;
    const auto offer = [&](const QString& text) {
        if (!offers.contains(text)) offers.append(text);
    };
    // The surname takes every surname from the class typed, or from all classes. The name takes
    // only names whose folded surname equals the folded surname typed. The class takes each class
    // whose list has that surname and name. The offer helper drops duplicates.
    if (box == surname_) {
        for (const journal::ListedPupil* pupil : candidates(false, false)) offer(pupil->surname);
    } else if (box == name_) {
        const QString surname = journal::foldName(surname_->text());
        for (const journal::ListedPupil* pupil : candidates(false, false))
            if (journal::foldName(pupil->surname) == surname) offer(pupil->name);
    } else {
        for (const auto& [schoolClass, list] : lists())
            if (list.find(surname_->text(), name_->text())) offer(schoolClass);
    }
    // journal::completion chooses from the offers for the typed text; an empty result means
    // nothing is completed.
    const QString offered = journal::completion(offers, typed);
    if (offered.isEmpty()) return;
    // The field gets the whole offer, and the part not typed is selected. For example, 3 letters
    // typed and a 6-letter offer select 3 letters from position 3, so the next keystroke replaces
    // them.
    box->setText(offered);
    box->setSelection(int(typed.size()), int(offered.size() - typed.size()));
}

// Only Show and Hide from the on-screen keyboard matter here; every event still goes on to Form's
// filter, and its answer is returned.
bool Uchenik::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &program_.keyboard() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        placeChoices();
    return forms::Form::eventFilter(watched, event);
}

void Uchenik::placeChoices() {
    const forms::TextBox* typing = program_.keyboard().field();
    // The list moves up only while the keyboard types into one of this form's fields and there are
    // lists to show. In that case it goes to top 1320 and the title and level labels are hidden;
    // otherwise it takes top 7320, its place in the constructor.
    const bool above = typing && isAncestorOf(typing) && !lists().empty();
    const int top = above ? 1320 : 7320;
    choicesLabel_->setGeometry(forms::twipsRect(2400, top, 1695, 375));
    choices_->setGeometry(forms::twipsRect(4200, top, 5415, 1455));
    titleLabel_->setVisible(!above);
    levelLabel_->setVisible(!above);
}

void Uchenik::showChoices() {
    const bool any = !lists().empty();
    choicesLabel_->setVisible(any);
    choices_->setVisible(any);
    // Placing the list before refilling keeps the title and level labels in step with whether the
    // list is shown.
    placeChoices();
    choices_->clear();
    // shown_ is cleared together with the widget, so row i always refers to shown_[i].
    shown_.clear();
    if (!any) return;
    // Both prefix filters are on, so only pupils matching the surname and name typed so far are
    // listed.
    shown_ = candidates(true, true);
    // The pupils of every class, each with his class, until a class with a list is typed.
    const bool ofClassTyped =
        lists().count(QString::fromStdString(journal::NormalClass(class_->text().toStdString()))) > 0;
    for (const journal::ListedPupil* pupil : shown_) {
        QString text = pupil->surname + u' ' + pupil->name;
        // The class is added to a row only when the class typed has no list, since rows may then
        // come from several classes.
        if (!ofClassTyped) text += QStringLiteral(", ") + pupil->schoolClass;
        choices_->addItem(text);
    }
}

// The pupil picked from the list: all three fields as the list has them, the caret in the class,
// where Enter goes on.
void Uchenik::choose(QListWidgetItem* item) {
    const int row = choices_->row(item);
    // A row outside shown_ is ignored.
    if (row < 0 || std::size_t(row) >= shown_.size()) return;
    // The pupil is copied out first because each setText raises the fields' change, whose
    // showChoices clears and refills shown_.
    const journal::ListedPupil pupil = *shown_[std::size_t(row)];
    surname_->setText(pupil.surname);
    name_->setText(pupil.name);
    class_->setText(pupil.schoolClass);
    class_->setFocus(Qt::OtherFocusReason);
    // Moves the caret to the end of the class with no selection, so Enter goes on at once.
    class_->end(false);
}

} // namespace kontrol
