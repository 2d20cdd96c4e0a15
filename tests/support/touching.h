#pragma once
// A finger on a touch screen, as Qt's touch events bring it: it comes down on a widget, may slide a
// little, and lifts. The screen is a touch device the test makes (and may remove again, so that the
// computer has no touch screen).
#include <QPointingDevice>
#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>

namespace touching {

// In a table of taps, a point that stands for the widget's centre.
inline constexpr QPoint kCentre{-1, -1};
// The point of a table's row for TouchScreen::tap: none (the centre) for kCentre.
inline std::optional<QPoint> pointOrCentre(QPoint at) { return at == kCentre ? std::nullopt : std::optional(at); }

// A touch screen for as long as it lives.
class TouchScreen {
public:
    TouchScreen() : device_(QTest::createTouchDevice()) {}
    ~TouchScreen() { delete device_; }
    TouchScreen(const TouchScreen&) = delete;
    TouchScreen& operator=(const TouchScreen&) = delete;

    // A finger down at `at` (the widget's coordinates; its centre when none given), moved by `slide`
    // in two steps, and lifted there.
    void tap(QWidget* widget, std::optional<QPoint> at = {}, QPoint slide = {}) {
        QWidget* window = widget->window();
        const QPoint down = widget->mapTo(window, at.value_or(widget->rect().center()));
        QTest::touchEvent(window, device_).press(0, down, window);
        if (!slide.isNull()) {
            QTest::touchEvent(window, device_).move(0, down + slide / 2, window);
            QTest::touchEvent(window, device_).move(0, down + slide, window);
        }
        QTest::touchEvent(window, device_).release(0, down + slide, window);
        QCoreApplication::processEvents();
    }

private:
    QPointingDevice* device_;
};

} // namespace touching
