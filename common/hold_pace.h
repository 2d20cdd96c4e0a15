#pragma once
// When a keyboard hold takes back what was taken from it: soon after something is seen, never more
// than a few times a second (no tug of war with a window manager or another program that keeps
// taking the window away), and once a second in any case (not everything announces itself).

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

namespace keyboard_hold {

class HoldPace {
public:
    static constexpr int kMinimumGapMs = 250;
    static constexpr int kBackstopMs = 1000;

    // `restore` runs from the event loop of the thread that makes this, while `owner` lives.
    HoldPace(QObject* owner, std::function<void()> restore) : restore_(std::move(restore)) {
        soon_.setSingleShot(true);
        QObject::connect(&soon_, &QTimer::timeout, owner, [this] { run(); });
        QObject::connect(&backstop_, &QTimer::timeout, owner, [this] { run(); });
        backstop_.start(kBackstopMs);
        sinceLast_.start();
    }

    // Something was taken away, or may have been: restore as soon as the gap allows.
    void schedule() {
        if (soon_.isActive()) return;
        soon_.start(int(std::max<qint64>(0, kMinimumGapMs - sinceLast_.elapsed())));
    }

private:
    void run() {
        sinceLast_.restart();
        restore_();
    }

    std::function<void()> restore_;
    QTimer soon_, backstop_;
    QElapsedTimer sinceLast_;
};

} // namespace keyboard_hold
