#include "common/application.h"

#include "common/classic_style.h"
#include "common/fonts.h"
#include "common/qt_translations.h"
#include "common/touch.h"

#include <QApplication>

#if defined(CLASSROOM_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace forms {

namespace {

// Every text is drawn with the embedded fonts, so fontconfig need not read the system's
// configuration and font directories, which takes longer than all the rest of start-up: an empty
// configuration, made current before Qt first asks fontconfig, holds just the fonts we add.
void useOnlyEmbeddedFonts() {
#if defined(CLASSROOM_HAVE_FONTCONFIG)
    if (FcConfig* empty = FcConfigCreate()) {
        if (!FcConfigSetCurrent(empty)) FcConfigDestroy(empty);
    }
#endif
}

} // namespace

void prepareProcess() {
    useOnlyEmbeddedFonts();
    // One logical pixel is one device pixel until the scene is fitted to the screen; a desktop
    // scale factor on top of that would make the scene overflow the screen.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
}

int& programNameOnly() {
    static int count = 1;
    return count;
}

void setUpApplication(QApplication& app) {
    auto* style = new ClassicStyle;
    app.setStyle(style);
    QPalette palette = style->standardPalette();
    keepLookWhenDisabled(palette);
    app.setPalette(palette);
    app.setFont(font(Face::MsSansSerif, 8.25));
    app.setQuitOnLastWindowClosed(false);
    // What Qt shows itself (the entry fields' context menu) speaks Russian too.
    installRussianQtTexts(app);
    // A finger taps as a click does, even when it moves a little or lands beside a small control.
    touch::install(app);
}

} // namespace forms
