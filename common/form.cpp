#include "common/form.h"

#include "common/classic_style.h"
#include "common/units.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace forms {

Form::Form(const QString& name, const QString& caption, int widthTwips, int heightTwips, Placement placement,
           int leftTwips, int topTwips)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      designSize_(twipsSize(widthTwips, heightTwips)),
      placement_(placement),
      position_(twipsPoint(leftTwips, topTwips)) {
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);
    resize(designSize_);

    // The screen can change size under a shown form (the display switch lands asynchronously).
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        connect(screen, &QScreen::geometryChanged, this, [this] {
            if (isVisible()) place();
        });
    }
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
    update();
}

QRect Form::placedGeometry(const QRect& screen) const {
    switch (placement_) {
    case Placement::Maximised: return screen;
    case Placement::Centred: {
        QRect r(QPoint(0, 0), designSize_);
        r.moveCenter(screen.center());
        return r;
    }
    case Placement::At: break;
    }
    return {screen.topLeft() + position_, designSize_};
}

void Form::place() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(QPoint(0, 0), designSize_);
    setGeometry(placedGeometry(area));
}

void Form::showForm() {
    place();
    show();
    raise();
    activateWindow();
}

void Form::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void Form::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (onCloseRequest_) onCloseRequest_();
}

} // namespace forms
