#include "common/services.h"

#include "common/display_none.h"
#include "common/units.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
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

class QtMessageBoxes final : public MessageBoxes {
public:
    void information(QWidget* owner, const QString& prompt) override {
        QMessageBox box(QMessageBox::Information, messageBoxTitle(), prompt, QMessageBox::Ok, owner);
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
        return (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize();
    }
};

} // namespace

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
      display_(createPlatformDisplayService()),
      services_{*messages_, *end_, *screen_, *display_} {}

PlatformServices::~PlatformServices() = default;

} // namespace forms
