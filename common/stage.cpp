#include "common/stage.h"

#include "common/form.h"
#include "common/stage_keeper.h"
#include "common/window_hints.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <private/qhighdpiscaling_p.h>

namespace forms {

QSize devicePixels(const QScreen& screen) {
    return (QSizeF(screen.geometry().size()) * screen.devicePixelRatio()).toSize();
}

qreal sceneScale(QSize screenPixels) {
    if (screenPixels.isEmpty()) return 1.0;
    return qMin(qreal(screenPixels.width()) / kSceneSize.width(), qreal(screenPixels.height()) / kSceneSize.height());
}

void fitSceneToScreen(QSize screenPixels) {
    if (screenPixels.isEmpty()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return;
        screenPixels = devicePixels(*screen);
    }
    // One factor for the whole program: every window, message boxes included, is drawn at it.
    QHighDpiScaling::setGlobalFactor(sceneScale(screenPixels));
}

Stage& Stage::instance() {
    // Lives until the process ends, like every form on it.
    static Stage* stage = new Stage;
    return *stage;
}

Stage::Stage() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Stage"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The screen can change size under the stage (a display switch lands asynchronously).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::geometryChanged, this, [this] { coverScreen(); });
    coverScreen();
}

QRect Stage::sceneRect() const {
    // Centred; on a screen smaller than the scene it keeps to the top-left corner.
    const QPoint topLeft(qMax(0, (width() - kSceneSize.width()) / 2), qMax(0, (height() - kSceneSize.height()) / 2));
    return {topLeft, kSceneSize};
}

void Stage::coverScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    setGeometry(screen ? screen->geometry() : QRect(QPoint(0, 0), kSceneSize));
}

void Stage::present() {
    if (!isVisible()) {
        coverScreen();
        // The hints go on the native window before it is mapped, where window managers read them.
        window_hints::keepInPlace(this);
        showFullScreen();
        stage_keeper::keepFullScreen(this);
    }
    raise();
    activateWindow();
}

QList<Form*> Stage::shownForms() const {
    QList<Form*> shown;
    for (QObject* child : children()) {  // children are kept in stacking order, back to front
        auto* form = qobject_cast<Form*>(child);
        if (form && form->isVisible()) shown << form;
    }
    return shown;
}

Form* Stage::frontForm() const {
    const QList<Form*> shown = shownForms();
    return shown.isEmpty() ? nullptr : shown.last();
}

void Stage::paintEvent(QPaintEvent*) {
    // The margins take the colour of the form that lies under all others.
    const QList<Form*> shown = shownForms();
    QPainter painter(this);
    painter.fillRect(rect(), shown.isEmpty() ? palette().color(QPalette::Window) : shown.first()->backColor());
}

void Stage::resizeEvent(QResizeEvent*) {
    for (QObject* child : children()) {
        if (auto* form = qobject_cast<Form*>(child)) form->place();
    }
}

void Stage::closeEvent(QCloseEvent* event) {
    // Alt+F4 and the like: the frontmost form decides, as if it had been asked itself.
    event->ignore();
    if (Form* form = frontForm()) form->requestClose();
}

} // namespace forms
