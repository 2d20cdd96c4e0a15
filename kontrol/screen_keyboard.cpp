/*
 * Shows an on-screen keyboard, a child of the stage, for whichever attached text box gets the
 * focus. build makes one focusless button per key from keys::rows, place sizes and positions them
 * in a keypad rectangle or the bottom board, and updateLetters rewrites only the captions when the
 * case changes. Each click goes through press, which sends synthetic key events to the field and
 * then refreshes the captions. Event filters on the stage and on each attached field handle
 * resizing and bring back a keyboard the pupil hid.
 */
#include "kontrol/screen_keyboard.h"

#include "common/fonts.h"
#include "common/stage.h"

#include <QApplication>
#include <QEvent>
#include <QInputDevice>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace kontrol {

using keys::FieldKind;
using keys::Key;

namespace {

// Where boards of letters go on the 800 x 600 scene: along the bottom, below everything the name
// form and the first question of level 2 show while the pupil types.
constexpr QRect kBoard(4, 380, 792, 216);
// Both are in scene pixels; place subtracts them from the area before dividing it into key sizes.
constexpr int kGap = 5;     // between keys
constexpr int kMargin = 4;  // around them

// Character and Page keys show their own text; every other kind has a fixed caption.
QString caption(const Key& key) {
    switch (key.kind) {
    case Key::Kind::Character: return QString::fromStdString(key.text);
    case Key::Kind::Space: return QStringLiteral("пробел");
    case Key::Kind::Shift: return QStringLiteral("\u2191");      // ↑
    case Key::Kind::Backspace: return QStringLiteral("Стереть");
    case Key::Kind::Delete: return QStringLiteral("Del");
    case Key::Kind::Left: return QStringLiteral("\u2190");        // ←
    case Key::Kind::Right: return QStringLiteral("\u2192");       // →
    case Key::Kind::MoveOn: return QStringLiteral("Далее");
    case Key::Kind::Page: return QString::fromStdString(key.text);
    case Key::Kind::Hide: return QStringLiteral("\u25BC");        // ▼
    }
    return {};
}

// The name tests and assistive tools find a key by.
QString keyName(const Key& key) {
    switch (key.kind) {
    // Lowercased so a letter keeps one name in either case, e.g. "Й" and "й" are both "Key:й";
    // updateLetters never changes object names.
    case Key::Kind::Character: return QStringLiteral("Key:") + QString::fromStdString(key.text).toLower();
    case Key::Kind::Space: return QStringLiteral("Key:Space");
    case Key::Kind::Shift: return QStringLiteral("Key:Shift");
    case Key::Kind::Backspace: return QStringLiteral("Key:Backspace");
    case Key::Kind::Delete: return QStringLiteral("Key:Delete");
    case Key::Kind::Left: return QStringLiteral("Key:Left");
    case Key::Kind::Right: return QStringLiteral("Key:Right");
    case Key::Kind::MoveOn: return QStringLiteral("Key:MoveOn");
    case Key::Kind::Page: return QStringLiteral("Key:Page");
    case Key::Kind::Hide: return QStringLiteral("Key:Hide");
    }
    return {};
}

QString keyAccessibleName(const Key& key) {
    switch (key.kind) {
    case Key::Kind::Character: return QString::fromStdString(key.text);
    case Key::Kind::Shift: return QStringLiteral("Заглавные буквы");
    case Key::Kind::Delete: return QStringLiteral("Удалить знак справа");
    case Key::Kind::Left: return QStringLiteral("Влево");
    case Key::Kind::Right: return QStringLiteral("Вправо");
    case Key::Kind::Page: return QStringLiteral("Другие клавиши");
    case Key::Kind::Hide: return QStringLiteral("Убрать клавиатуру");
    default: return caption(key);
    }
}

// A key press and release, as a keyboard delivers them to the widget with the focus.
void sendKey(QWidget* target, int qtKey, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    if (!target) return;
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace

ScreenKeyboard::ScreenKeyboard(journal::ScreenKeyboard setting)
    : QWidget(&forms::Stage::instance()), setting_(setting) {
    setObjectName(QStringLiteral("ScreenKeyboard"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    // Every focus change in the application decides whether the keyboard shows, and for which
    // field.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    // The stage's events pass through eventFilter, so the keys are laid out again when the stage
    // is resized.
    parentWidget()->installEventFilter(this);
}

void ScreenKeyboard::attach(forms::TextBox* field, FieldKind kind, const QRect& keypad) {
    // Attaching a field again replaces its kind and keypad rectangle, as QHash::insert overwrites.
    attached_.insert(field, {kind, keypad});
    field->installEventFilter(this);
    connect(field, &QLineEdit::cursorPositionChanged, this, [this, field] {
        // Moving the caret can change whether the next letter is a capital, so the captions follow
        // it, but only for the field being shown.
        if (field == field_) updateLetters();
    });
    // field_ is a QPointer and clears itself; the hash entry has to be removed here.
    connect(field, &QObject::destroyed, this, [this, field] { attached_.remove(field); });
}

bool ScreenKeyboard::hasTouchScreen() {
    const auto devices = QInputDevice::devices();
    return std::any_of(devices.begin(), devices.end(),
                       [](const QInputDevice* d) { return d->type() == QInputDevice::DeviceType::TouchScreen; });
}

bool ScreenKeyboard::wanted() const {
    switch (setting_) {
    case journal::ScreenKeyboard::On: return true;
    case journal::ScreenKeyboard::Off: return false;
    case journal::ScreenKeyboard::Auto: break;
    }
    return hasTouchScreen();
}

void ScreenKeyboard::focusMoved(QWidget* now) {
    auto* box = qobject_cast<forms::TextBox*>(now);
    // Shows only for an attached TextBox while wanted; focus going anywhere else, or to nothing,
    // hides it.
    if (box && attached_.contains(box) && wanted()) {
        // The pupil's Hide holds only for the field it was pressed on; focusing another field
        // brings the keyboard back.
        if (box != field_) hiddenByPupil_ = false;
        if (!hiddenByPupil_) {
            showFor(box);
            return;
        }
    }
    hide();
}

void ScreenKeyboard::showFor(forms::TextBox* field) {
    const Attached& how = attached_.value(field);
    // If the previous field took the same kind of keys, the buttons are reused and the last page
    // stays; otherwise the first page is built anew.
    const bool sameKeys = field_ && attached_.value(field_).kind == how.kind && !keys_.empty();
    field_ = field;
    if (!sameKeys) {
        kind_ = how.kind;
        page_ = 0;
        shiftPressed_ = false;
        build();
    } else {
        shiftPressed_ = false;
        updateLetters();
    }
    place();
    show();
    raise();
    // A form being shown takes the focus before it comes to the front: the keyboard goes over it
    // once it is there.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) raise();
    });
}

void ScreenKeyboard::place() {
    if (!field_) return;
    const Attached& how = attached_.value(field_);
    // The field's parent counts as its form only when both are in the keyboard's window; without a
    // form or a valid rectangle, even a keypad goes to the bottom board.
    const QWidget* form = field_->window() == window() ? field_->parentWidget() : nullptr;
    QRect area;
    if (keys::isKeypad(kind_, page_) && how.keypad.isValid() && form) {
        // Adding the form's position moves the rectangle from the form's coordinates into those of
        // the form's parent.
        area = how.keypad.translated(form->pos());
    } else {
        area = kBoard.translated(forms::Stage::instance().sceneRect().topLeft());
    }
    setGeometry(area);

    // The keys in rows of equal height; each row centred, a key as wide as the widest row allows.
    const std::vector<keys::Row> rows = keys::rows(kind_, page_, shownCapitals_);
    // columns is the largest total span of any row. On the name board every row spans 12, so
    // keyWidth = (792 - 8 - 55) / 12 = 60 and keyHeight = (216 - 8 - 15) / 4 = 48.
    int columns = 1;
    for (const keys::Row& row : rows) {
        int span = 0;
        for (const Key& key : row) span += key.span;
        columns = std::max(columns, span);
    }
    const int count = int(rows.size());
    const int keyWidth = (area.width() - 2 * kMargin - (columns - 1) * kGap) / columns;
    const int keyHeight = (area.height() - 2 * kMargin - (count - 1) * kGap) / std::max(1, count);
    std::size_t next = 0;
    for (int r = 0; r < count; ++r) {
        int span = 0;
        for (const Key& key : rows[std::size_t(r)]) span += key.span;
        const int rowWidth = span * keyWidth + (span - 1) * kGap;
        // Narrower rows are centred: a 12-span row is 12 * 60 + 11 * 5 = 775 wide and starts at
        // (792 - 775) / 2 = 8.
        int x = (area.width() - rowWidth) / 2;
        const int y = kMargin + r * (keyHeight + kGap);
        for (const Key& key : rows[std::size_t(r)]) {
            const int width = key.span * keyWidth + (key.span - 1) * kGap;
            // Buttons are matched to keys by order, because build made them from the same rows
            // with the same shownCapitals_.
            if (next < keys_.size()) keys_[next++].button->setGeometry(x, y, width, keyHeight);
            x += width + kGap;
        }
    }
}

void ScreenKeyboard::build() {
    for (KeyButton& key : keys_) {
        // A key may be the one being pressed: it goes once its click is over.
        key.button->hide();
        key.button->deleteLater();
    }
    keys_.clear();
    // Set before the rows are asked for, so the built captions and updateLetters' comparison
    // agree.
    shownCapitals_ = capitals();
    const QFont letters = forms::font(forms::Face::Arial, 14.25, true);
    const QFont words = forms::font(forms::Face::Arial, 9.75);
    for (const keys::Row& row : keys::rows(kind_, page_, shownCapitals_)) {
        for (const Key& key : row) {
            auto* button = new QPushButton(caption(key), this);
            button->setObjectName(keyName(key));
            button->setAccessibleName(keyAccessibleName(key));
            button->setFocusPolicy(Qt::NoFocus);
            button->setAutoDefault(false);
            button->setFont(key.kind == Key::Kind::Character || key.kind == Key::Kind::Left ||
                                    key.kind == Key::Kind::Right || key.kind == Key::Kind::Shift
                                ? letters
                                : words);
            button->show();
            const std::size_t index = keys_.size();
            // The key is looked up by index at click time, so press receives any caption that
            // updateLetters swapped in.
            connect(button, &QPushButton::clicked, this, [this, index] {
                if (index < keys_.size()) press(keys_[index].key);
            });
            keys_.push_back({button, key});
        }
    }
    place();
}

bool ScreenKeyboard::capitals() const {
    if (!field_) return false;
    const QString before = field_->text().left(field_->cursorPosition());
    // Shift inverts the field's own rule: in a name after "Анна " capitals show, and with shift
    // pressed they turn small. For other fields shift alone decides.
    return keys::CapitalNext(kind_, before.toStdString()) != shiftPressed_;
}

void ScreenKeyboard::updateLetters() {
    // Otherwise keys and captions are replaced in place, in the same order, without rebuilding or
    // moving any button.
    if (keys_.empty() || capitals() == shownCapitals_) return;
    shownCapitals_ = capitals();
    std::size_t next = 0;
    for (const keys::Row& row : keys::rows(kind_, page_, shownCapitals_)) {
        for (const Key& key : row) {
            if (next >= keys_.size()) return;
            keys_[next].key = key;
            keys_[next].button->setText(caption(key));
            keys_[next].button->setAccessibleName(keyAccessibleName(key));
            ++next;
        }
    }
}

void ScreenKeyboard::press(Key key) {
    QWidget* target = field_;
    if (!target) return;
    switch (key.kind) {
    case Key::Kind::Character: {
        const QString text = QString::fromStdString(key.text);
        const QChar ch = text.at(0);
        // The key code is the capital's code point: "й" is sent as the code of "Й" with text "й"
        // and no modifier. Shift lasts for one letter.
        const char16_t upper = text.toUpper().at(0).unicode();
        shiftPressed_ = false;
        sendKey(target, upper, text, ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        break;
    }
    case Key::Kind::Space: sendKey(target, Qt::Key_Space, QStringLiteral(" ")); break;
    case Key::Kind::Backspace: sendKey(target, Qt::Key_Backspace, QString(QChar(8))); break;
    case Key::Kind::Delete: sendKey(target, Qt::Key_Delete, QString(QChar(127))); break;
    case Key::Kind::Left: sendKey(target, Qt::Key_Left, {}); break;
    case Key::Kind::Right: sendKey(target, Qt::Key_Right, {}); break;
    case Key::Kind::MoveOn:
        // The name form goes on by Enter (from the class, on to the test); the other fields by Tab.
        if (kind_ == FieldKind::Name || kind_ == FieldKind::Class) sendKey(target, Qt::Key_Return, QStringLiteral("\r"));
        else sendKey(target, Qt::Key_Tab, QStringLiteral("\t"));
        return;
    case Key::Kind::Shift: shiftPressed_ = !shiftPressed_; break;
    case Key::Kind::Page:
        // Cycles the password's pages 0, 1, 2 and back to 0; build also lays out the new page.
        page_ = (page_ + 1) % keys::pageCount(kind_);
        shiftPressed_ = false;
        build();
        return;
    case Key::Kind::Hide:
        hiddenByPupil_ = true;
        hide();
        return;
    }
    updateLetters();
}

bool ScreenKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize && isVisible()) place();
        return false;
    }
    // Touching the field again brings back a keyboard the pupil put away.
    if (event->type() == QEvent::MouseButtonPress && watched == field_ && hiddenByPupil_) {
        hiddenByPupil_ = false;
        if (wanted()) showFor(field_);
    }
    // Returning false leaves every event to its receiver, so a touch on the field still places its
    // caret.
    return false;
}

void ScreenKeyboard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // WA_OpaquePaintEvent, set in the constructor, leaves the background unpainted, so the whole
    // rectangle is filled here.
    painter.fillRect(rect(), palette().color(QPalette::Button).darker(115));
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace kontrol
