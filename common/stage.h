#pragma once
// The one window a program shows. It covers the screen (asked of the window system as full
// screen), stays out of the task bar and the pager, and cannot be moved or resized. Every form is
// a child of it, laid out on the 800 x 600 scene centred on the screen; the margins around the
// scene take the back colour of the lowest form shown. With a single window the forms keep their
// order under any window manager, and a click on a disabled form raises nothing.
//
// Where the screen is not 800 x 600 (the switch failed or cannot be made), everything Qt draws is
// scaled uniformly so that the scene fills the screen: text, lines and shapes are drawn at that
// scale, pictures are scaled smoothly, and input is mapped back to the scene.
#include <QWidget>

class QScreen;

namespace forms {

class Form;

inline constexpr QSize kSceneSize{800, 600};

// The size of a screen in device pixels, whatever scale Qt draws it at.
QSize devicePixels(const QScreen& screen);

// The largest uniform scale at which the scene fits a screen of that many device pixels.
qreal sceneScale(QSize screenPixels);

// Sets the scale for a primary screen of that many device pixels (none given: the screen as it is
// now). Call it once, before the first form is shown: Qt takes a new scale only for windows
// created after it.
void fitSceneToScreen(QSize screenPixels = {});

class Stage final : public QWidget {
    Q_OBJECT
public:
    // The program's stage, created on first use (after the application object).
    static Stage& instance();

    // The scene in stage coordinates: 800 x 600, centred.
    QRect sceneRect() const;

    // Shows the stage full screen the first time, then keeps it in front with the keyboard.
    void present();

    // The form that a click at that stage point would reach (the frontmost shown form there).
    Form* frontForm() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Stage();
    void coverScreen();
    QList<Form*> shownForms() const; // back to front
};

} // namespace forms
