#include "tools/artwork/artwork.h"

#include <QDir>
#include <QImageWriter>

namespace artwork {

QImage canvas(int width, int height, QColor background) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

bool save(const Picture& picture, const QString& assetsDir) {
    const QString dir = assetsDir + QLatin1Char('/') + picture.program;
    if (!QDir().mkpath(dir)) return false;
    const QString path = dir + QLatin1Char('/') + picture.file;
    if (picture.format == Format::Png) {
        QImageWriter writer(path, "png");
        return writer.write(picture.image.convertToFormat(QImage::Format_ARGB32));
    }
    const QImage rgb = picture.image.convertToFormat(QImage::Format_RGB32);
    QImageWriter writer(path, picture.format == Format::Bmp24 ? "bmp" : "jpeg");
    if (picture.format == Format::JpegBaseline) {
        writer.setQuality(92);
        writer.setOptimizedWrite(false);
        writer.setProgressiveScanWrite(false);
    }
    return writer.write(rgb);
}

} // namespace artwork
