#include "kontrol/pass.h"

#include "kontrol/exit_password.h"
#include "kontrol/look.h"
#include "kontrol/screen_keyboard.h"

#include <QGuiApplication>

namespace kontrol {

using forms::Face;

Pass::Pass(Program& program)
    : Form(QStringLiteral("Pass"), QStringLiteral("Form1"), 3960, 1995, forms::Placement::At, 7935, 3495),
      program_(program) {
    setBackColor(kPaleBlue);
    new forms::Label(this, "Label4", 960, 240, 2055, 255, QStringLiteral("Введите пароль"),
                     forms::font(Face::Arial, 12), kPaleBlue, kBlue, forms::Label::Align::Centre);

    // Any character, any length; every one shown as "*".
    password_ = new forms::TextBox(this, "txtPass", 960, 720, 2055, 345, forms::font(Face::Arial, 12), kDarkGrey);
    password_->setPasswordChar(true);
    password_->setAccessibleName(QStringLiteral("Пароль"));

    auto* ok = new forms::CommandButton(this, "cmdOK", 1560, 1320, 855, 375, QStringLiteral("OK"),
                                        forms::font(Face::ArialNarrow, 8.25));
    ok->setAccessibleName(QStringLiteral("Проверить пароль"));
    connect(ok, &QPushButton::clicked, this, [this] { check(); });

    // The on-screen keypad to the left of the window, over the disabled level form; letters along the
    // bottom of the scene.
    program_.keyboard().attach(password_, keys::FieldKind::Password, QRect(-200, -83, 192, 300));

    setTabOrder(password_, ok);
    password_->setFocus();
}

void Pass::check() {
    // The slow hash takes a moment.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool right = password::isExitPassword(password_->text());
    QGuiApplication::restoreOverrideCursor();

    if (right) {
        program_.exit();
        return;
    }
    program_.services().messages.information(this, QStringLiteral("Пароль не верен!"));
}

} // namespace kontrol
