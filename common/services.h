#pragma once
// What the screens need of the world outside the widgets, behind small interfaces so that tests
// never block in a modal dialog, never end the test process and never touch the real display.
#include "common/display_mode.h"

#include <QString>
#include <memory>

class QWidget;

namespace forms {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A modal information box titled "Сообщение" with one OK button; returns once it is closed.
    virtual void information(QWidget* owner, const QString& prompt) = 0;
};

class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    // Ends the program at once; nothing else runs.
    virtual void end() = 0;
};

// The screen size as the programs note it: twips and twips per pixel.
class ScreenMetrics {
public:
    virtual ~ScreenMetrics() = default;
    virtual int widthTwips() const = 0;
    virtual int heightTwips() const = 0;
    virtual int twipsPerPixelX() const = 0;
    virtual int twipsPerPixelY() const = 0;
};

struct Services {
    MessageBoxes& messages;
    ProgramEnd& end;
    ScreenMetrics& screen;
    display::DisplaySettingsService& display;
};

// The real services of a running program: Qt message boxes, process end, the primary screen and
// the platform's display backend (RandR on X11, user32 on Windows, none elsewhere).
class PlatformServices {
public:
    PlatformServices();
    ~PlatformServices();
    Services& services() { return services_; }

    // Fits the 800 x 600 scene to the primary screen before the first form is shown. A display
    // switch that the backend made is waited for (briefly) until the screen shows it, so that a
    // switch that worked gives the scene one to one.
    void fitSceneToScreen();

private:
    class WatchedDisplay;

    std::unique_ptr<MessageBoxes> messages_;
    std::unique_ptr<ProgramEnd> end_;
    std::unique_ptr<ScreenMetrics> screen_;
    std::unique_ptr<WatchedDisplay> display_;
    Services services_;
};

// The backend for the platform the application runs on; one without modes where the display
// cannot be switched (offscreen, Wayland, ...).
std::unique_ptr<display::DisplaySettingsService> createPlatformDisplayService();

QString messageBoxTitle(); // "Сообщение"

} // namespace forms
