#include "common/application.h"

#include "common/classic_style.h"
#include "common/fonts.h"

#include <QApplication>

namespace forms {

void prepareProcess(Scaling scaling) {
    if (scaling == Scaling::DevicePixels) {
        // The screens are laid out for 800 x 600 device pixels; a desktop scale factor would make
        // the switched display show only part of them.
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qunsetenv("QT_SCALE_FACTOR");
        qunsetenv("QT_SCREEN_SCALE_FACTORS");
        qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
    }
}

void setUpApplication(QApplication& app) {
    loadEmbeddedFonts();
    auto* style = new ClassicStyle;
    app.setStyle(style);
    QPalette palette = style->standardPalette();
    keepLookWhenDisabled(palette);
    app.setPalette(palette);
    app.setFont(font(Face::MsSansSerif, 8.25));
    app.setQuitOnLastWindowClosed(false);
}

} // namespace forms
