#pragma once
// One run of kontrol as a pupil drives it: the menu created, loaded and shown with fake services,
// then real clicks on the controls and real key presses into whatever has the keyboard focus.
// Mouse events go through the window system, so a disabled form or a hidden control takes none.
#define QTEST_QPA_MOUSE_HANDLING
#include "common/application.h"
#include "fakes.h"
#include "kontrol/glavn.h"
#include "kontrol/pass.h"
#include "kontrol/rezalt.h"
#include "kontrol/uroven1.h"
#include "kontrol/uroven2.h"
#include "typing.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace kontrol_test {

inline const QString kQuestion1Warning = QStringLiteral("По вопросу №1 не произведено выбора");
inline const QString kQuestion2Warning = QStringLiteral("По вопросу №2 не произведено выбора");
inline const QString kDuplicateMessage = QStringLiteral("Данная мерка введена в другой клеточке");
inline const QString kWrongPassword = QStringLiteral("Пароль не верен!");

// A control of a form by its name; the test stops when there is none.
template <typename T = QWidget>
T* control(QWidget* form, const QString& name) {
    T* c = form ? form->findChild<T*>(name) : nullptr;
    if (!c) qFatal("no control %s on %s", qPrintable(name), form ? qPrintable(form->objectName()) : "no form");
    return c;
}

inline void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Typed into the control that has the keyboard focus, as the keyboard does.
inline void type(const QString& text) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) qFatal("nothing has the keyboard focus");
    typing::typeText(focus, text);
}

inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) qFatal("nothing has the keyboard focus");
    QTest::keyClick(focus, key, modifiers);
}

// The form a control lies on (a form is its own).
inline const QWidget* formOf(const QWidget* widget) {
    while (widget && !qobject_cast<const forms::Form*>(widget)) widget = widget->parentWidget();
    return widget;
}

inline QString focusName() {
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* form = formOf(focus);
    return focus && form ? form->objectName() + QLatin1Char('.') + focus->objectName() : QString();
}

struct Run {
    // The pupil's screen before the program starts.
    explicit Run(int screenWidth = 1024, int screenHeight = 768) {
        fakes.screen.width = screenWidth;
        fakes.screen.height = screenHeight;
        glavn = std::make_unique<kontrol::Glavn>(fakes.services());
        glavn->load();
        glavn->showForm();
        if (!QTest::qWaitForWindowActive(glavn.get())) qFatal("the menu did not become active");
    }

    kontrol::Program& program() { return glavn->program(); }

    // The menu's button for that level; the level form once it is active.
    kontrol::LevelForm* startLevel(int level) {
        click(control(glavn.get(), level == 1 ? "Test1" : "Test2"));
        kontrol::LevelForm* form = level == 1 ? static_cast<kontrol::LevelForm*>(program().uroven1())
                                              : static_cast<kontrol::LevelForm*>(program().uroven2());
        if (!form || !QTest::qWaitForWindowActive(form)) qFatal("the level form did not become active");
        return form;
    }

    // Level 1 visited (one click in each question) and scored; the result window once active.
    kontrol::Rezalt* scoreLevel1() {
        kontrol::LevelForm* level = startLevel(1);
        click(control(level, "O112"));
        click(control(level, "O121"));
        click(control(level, "Rez1"));
        kontrol::Rezalt* rezalt = program().rezalt();
        if (!rezalt || !QTest::qWaitForWindowActive(rezalt)) qFatal("the result window did not become active");
        return rezalt;
    }

    // On to the password window; it once active.
    kontrol::Pass* lock() {
        kontrol::Rezalt* rezalt = scoreLevel1();
        click(control(rezalt, "Vixod"));
        kontrol::Pass* pass = program().pass();
        if (!pass || !QTest::qWaitForWindowActive(pass)) qFatal("the password window did not become active");
        return pass;
    }

    fakes::Services fakes;
    std::unique_ptr<kontrol::Glavn> glavn;
};

} // namespace kontrol_test
