#include "tools/artwork/artwork.h"

#include "komplekt/komplekt_pictures.h"
#include "otdelka/otdelka_pictures.h"

#include <QDir>
#include <QImageWriter>

namespace artwork {
namespace {

// The programs' drawn pictures, each stored at its own size.
std::vector<Picture> stored(const QString& program, const std::vector<std::pair<QString, forms::Drawing>>& drawings) {
    std::vector<Picture> pictures;
    // Every drawing becomes a 24-bit BMP in the given program's folder, its pixels taken from
    // drawing.image().
    for (const auto& [file, drawing] : drawings) pictures.push_back({program, file, Format::Bmp24, drawing.image()});
    return pictures;
}

} // namespace

std::vector<Picture> komplektPictures() { return stored(QStringLiteral("komplekt"), komplekt::drawings()); }
std::vector<Picture> otdelkaPictures() { return stored(QStringLiteral("otdelka"), otdelka::drawings()); }

QImage canvas(int width, int height, QColor background) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

bool save(const Picture& picture, const QString& assetsDir) {
    const QString dir = assetsDir + QLatin1Char('/') + picture.program;
    // mkpath also creates missing parent folders; if it fails, nothing is written and the call
    // reports failure.
    if (!QDir().mkpath(dir)) return false;
    const QString path = dir + QLatin1Char('/') + picture.file;
    if (picture.format == Format::Png) {
        QImageWriter writer(path, "png");
        // Converting to ARGB32 keeps the alpha channel in the PNG.
        return writer.write(picture.image.convertToFormat(QImage::Format_ARGB32));
    }
    // Both remaining formats take RGB32, so any alpha in the image is dropped here.
    const QImage rgb = picture.image.convertToFormat(QImage::Format_RGB32);
    // Only Png returned above, so anything other than Bmp24 is written as JPEG.
    QImageWriter writer(path, picture.format == Format::Bmp24 ? "bmp" : "jpeg");
    if (picture.format == Format::JpegBaseline) {
        writer.setQuality(92);
        // Quality 92, with no optimised and no progressive scan, gives a plain baseline JPEG.
        writer.setOptimizedWrite(false);
        writer.setProgressiveScanWrite(false);
    }
    return writer.write(rgb);
}

} // namespace artwork
