#pragma once
// A picture that is drawn by code: the programs' line art (figures, aprons, the colour wheel). One
// drawing makes the stored 24-bit picture at its own size (the artwork generator writes it under
// assets/), and the same drawing is drawn again at a screen's own pixels where the scene is shown
// larger than that, so that its lines stay as sharp as the text beside them.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <functional>

namespace forms {

struct Drawing {
    QSize size;                    // the stored picture's pixels: the drawing's coordinates
    QColor background = Qt::white; // what it is drawn on
    // Paints in the picture's own pixels. `enlarged` is false for the stored picture, whose
    // pixels are the drawing's; true where each of its pixels covers several of the device's,
    // where a drawing may smooth what the stored picture sets pixel by pixel.
    std::function<void(QPainter& painter, bool enlarged)> paint;

    bool isNull() const { return !paint || size.isEmpty(); }

    // The stored picture.
    QImage image() const {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(background);
        QPainter painter(&picture);
        paint(painter, false);
        return picture;
    }
};

} // namespace forms
