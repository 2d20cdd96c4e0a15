#pragma once
// The project's own artwork: every picture the programs show is drawn here, deterministically, and
// the output is committed under assets/. Run `artwork <assets-dir>` to draw them all again.
#include <QImage>
#include <QString>
#include <vector>

namespace artwork {

enum class Format { Bmp24, JpegBaseline, Png };

struct Picture {
    QString program;  // assets/<program>/
    QString file;     // file name inside it
    Format format;
    QImage image;
};

std::vector<Picture> zadaniePictures();
std::vector<Picture> komplektPictures();
std::vector<Picture> otdelkaPictures();
// The icons of the desktop menu: the programs' and the teacher's guide's (assets/icons/).
std::vector<Picture> iconPictures();

// Writes the picture in its format: an uncompressed 24-bit BMP, a baseline JPEG, or a PNG with alpha.
bool save(const Picture& picture, const QString& assetsDir);

// A white RGB32 canvas of the given size, the usual starting point.
QImage canvas(int width, int height, QColor background = Qt::white);

} // namespace artwork
