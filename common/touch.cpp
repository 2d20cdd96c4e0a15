#include "common/touch.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace touch {
namespace {

constexpr char kTargetProperty[] = "classroomTapTarget";

// A mouse event that Qt made of a finger on a touch screen.
bool fromFinger(const QMouseEvent* event) {
    if (event->source() == Qt::MouseEventSynthesizedByQt) return true;
    const QPointingDevice* device = event->pointingDevice();
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

// The form or window the widget lies on: a tap is only ever given to a control of the same one.
QWidget* containerOf(QWidget* widget) {
    while (widget && !widget->isWindow() && widget->windowType() != Qt::SubWindow) widget = widget->parentWidget();
    return widget;
}

bool takesTaps(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (isTarget(w)) return true;
        if (w->isWindow() || w->windowType() == Qt::SubWindow) break;
    }
    return false;
}

QRectF globalRect(const QWidget* widget) { return {QPointF(widget->mapToGlobal(QPoint(0, 0))), QSizeF(widget->size())}; }

double distanceTo(const QRectF& rect, const QPointF& point) {
    const double dx = std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()});
    const double dy = std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()});
    return std::hypot(dx, dy);
}

// The control a finger that came down at `global` on `receiver` means: the receiver when it takes
// taps itself; otherwise the nearest control of the same form that is smaller than a fingertip and
// whose fingertip square around its centre holds the point; otherwise none.
QWidget* meantControl(QWidget* receiver, const QPointF& global) {
    if (takesTaps(receiver)) return receiver;
    QWidget* container = containerOf(receiver);
    if (!container) return nullptr;
    const double fingertip = fingertipPixels(receiver);
    QWidget* best = nullptr;
    double bestDistance = 0;
    for (QWidget* candidate : container->findChildren<QWidget*>()) {
        if (!isTarget(candidate) || !candidate->isVisible() || !candidate->isEnabled() ||
            containerOf(candidate) != container)
            continue;
        const QRectF rect = globalRect(candidate);
        const double growX = std::max(0.0, (fingertip - rect.width()) / 2);
        const double growY = std::max(0.0, (fingertip - rect.height()) / 2);
        if (!rect.adjusted(-growX, -growY, growX, growY).contains(global)) continue;
        const double distance = distanceTo(rect, global);
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

// The point inside the control nearest to `global`, in its own coordinates.
QPointF insidePoint(const QWidget* control, const QPointF& global) {
    const QPointF local = control->mapFromGlobal(global);
    const double right = std::max(0.0, control->width() - 1.0);
    const double bottom = std::max(0.0, control->height() - 1.0);
    return {std::clamp(local.x(), 0.0, right), std::clamp(local.y(), 0.0, bottom)};
}

class TapFilter final : public QObject {
public:
    explicit TapFilter(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (delivering_ || !watched->isWidgetType()) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: break;
        default: return false;
        }
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!fromFinger(mouse)) return false;
        auto* receiver = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: return pressed(receiver, mouse);
        case QEvent::MouseMove: return moved(receiver, mouse);
        default: return released(receiver, mouse);
        }
    }

private:
    struct Tap {
        QPointer<QWidget> control;
        QPointF downGlobal;  // where the finger came down
        QPointF local;       // where the control is pressed, in its coordinates
        double slack = 0;    // how far the finger may move and still tap
        bool dragging = false;
    };

    bool pressed(QWidget* receiver, QMouseEvent* event) {
        // Qt 6.5 and later call a finger's press a double click whenever it follows the one before
        // within the double-click time, wherever that one was; a widget whose double click is no
        // press (a column header, which sorts on press and release) then misses the tap. Only a press within a
        // fingertip of the one before is a double tap; any other is a press of its own.
        QEvent::Type type = event->type();
        const QPointF down = event->globalPosition();
        if (type == QEvent::MouseButtonDblClick &&
            !(lastDown_ && std::hypot(down.x() - lastDown_->x(), down.y() - lastDown_->y()) <= fingertipPixels(receiver)))
            type = QEvent::MouseButtonPress;
        lastDown_ = down;
        // Qt may hand a finger's press to a widget it touched before (the form beneath, say); the
        // control is looked for where the finger is now.
        QWidget* window = receiver->window();
        QWidget* under = window->childAt(window->mapFromGlobal(event->globalPosition().toPoint()));
        QWidget* base = under && under->window() == window ? under : receiver;
        QWidget* control = meantControl(base, event->globalPosition());
        if (!control) control = base;
        tap_ = Tap{control, event->globalPosition(), insidePoint(control, event->globalPosition()),
                   std::max(4.0, fingertipPixels(control) / 2)};
        if (control == receiver && type == event->type()) return false;  // as it is
        // A tap beside a small control, or a press that Qt called a double click: the control takes
        // the focus, as on a click, and the press.
        if (control->isEnabled() && (control->focusPolicy() & Qt::ClickFocus)) control->setFocus(Qt::MouseFocusReason);
        deliver(control, type, tap_->local, event);
        return true;
    }

    bool moved(QWidget* receiver, QMouseEvent* event) {
        if (!tap_) return false;
        if (!tap_->dragging) {
            const QPointF shift = event->globalPosition() - tap_->downGlobal;
            if (std::hypot(shift.x(), shift.y()) <= tap_->slack) return true;  // still a tap
            tap_->dragging = true;
        }
        if (!tap_->control || tap_->control == receiver) return false;
        deliver(tap_->control, QEvent::MouseMove, tap_->control->mapFromGlobal(event->globalPosition()), event);
        return true;
    }

    bool released(QWidget* receiver, QMouseEvent* event) {
        if (!tap_) return false;
        const Tap tap = *tap_;
        tap_.reset();
        if (!tap.control) return true;
        if (tap.dragging) {
            if (tap.control == receiver) return false;
            deliver(tap.control, QEvent::MouseButtonRelease, tap.control->mapFromGlobal(event->globalPosition()), event);
        } else {
            // Released where it was pressed: a click.
            deliver(tap.control, QEvent::MouseButtonRelease, tap.local, event);
        }
        return true;
    }

    void deliver(QWidget* control, QEvent::Type type, const QPointF& local, const QMouseEvent* like) {
        const QPointF global = control->mapToGlobal(local);
        QMouseEvent event(type, local, control->window()->mapFromGlobal(global), global, like->button(), like->buttons(),
                          like->modifiers(), Qt::MouseEventSynthesizedByQt, like->pointingDevice());
        event.setTimestamp(like->timestamp());
        delivering_ = true;
        QCoreApplication::sendEvent(control, &event);
        delivering_ = false;
    }

    std::optional<Tap> tap_;
    std::optional<QPointF> lastDown_;  // where the finger came down last, on the screen
    bool delivering_ = false;
};

} // namespace

void install(QApplication& app) {
    static QPointer<QApplication> installedOn;
    if (installedOn == &app) return;
    installedOn = &app;
    app.installEventFilter(new TapFilter(&app));
}

void markTarget(QWidget* widget) { widget->setProperty(kTargetProperty, true); }

bool isTarget(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           widget->property(kTargetProperty).toBool();
}

double fingertipPixels(const QWidget* widget) {
    const QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    double dpi = screen ? screen->physicalDotsPerInch() : 0;
    // A screen that reports no size, or an absurd one: taken as an ordinary monitor.
    if (!(dpi >= 20 && dpi <= 1200)) dpi = 96;
    return kFingertipMillimetres / 25.4 * dpi;
}

} // namespace touch
