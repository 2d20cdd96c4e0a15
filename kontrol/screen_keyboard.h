#pragma once
// The test's own on-screen keyboard. While the test holds the screen no keyboard of the system can
// come over it, so on a computer with a touch screen (or where the machine's settings turn it on)
// the test brings its own, inside the scene, for the field that has the focus: the keys that field
// takes (keys.h), an erasing key, and a key that goes on as Tab or Enter would there.
//
// Its keys are pressed as real keys: each sends a key press and release to the field, so the
// field's key filter and handlers decide, exactly as for a keyboard's key. It never takes the focus.
// It lies where the field's form leaves room (a keypad in the place the form gives, a board of
// letters along the bottom of the scene) and goes away when the focus leaves the typing fields.
#include "common/text_box.h"
#include "journal/keyboard_setting.h"
#include "kontrol/screen_keys.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <vector>

class QPushButton;

namespace kontrol {

class ScreenKeyboard final : public QWidget {
    Q_OBJECT
public:
    // Made on the stage, hidden.
    explicit ScreenKeyboard(journal::ScreenKeyboard setting);

    // The field takes that kind of keys; a keypad goes into `keypad` (in the coordinates of the
    // field's form), a board of letters along the bottom of the scene.
    void attach(forms::TextBox* field, keys::FieldKind kind, const QRect& keypad = {});

    // Whether it comes up at all: the setting, or else whether the computer has a touch screen.
    bool wanted() const;
    static bool hasTouchScreen();

    // The field it is showing the keys for, or null while it is away.
    forms::TextBox* field() const { return isVisible() ? field_.data() : nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Attached {
        keys::FieldKind kind;
        QRect keypad;
    };
    struct KeyButton {
        QPushButton* button;
        keys::Key key;
    };

    void focusMoved(QWidget* now);
    void showFor(forms::TextBox* field);
    void place();
    // The keys of the page, made anew.
    void build();
    // Captions for capitals or small letters, as the field's text and the shift key say.
    void updateLetters();
    bool capitals() const;
    void press(keys::Key key);

    journal::ScreenKeyboard setting_;
    QHash<forms::TextBox*, Attached> attached_;
    QPointer<forms::TextBox> field_;
    keys::FieldKind kind_ = keys::FieldKind::Digits;
    int page_ = 0;
    bool shiftPressed_ = false;
    bool shownCapitals_ = false;
    bool hiddenByPupil_ = false;
    std::vector<KeyButton> keys_;
};

} // namespace kontrol
