#pragma once
// A single-line text box with the events the screens handle: GotFocus, Change (after every change
// of the text, also one made by a handler) and KeyPress, which sees each character as its code
// page 1251 code before it is inserted and discards it when the handler returns 0.
// Entered by Tab or Shift+Tab it keeps its text and puts the caret after it, selecting nothing, so
// the next key adds to the text instead of replacing it; entered by a click, the caret goes where
// the click was.
#include <QLineEdit>
#include <cstdint>
#include <functional>

namespace forms {

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    using KeyPressHandler = std::function<int(int code)>;

    TextBox(QWidget* form, const QString& name, int left, int top, int width, int height, const QFont& font,
            std::uint32_t foreColor);

    // Every way text can enter the box goes through the handler: typing, pasting by keyboard,
    // context menu or middle click, drag and drop, and input methods.
    void setKeyPressHandler(KeyPressHandler handler);
    void setPasswordChar(bool on);

    // Whether the handler keeps this character (true when there is no handler).
    bool keeps(QChar ch) const;

signals:
    void gotFocus();
    void change();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    KeyPressHandler keyPress_;
};

} // namespace forms
