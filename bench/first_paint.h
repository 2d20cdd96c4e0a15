#pragma once
// Ends the process as soon as a window's first frame has been painted and flushed: the paint event
// arms a zero-timer, which runs once the event loop is back, after the frame went to the screen.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdlib>

namespace bench {

class QuitAfterFirstPaint final : public QObject {
public:
    explicit QuitAfterFirstPaint(QObject* watched) {
        watched->installEventFilter(this);
        // A probe that never paints must not hang the run.
        QTimer::singleShot(30000, [] { std::_Exit(3); });
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !armed_) {
            armed_ = true;
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    bool armed_ = false;
};

} // namespace bench
