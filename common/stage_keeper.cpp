#include "common/stage_keeper.h"

#include "common/window_hints.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace stage_keeper {
namespace {

// A size or place that changes may be a step on the way (a display switch, the window manager
// taking the window in): it is judged once it has stood this long.
constexpr int kSettleMs = 300;
// The pause after a request, doubled while the window does not come back, up to the longest:
// a compositor that insists is asked a few times a second at first, never in a tight loop.
constexpr int kFirstSpacingMs = 250;
constexpr int kLongestSpacingMs = 4000;
// Between hiding the window and showing it again: the window manager takes the first in before the
// second (shown at once, weston's Xwayland gave it no keyboard).
constexpr int kRemapPauseMs = 100;

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

class Keeper final : public QObject {
public:
    explicit Keeper(QWidget* stage) : QObject(stage), stage_(stage) {
        check_.setSingleShot(true);
        connect(&check_, &QTimer::timeout, this, &Keeper::restore);
        stage->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != stage_) return false;
        switch (event->type()) {
        case QEvent::WindowStateChange:
            // Acted on after the change has been taken in, so the request starts from the new state.
            if (!check_.isActive()) check_.start(0);
            break;
        case QEvent::Resize:
        case QEvent::Move:
            check_.start(kSettleMs);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Full screen, and the window has the screen's place and size (within rounding).
    bool covers() const {
        const QScreen* screen = stage_->screen();
        if (!screen) return true;
        const QRect want = screen->geometry(), have = stage_->geometry();
        const auto near = [](int a, int b) { return qAbs(a - b) <= 2; };
        return near(have.left(), want.left()) && near(have.top(), want.top()) && near(have.width(), want.width()) &&
               near(have.height(), want.height());
    }

    void restore() {
        const Qt::WindowStates state = stage_->windowState();
        if (!stage_->isVisible() || (state & Qt::WindowMinimized)) return;
        if (state == Qt::WindowFullScreen && covers()) {
            spacing_ = kFirstSpacingMs;
            placedBack_ = false;
            return;
        }
        if (lastRequest_.isValid() && lastRequest_.elapsed() < spacing_) {
            check_.start(int(spacing_ - lastRequest_.elapsed()));
            return;
        }
        if (lastRequest_.isValid() && lastRequest_.elapsed() < 2 * spacing_)
            spacing_ = qMin(2 * spacing_, kLongestSpacingMs);  // the last request did not hold
        lastRequest_.start();
        if ((state & Qt::WindowFullScreen) && onWayland()) {
            // Full screen in name but maximised on top of it, or at another size (weston's
            // Super+Shift+M). Asking for full screen again would only unset the maximised state,
            // which weston answers with a full-screen size of 0 x 0 that no buffer can meet (a
            // fatal protocol error at the next frame). So the window leaves full screen first; the
            // state change that follows asks for it afresh.
            stage_->setWindowState(Qt::WindowNoState);
            return;
        }
        if ((state & Qt::WindowFullScreen) && !placedBack_) {
            // On X11, full screen by its state but moved or resized by someone else (another
            // client, with no window manager to stop it): put back over the screen, the same window.
            placedBack_ = true;
            if (const QScreen* screen = stage_->screen()) stage_->setGeometry(screen->geometry());
            stage_->raise();
            return;
        }
        if (state & Qt::WindowFullScreen) {
            // Put back and still not over the screen: weston's Xwayland leaves a 2 x 2
            // window after Super+Shift+F and keeps the state; leaving and entering full screen
            // there puts the window off by its frame's margin. Mapped afresh with the state set, it
            // is placed as at the start.
            stage_->hide();
            QTimer::singleShot(kRemapPauseMs, this, &Keeper::remap);
            return;
        }
        stage_->setWindowState(Qt::WindowFullScreen);
    }

    // Shows the hidden window again, as a new native window with the stage's hints.
    void remap() {
        // A new native window, which the window manager has never seen: weston's Xwayland keeps a
        // window's past (its frame, the size it restores) and can place it off the screen's corner.
        if (QWindow* native = stage_->windowHandle()) native->destroy();
        // Over the screen, with the hints, before it is mapped, as at the start.
        if (const QScreen* screen = stage_->screen()) stage_->setGeometry(screen->geometry());
        stage_->winId();
        window_hints::keepInPlace(stage_);
        stage_->showFullScreen();
        stage_->raise();
        stage_->activateWindow();
    }

    QWidget* stage_;
    QTimer check_;
    QElapsedTimer lastRequest_;
    int spacing_ = kFirstSpacingMs;
    bool placedBack_ = false;  // the same window was put back over the screen, and has not held yet
};

} // namespace

void keepFullScreen(QWidget* stage) {
    static const char* const kKept = "stageKeeperInstalled";
    if (stage->property(kKept).toBool()) return;
    stage->setProperty(kKept, true);
    new Keeper(stage);
}

} // namespace stage_keeper
