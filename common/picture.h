#pragma once
// The pictures embedded in a program, loaded for its screens.
#include "common/drawing.h"

#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

namespace forms {

// A picture of the program's assets (":/assets/<program>/<file>"); a null pixmap when missing.
QPixmap picture(const QString& program, const QString& file);

// The same picture for an image that only ever shows it stretched to a rectangle of that many
// logical pixels: decoded once, at (or, for a JPEG, near) the device pixels it covers on the
// primary screen, and scaled smoothly to them. It costs a fraction of the memory of the full
// picture and is drawn without scaling; an image whose picture is copied elsewhere keeps the full one.
QPixmap picture(const QString& program, const QString& file, QSize shownAt);

// Decodes picture data. Uncompressed 24-bit BMPs, which most of the pictures are, are read with
// one copy per row instead of Qt's general reader, which spends most of a screen's start-up on them.
QImage decodePicture(const QByteArray& data);

// A picture drawn by code: the stored picture (as above), remembered with the drawing it was made
// from. Where the scene is shown at its own pixels the stored picture is what the pupil sees; where
// it is enlarged, the controls draw the drawing again at the screen's pixels. A copy of the pixmap
// (a picture copied from one control to another) keeps its drawing.
QPixmap picture(const QString& program, const QString& file, Drawing drawing);
// The drawing a picture was made from; null for a photograph or any other picture.
const Drawing* drawingOf(const QPixmap& picture);

// How a control paints its picture into a rectangle. On a painter with more device pixels than
// logical ones a drawn picture is drawn at the device's pixels and kept for the next paints until
// the rectangle's size or the picture changes; otherwise the stored picture is drawn, stretched
// smoothly or not as the control asks.
class ShownPicture {
public:
    void paint(QPainter& painter, const QRectF& target, const QPixmap& picture, bool smooth);
    // Lets the kept drawing go (the control is hidden, or shows another picture).
    void forget() { drawn_ = QImage(); drawing_ = nullptr; }

private:
    QImage drawn_;
    const Drawing* drawing_ = nullptr;
};

} // namespace forms
