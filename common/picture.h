#pragma once
// The pictures embedded in a program, loaded for its screens.
#include <QImage>
#include <QPixmap>
#include <QString>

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

} // namespace forms
