#pragma once
// The controls of the screens, each placed in twips on its form and named after the screen's
// control so tests and assistive tools find it by objectName.
#include "common/fonts.h"
#include "common/picture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <optional>

namespace forms {

// A command button. Standard style shows its caption in the system button colours; graphical
// style paints its back colour with its picture centred on the face. Enter or Space presses the
// focused button, like a click.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(QWidget* form, const QString& name, int left, int top, int width, int height,
                  const QString& caption = {}, const QFont& captionFont = {});

    // Style 1: paints backColor (&H00BBGGRR&, or the button face when absent) and the picture.
    void setGraphical(std::optional<std::uint32_t> backColor, const QPixmap& picture = {});
    bool isGraphical() const { return graphical_; }
    QColor faceColor() const;
    const QPixmap& picture() const { return picture_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool graphical_ = false;
    std::optional<QColor> backColor_;
    QPixmap picture_;
    ShownPicture shown_;
};

// A picture stretched to the control's rectangle. BorderStyle 1 draws the thin frame by which the
// exercises mark the picked picture; the handlers set it and read it back.
class Image : public QWidget {
    Q_OBJECT
public:
    Image(QWidget* form, const QString& name, int left, int top, int width, int height,
          const QPixmap& picture = {});

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    void setBorderStyle(int style);
    int borderStyle() const { return borderStyle_; }

signals:
    void clicked();

protected:
    void connectNotify(const QMetaMethod& signal) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    ShownPicture shown_;  // what a hidden image does not keep
    int borderStyle_ = 0;
    bool pressed_ = false;
};

// Shapes and lines are drawn in front of what lies under them but take no clicks: a click on a
// figure reaches the picture beneath it.
class Shape : public QWidget {
    Q_OBJECT
public:
    enum Kind { Rectangle = 0, Oval = 2, Circle = 3 };
    Shape(QWidget* form, const QString& name, int left, int top, int width, int height, Kind kind,
          int borderWidth, std::uint32_t borderColor);

    void setFill(std::uint32_t fillColor); // FillStyle 0: solid
    Kind kind() const { return kind_; }
    int borderWidth() const { return borderWidth_; }
    QColor borderColor() const { return borderColor_; }
    std::optional<QColor> fillColor() const { return fill_; }
    // The figure's own rectangle in form pixels (for a circle the largest one centred in the box).
    QRect figureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    int borderWidth_;
    QColor borderColor_;
    std::optional<QColor> fill_;
};

class Line : public QWidget {
    Q_OBJECT
public:
    // End points in form twips.
    Line(QWidget* form, const QString& name, int x1, int y1, int x2, int y2, int borderWidth,
         std::uint32_t color);

    QPoint p1() const { return p1_; } // form pixels
    QPoint p2() const { return p2_; }
    int borderWidth() const { return borderWidth_; }
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint p1_;
    QPoint p2_;
    int borderWidth_;
    QColor color_;
};

// An opaque label; its text wraps at word boundaries within its rectangle.
class Label : public QLabel {
    Q_OBJECT
public:
    enum class Align { Left, Centre };
    Label(QWidget* form, const QString& name, int left, int top, int width, int height, const QString& caption,
          const QFont& font, std::uint32_t backColor, std::uint32_t foreColor, Align align);

    void setBackColor(std::uint32_t bgrValue);
    void setForeColor(std::uint32_t bgrValue);
    QColor backColor() const;
    QColor foreColor() const;

private:
    // The substitute fonts run a little wider than the ones the screens were laid out with: a
    // caption that would wrap out of a one-line label is narrowed just enough to fit; family, size
    // and height stay as they are.
    void fitCaptionToOneLine();
};

// A check box toggled by a click anywhere in its rectangle, the empty part beside its caption and
// the margins above and below included.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    CheckBox(QWidget* form, const QString& name, int left, int top, int width, int height, const QString& caption,
             const QFont& font, std::uint32_t backColor, std::uint32_t foreColor);
    int value() const { return isChecked() ? 1 : 0; }

signals:
    void gotFocus();

protected:
    bool hitButton(const QPoint& pos) const override;
    void focusInEvent(QFocusEvent* event) override;
};

// Sets a colour role in every colour group, so that a disabled form keeps its look.
void setRoleColor(QWidget* widget, int role, const QColor& color);

} // namespace forms
