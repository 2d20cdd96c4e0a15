#include "common/text_box.h"

#include "common/controls.h"
#include "common/cp1251.h"
#include "common/units.h"

#include <QKeyEvent>
#include <QValidator>

namespace forms {
namespace {

// Pasted, dropped and composed text reaches the box through its validator: the characters the
// handler would discard are taken out before the text lands.
class KeyPressValidator final : public QValidator {
public:
    explicit KeyPressValidator(TextBox* box) : QValidator(box), box_(box) {}

    State validate(QString& input, int& pos) const override {
        QString kept;
        kept.reserve(input.size());
        int newPos = pos;
        for (int i = 0; i < input.size(); ++i) {
            if (box_->keeps(input.at(i))) {
                kept.append(input.at(i));
            } else if (i < pos) {
                --newPos;
            }
        }
        input = kept;
        pos = newPos;
        return Acceptable;
    }

private:
    TextBox* box_;
};

} // namespace

TextBox::TextBox(QWidget* form, const QString& name, int left, int top, int width, int height, const QFont& font,
                 std::uint32_t foreColor)
    : QLineEdit(form) {
    setObjectName(name);
    setGeometry(twipsRect(left, top, width, height));
    setFont(font);
    setAlignment(Qt::AlignCenter);
    setRoleColor(this, QPalette::Text, bgr(foreColor));
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QLineEdit::textChanged, this, [this] { emit change(); });
}

void TextBox::setKeyPressHandler(KeyPressHandler handler) {
    keyPress_ = std::move(handler);
    setValidator(keyPress_ ? new KeyPressValidator(this) : nullptr);
}

void TextBox::setPasswordChar(bool on) { setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); }

bool TextBox::keeps(QChar ch) const {
    if (!keyPress_) return true;
    const int code = cp1251Code(char32_t(ch.unicode()));
    return code > 0 && keyPress_(code) != 0;
}

void TextBox::focusInEvent(QFocusEvent* event) {
    const auto reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
        // QLineEdit selects everything when tabbed into. Handed a focus event without the Tab
        // reason, it shows the caret as on any other entry, and the caret goes after the text.
        end(false);
        QFocusEvent entered(QEvent::FocusIn, Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&entered);
        event->setAccepted(entered.isAccepted());
    } else {
        QLineEdit::focusInEvent(event);
    }
    emit gotFocus();
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (!keyPress_) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const auto modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool shortcut = (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) &&
                          !(modifiers & Qt::AltModifier);  // Ctrl+Alt is AltGr on some layouts

    // Backspace carries a character code (8, or 127 with Ctrl) and is filtered like any other.
    if (event->key() == Qt::Key_Backspace) {
        if (keyPress_(shortcut ? 127 : 8) == 0) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Keys without a character code (Delete, arrows, Home, End) and shortcuts (Ctrl+V and the
    // like, whose text goes through the validator) are not filtered.
    const QString text = event->text();
    if (event->key() == Qt::Key_Delete || shortcut || text.isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString kept;
    for (const QChar ch : text) {
        const int code = cp1251Code(char32_t(ch.unicode()));
        const int result = code > 0 ? keyPress_(code) : 0;
        if (result != 0) kept.append(QChar(char16_t(fromCp1251(result))));
    }
    event->accept();
    if (kept.isEmpty()) return;
    if (kept == text) {
        QLineEdit::keyPressEvent(event);
    } else {
        insert(kept);
    }
}

} // namespace forms
