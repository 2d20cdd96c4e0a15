#include "common/services.h"

#include "common/display_none.h"
#include "common/display_watcher.h"
#include "common/stage.h"
#include "common/units.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <cstdio>
#include <cstdlib>

#if defined(CLASSROOM_HAVE_X11_DISPLAY)
#include "common/display_x11.h"
#endif
#if defined(CLASSROOM_HAVE_WIN32_DISPLAY)
#include "common/display_win32.h"
#endif

namespace forms {
namespace {

// A message box centred over the form it belongs to, not over the middle of the whole stage.
class FormMessageBox final : public QMessageBox {
public:
    FormMessageBox(QWidget* owner, const QString& prompt)
        : QMessageBox(QMessageBox::Information, messageBoxTitle(), prompt, QMessageBox::Ok, owner), owner_(owner) {}

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // takes its final size here
        if (!owner_) return;
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(owner_->mapToGlobal(owner_->rect().center()));
        if (const QScreen* screen = owner_->screen()) {
            const QRect area = screen->geometry();
            frame.moveLeft(qBound(area.left(), frame.left(), area.right() + 1 - frame.width()));
            frame.moveTop(qBound(area.top(), frame.top(), area.bottom() + 1 - frame.height()));
        }
        move(frame.topLeft());
    }

private:
    QWidget* owner_;
};

class QtMessageBoxes final : public MessageBoxes {
public:
    void information(QWidget* owner, const QString& prompt) override {
        // Transient for the stage and modal: it stays above its form under any window manager.
        FormMessageBox box(owner, prompt);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
};

class ProcessEnd final : public ProgramEnd {
public:
    void end() override {
        std::fflush(nullptr);
        std::_Exit(0);
    }
};

class PrimaryScreen final : public ScreenMetrics {
public:
    int widthTwips() const override { return devicePixels().width() * kTwipsPerPixel; }
    int heightTwips() const override { return devicePixels().height() * kTwipsPerPixel; }
    int twipsPerPixelX() const override { return kTwipsPerPixel; }
    int twipsPerPixelY() const override { return kTwipsPerPixel; }

private:
    static QSize devicePixels() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return {800, 600};
        return forms::devicePixels(*screen);
    }
};

} // namespace

// Passes every call on to the platform's backend and notes the size of the last change it made.
// Where a killed program's display can be given back, the display watcher hears of each change
// before it is made, and before the first one of the screen's size then, which is the size the
// program notes at start.
class PlatformServices::WatchedDisplay final : public display::DisplaySettingsService {
public:
    WatchedDisplay(std::unique_ptr<display::DisplaySettingsService> backend, const ScreenMetrics& screen)
        : backend_(std::move(backend)), screen_(screen), tellWatcher_(watchable(*backend_)) {}

    bool enumDisplaySettings(const char* deviceName, std::int32_t modeIndex, display::DevModeA& record) override {
        return backend_->enumDisplaySettings(deviceName, modeIndex, record);
    }
    long changeDisplaySettings(display::DevModeA& record, std::uint32_t flags) override {
        if (tellWatcher_) {
            if (!startNoted_) {
                const float width = float(screen_.widthTwips()) / float(screen_.twipsPerPixelX());
                const float height = float(screen_.heightTwips()) / float(screen_.twipsPerPixelY());
                display::watcher::noteStart({std::uint32_t(display::roundHalfToEven(width)),
                                             std::uint32_t(display::roundHalfToEven(height))});
                startNoted_ = true;
            }
            display::watcher::noteAsked({record.dmPelsWidth, record.dmPelsHeight});
        }
        const long result = backend_->changeDisplaySettings(record, flags);
        if (result == 0) changedTo = QSize(int(record.dmPelsWidth), int(record.dmPelsHeight));
        return result;
    }

    QSize changedTo;

private:
    // The watcher restores through RandR, or through the Windows display settings.
    static bool watchable(display::DisplaySettingsService& backend) {
#if defined(CLASSROOM_HAVE_X11_DISPLAY)
        return dynamic_cast<display::X11Display*>(&backend) != nullptr;
#elif defined(CLASSROOM_HAVE_WIN32_DISPLAY)
        return dynamic_cast<display::Win32Display*>(&backend) != nullptr;
#else
        Q_UNUSED(backend);
        return false;
#endif
    }

    std::unique_ptr<display::DisplaySettingsService> backend_;
    const ScreenMetrics& screen_;
    const bool tellWatcher_;
    bool startNoted_ = false;
};

QString messageBoxTitle() { return QStringLiteral("Сообщение"); }

std::unique_ptr<display::DisplaySettingsService> createPlatformDisplayService() {
    const QString platform = QGuiApplication::platformName();
#if defined(CLASSROOM_HAVE_X11_DISPLAY)
    if (platform == QLatin1String("xcb")) {
        if (auto x11 = display::X11Display::open()) return x11;
    }
#endif
#if defined(CLASSROOM_HAVE_WIN32_DISPLAY)
    if (platform == QLatin1String("windows")) return std::make_unique<display::Win32Display>();
#endif
    Q_UNUSED(platform);
    return std::make_unique<display::NoModesDisplay>();
}

PlatformServices::PlatformServices()
    : messages_(std::make_unique<QtMessageBoxes>()),
      end_(std::make_unique<ProcessEnd>()),
      screen_(std::make_unique<PrimaryScreen>()),
      display_(std::make_unique<WatchedDisplay>(createPlatformDisplayService(), *screen_)),
      services_{*messages_, *end_, *screen_, *display_} {}

PlatformServices::~PlatformServices() = default;

void PlatformServices::fitSceneToScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize asked = display_->changedTo;
    if (screen && asked.isValid()) {
        // The server has made the change; the window system tells Qt about it a moment later. The
        // scale is the switched screen's, however late Qt hears of it: the stage follows the
        // screen's size by itself, a new scale would reach only windows created after it.
        QElapsedTimer waited;
        waited.start();
        while (devicePixels(*screen) != asked && waited.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (devicePixels(*screen) != asked) QThread::msleep(5);
        }
    }
    forms::fitSceneToScreen(asked);
}

} // namespace forms
