#pragma once
// The pictures embedded in a program, loaded for its screens.
#include <QImage>
#include <QPixmap>
#include <QString>

namespace forms {

// A picture of the program's assets (":/assets/<program>/<file>"); a null pixmap when missing.
QPixmap picture(const QString& program, const QString& file);

// Decodes picture data. Uncompressed 24-bit BMPs, which most of the pictures are, are read with
// one copy per row instead of Qt's general reader, which spends most of a screen's start-up on them.
QImage decodePicture(const QByteArray& data);

} // namespace forms
