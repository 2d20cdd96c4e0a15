#pragma once
// Taps on a touch screen, for every program. Qt turns a finger into mouse events by itself; this
// makes those events forgiving the way a finger needs:
// - a finger that moves a little while it touches (up to half a fingertip) still taps where it
//   came down: the control under it is pressed and released there, as by a click, even when the
//   finger slid over the control's edge;
// - a control smaller than a fingertip (about 9 mm at the size the screen shows it) answers to a
//   tap within a fingertip's square around its centre, where that tap lands on nothing else that
//   takes clicks (a label, the form, a margin).
// A finger that moves farther drags as a mouse does. The mouse itself is left alone.
#include <QSizeF>

class QApplication;
class QWidget;

namespace touch {

inline constexpr double kFingertipMillimetres = 9.0;

// Installs the taps' handling for the whole application. Once is enough; more does nothing.
void install(QApplication& app);

// Marks a widget that answers to clicks but is no button, field or box of Qt's own (a picture that
// acts as a button), so that taps near it count as its own.
void markTarget(QWidget* widget);
// Whether a tap on the widget does something: buttons, check boxes, fields and marked widgets.
bool isTarget(const QWidget* widget);

// A fingertip's width in the widget's logical pixels on the screen it is shown on.
double fingertipPixels(const QWidget* widget);

} // namespace touch
