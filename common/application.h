#pragma once
// Process set-up shared by the four programs.
class QApplication;

namespace forms {

enum class Scaling {
    Platform,      // keep the desktop's scale factor (a program that leaves the display alone)
    DevicePixels,  // one logical pixel is one device pixel: the program switches to 800 x 600
};

// Before the QApplication is created.
void prepareProcess(Scaling scaling);
// After it: embedded fonts, the classic style and its palette, the default font.
void setUpApplication(QApplication& app);

} // namespace forms
