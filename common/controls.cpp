/*
 * Builds the screens' controls as Qt widgets on a parent form. Each constructor sets the object
 * name, places the widget at a rectangle given in twips, and applies fonts and colours;
 * &H00BBGGRR& values pass through bgr(), and setRoleColor writes them into every palette group.
 * Buttons and images paint their pictures through a ShownPicture member, which an Image makes
 * forget when it is hidden or given a new picture. Shapes and lines keep their figure in form
 * pixels, subtract their own position when painting, and take no mouse events.
 */
#include "common/controls.h"

#include "common/touch.h"
#include "common/units.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace forms {

// Writing the colour into the Active, Inactive and Disabled groups alike keeps the role the same
// whether the window has focus or the widget is disabled.
void setRoleColor(QWidget* widget, int role, const QColor& color) {
    QPalette pal = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::ColorRole(role), color);
    widget->setPalette(pal);
}

// ---- CommandButton ------------------------------------------------------------------------------

CommandButton::CommandButton(QWidget* form, const QString& name, int left, int top, int width, int height,
                             const QString& caption, const QFont& captionFont)
    : QPushButton(caption, form) {
    setObjectName(name);
    setGeometry(twipsRect(left, top, width, height));
    setFont(captionFont);
    // Neither auto-default nor default, so Enter presses a button only through its own
    // keyPressEvent while it has focus, never as a dialog's default button.
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

// Switches the button to graphical painting for good; an absent back colour leaves faceColor() on
// the palette's Button colour.
void CommandButton::setGraphical(std::optional<std::uint32_t> backColor, const QPixmap& picture) {
    graphical_ = true;
    backColor_ = backColor ? std::optional<QColor>(bgr(*backColor)) : std::nullopt;
    picture_ = picture;
    update();
}

QColor CommandButton::faceColor() const {
    return backColor_ ? *backColor_ : palette().color(QPalette::Button);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    // A focused command button is pressed by Enter as well as Space.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat() &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Return and keypad Enter both count, because the keypad modifier is masked off. Any other
        // modifier, or an auto-repeat, falls through to QPushButton, so holding Enter gives one
        // click.
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CommandButton::paintEvent(QPaintEvent* event) {
    if (!graphical_) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Text and icon are cleared so the style draws only the bevel, filled with faceColor().
    option.text.clear();
    option.icon = QIcon();
    option.palette.setColor(QPalette::Button, faceColor());
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    const int bevel = 2;
    const QRect inside = rect().adjusted(bevel, bevel, -bevel, -bevel);
    if (!picture_.isNull()) {
        // The picture keeps its device-independent size and is centred on the button. It is
        // shifted one pixel right and down while the button is pressed, and clipped to the face
        // inside the 2-pixel bevel, so a picture larger than the face loses its edges.
        QRect target(QPoint(0, 0), picture_.deviceIndependentSize().toSize());
        target.moveCenter(rect().center());
        if (isDown()) target.translate(1, 1);
        painter.save();
        painter.setClipRect(inside);
        shown_.paint(painter, target, picture_, false);
        painter.restore();
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame sits one pixel inside the bevel's inner edge, drawn over the face
        // colour.
        focus.rect = inside.adjusted(1, 1, -1, -1);
        focus.backgroundColor = faceColor();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// ---- Image --------------------------------------------------------------------------------------

Image::Image(QWidget* form, const QString& name, int left, int top, int width, int height, const QPixmap& picture)
    : QWidget(form), picture_(picture) {
    setObjectName(name);
    setGeometry(twipsRect(left, top, width, height));
    setFocusPolicy(Qt::NoFocus);
}

void Image::connectNotify(const QMetaMethod& signal) {
    // A picture the pupil picks acts as a button: taps near a small one count as its own.
    if (signal == QMetaMethod::fromSignal(&Image::clicked)) touch::markTarget(this);
    QWidget::connectNotify(signal);
}

void Image::setPicture(const QPixmap& picture) {
    picture_ = picture;
    shown_.forget();
    update();
}

void Image::setBorderStyle(int style) {
    if (borderStyle_ == style) return;
    borderStyle_ = style;
    update();
}

void Image::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect target = rect();
    // Border style 1 draws a one-pixel black frame and shrinks the picture's rectangle by one
    // pixel on each side; any other value draws no frame.
    if (borderStyle_ == 1) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        target.adjust(1, 1, -1, -1);
    }
    shown_.paint(painter, target, picture_, true);
}

void Image::hideEvent(QHideEvent* event) {
    shown_.forget();
    QWidget::hideEvent(event);
}

void Image::mousePressEvent(QMouseEvent* event) {
    // Only a left press arms the click; a press with any other button disarms it.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void Image::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press on this image and a left release inside its rectangle, so sliding
    // off before the release cancels it.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) emit clicked();
}

// ---- Shape and Line -----------------------------------------------------------------------------

Shape::Shape(QWidget* form, const QString& name, int left, int top, int width, int height, Kind kind,
             int borderWidth, std::uint32_t borderColor)
    : QWidget(form), kind_(kind), borderWidth_(borderWidth), borderColor_(bgr(borderColor)) {
    setObjectName(name);
    setGeometry(twipsRect(left, top, width, height));
    // Clicks pass through to whatever widget lies beneath the shape.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Shape::setFill(std::uint32_t fillColor) {
    fill_ = bgr(fillColor);
    update();
}

QRect Shape::figureRect() const {
    // geometry() is in the form's coordinates, so the result is too. A box of 100 x 60 gives a 60
    // x 60 circle with the same centre; an oval uses the whole box.
    QRect box = geometry();
    if (kind_ == Circle) {
        const int side = qMin(box.width(), box.height());
        QRect circle(0, 0, side, side);
        circle.moveCenter(box.center());
        return circle;
    }
    return box;
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF figure = QRectF(figureRect().translated(-pos()));
    // The outline lies inside the figure's rectangle.
    const qreal half = borderWidth_ / 2.0;
    // Insetting by half the pen width puts the stroke's outer edge on the figure's edge: a border
    // 4 wide is drawn along a path 2 pixels inside.
    const QRectF path = figure.adjusted(half, half, -half, -half);
    painter.setPen(QPen(borderColor_, borderWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(fill_ ? QBrush(*fill_) : Qt::NoBrush);
    if (kind_ == Rectangle) {
        painter.drawRect(path);
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(path);
    }
}

Line::Line(QWidget* form, const QString& name, int x1, int y1, int x2, int y2, int borderWidth,
           std::uint32_t color)
    : QWidget(form), p1_(twipsPoint(x1, y1)), p2_(twipsPoint(x2, y2)), borderWidth_(borderWidth), color_(bgr(color)) {
    setObjectName(name);
    // The box around the two end points grows by the pen width plus one on each side, so round
    // caps and a thick stroke are not cut off; a width of 3 pads by 4.
    const int pad = borderWidth + 1;
    setGeometry(QRect(p1_, p2_).normalized().adjusted(-pad, -pad, pad, pad));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color_, borderWidth_, Qt::SolidLine, Qt::RoundCap));
    // The end points are stored in form pixels; subtracting pos() maps them into the widget.
    painter.drawLine(QPointF(p1_ - pos()), QPointF(p2_ - pos()));
}

// ---- Label --------------------------------------------------------------------------------------

Label::Label(QWidget* form, const QString& name, int left, int top, int width, int height, const QString& caption,
             const QFont& font, std::uint32_t backColor, std::uint32_t foreColor, Align align)
    : QLabel(caption, form) {
    setObjectName(name);
    setGeometry(twipsRect(left, top, width, height));
    setFont(font);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setMargin(0);
    setIndent(0);
    setAlignment(Qt::AlignTop | (align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft));
    setAutoFillBackground(true);
    setBackColor(backColor);
    setForeColor(foreColor);
    fitCaptionToOneLine();
}

void Label::fitCaptionToOneLine() {
    const QString caption = text();
    const int room = contentsRect().width();
    QFont narrowed = font();
    // Only a label with room for a single line, whose caption would wrap onto a clipped second one.
    // The cheap tests first: measuring a caption shapes its text.
    if (caption.isEmpty() || height() >= 2 * QFontMetrics(narrowed).lineSpacing()) return;
    int advance = QFontMetrics(narrowed).horizontalAdvance(caption);
    if (advance <= room) return;
    // The first guess scales the stretch by room over advance. Each later step narrows it by one
    // percent until the caption fits or the stretch reaches 50. With a room of 100 and an advance
    // of 120, the loop starts at 83.
    for (int stretch = qMax(50, 100 * room / advance);; --stretch) {
        narrowed.setStretch(stretch);
        advance = QFontMetrics(narrowed).horizontalAdvance(caption);
        if (advance <= room || stretch == 50) break;
    }
    // At stretch 50 the narrowed font is set even if the caption still does not fit.
    setFont(narrowed);
}

void Label::setBackColor(std::uint32_t bgrValue) { setRoleColor(this, QPalette::Window, bgr(bgrValue)); }
void Label::setForeColor(std::uint32_t bgrValue) { setRoleColor(this, QPalette::WindowText, bgr(bgrValue)); }
QColor Label::backColor() const { return palette().color(QPalette::Window); }
QColor Label::foreColor() const { return palette().color(QPalette::WindowText); }

// ---- CheckBox -----------------------------------------------------------------------------------

CheckBox::CheckBox(QWidget* form, const QString& name, int left, int top, int width, int height,
                   const QString& caption, const QFont& font, std::uint32_t backColor, std::uint32_t foreColor)
    : QCheckBox(caption, form) {
    setObjectName(name);
    setGeometry(twipsRect(left, top, width, height));
    setFont(font);
    setAutoFillBackground(true);
    // A button fills its background from the button colour; the box stands on its back colour.
    setBackgroundRole(QPalette::Window);
    setRoleColor(this, QPalette::Window, bgr(backColor));
    setRoleColor(this, QPalette::WindowText, bgr(foreColor));
    setFocusPolicy(Qt::StrongFocus);
}

// Qt answers only for the indicator and the caption's text; the whole control is the box here.
bool CheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void CheckBox::focusInEvent(QFocusEvent* event) {
    QCheckBox::focusInEvent(event);
    emit gotFocus();
}

} // namespace forms
