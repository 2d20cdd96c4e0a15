// The yardstick for start-up: a plain Qt Widgets program with one empty 800 x 600 window, ending
// once its first frame has been painted.
#include "first_paint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    bench::QuitAfterFirstPaint quit(&window);
    window.show();
    return app.exec();
}
