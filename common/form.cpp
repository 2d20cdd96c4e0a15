#include "common/form.h"

#include "common/classic_style.h"
#include "common/stage.h"
#include "common/units.h"

#include <QCloseEvent>
#include <QPainter>

namespace forms {

Form::Form(const QString& name, const QString& caption, int widthTwips, int heightTwips, Placement placement,
           int leftTwips, int topTwips)
    // A sub-window to Qt: Tab and Shift+Tab go round the controls of this form only.
    : QWidget(&Stage::instance(), Qt::SubWindow),
      designSize_(twipsSize(widthTwips, heightTwips)),
      placement_(placement),
      position_(twipsPoint(leftTwips, topTwips)) {
    setObjectName(name);
    setWindowTitle(caption);
    setAutoFillBackground(true);
    resize(designSize_);
    // Hidden until a handler shows it, even while the stage is shown.
    hide();
}

void Form::setBackColor(std::uint32_t bgrValue) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, bgr(bgrValue));
    keepLookWhenDisabled(pal);
    setPalette(pal);
}

QColor Form::backColor() const { return palette().color(QPalette::Window); }

void Form::setPicture(const QPixmap& picture) {
    picture_ = picture;
    shown_.forget();
    update();
}

QRect Form::placedGeometry(const QRect& scene) const {
    switch (placement_) {
    case Placement::Maximised: return scene;
    case Placement::Centred: {
        QRect r(QPoint(0, 0), designSize_);
        r.moveCenter(scene.center());
        return r;
    }
    case Placement::At: break;
    }
    return {scene.topLeft() + position_, designSize_};
}

void Form::place() { setGeometry(placedGeometry(Stage::instance().sceneRect())); }

void Form::showForm() {
    // Order matters: the stage covers the screen before the form takes its place on it and the
    // keyboard in it.
    Stage& stage = Stage::instance();
    // The program's one window takes the caption of the form it starts with.
    if (!stage.isVisible() && stage.windowTitle().isEmpty()) stage.setWindowTitle(windowTitle());
    stage.present();
    place();
    show();
    raise();
    stage.update();  // the margins follow the lowest form
    if (QWidget* start = focusWidget()) start->setFocus(Qt::OtherFocusReason);
    else setFocus(Qt::OtherFocusReason);
}

bool Form::focusNextPrevChild(bool next) {
    // A form with a single control keeps it; Tab never leaves the form for another one.
    QWidget::focusNextPrevChild(next);
    return true;
}

void Form::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    // Drawn larger where the scene is scaled: smoothly, or drawn again at the screen's pixels.
    shown_.paint(painter, QRectF(QPointF(0, 0), picture_.deviceIndependentSize()), picture_, true);
}

void Form::requestClose() {
    if (onCloseRequest_) onCloseRequest_();
}

void Form::closeEvent(QCloseEvent* event) {
    event->ignore();
    requestClose();
}

} // namespace forms
