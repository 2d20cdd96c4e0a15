/*
 * Loads a program's embedded pictures and decodes them, reading uncompressed 24-bit BMPs directly
 * and handing any other data to Qt's readers. The sized overload decodes straight to the device
 * pixels a picture covers on the primary screen. It averages blocks of a BMP or asks the image
 * reader for a scaled decode, then tags the pixmap with the screen's pixel ratio. Drawn pictures
 * record their Drawing in a program-wide map keyed by the pixmap's cache key. ShownPicture::paint
 * looks that drawing up and, under an enlarging painter, renders it again at device pixels,
 * keeping the result in drawn_ until the size or the drawing changes.
 */
#include "common/picture.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QResource>
#include <QPainter>
#include <QScreen>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace forms {
namespace {

// Returns a null image for any BMP variant it does not read, so decodePicture falls back to Qt.
QImage decodeBmp24(const QByteArray& data) {
    if (data.size() < 54 || !data.startsWith("BM")) return {};
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    const quint32 pixelOffset = qFromLittleEndian<quint32>(p + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(p + 14);
    const qint32 width = qFromLittleEndian<qint32>(p + 18);
    const qint32 height = qFromLittleEndian<qint32>(p + 22);
    const quint16 planes = qFromLittleEndian<quint16>(p + 26);
    const quint16 bitCount = qFromLittleEndian<quint16>(p + 28);
    const quint32 compression = qFromLittleEndian<quint32>(p + 30);
    // The size limits keep width * 3, the stride and stride * rows well inside qsizetype. A
    // negative height means the rows are stored top-down.
    if (headerSize < 40 || planes != 1 || bitCount != 24 || compression != 0 || width <= 0 || height == 0 ||
        width > 16384 || height > 16384 || height < -16384)
        return {};
    const int rows = height > 0 ? height : -height;
    // Each stored row is padded to a multiple of four bytes: a width of 5 gives 15 bytes, rounded
    // to 16.
    const qsizetype stride = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
    // The offset is checked first so that the subtraction cannot go below zero.
    if (pixelOffset > quint32(data.size()) || stride * rows > data.size() - qsizetype(pixelOffset)) return {};

    // Format_BGR888 has BMP's byte order, so each row is copied unchanged. isNull also catches a
    // failed allocation.
    QImage image(width, rows, QImage::Format_BGR888);
    if (image.isNull()) return {};
    for (int row = 0; row < rows; ++row) {
        // Rows are stored bottom-up unless the height is negative.
        const int target = height > 0 ? rows - 1 - row : row;
        // Only width * 3 bytes are copied, leaving the row padding behind.
        std::memcpy(image.scanLine(target), p + pixelOffset + stride * row, size_t(width) * 3);
    }
    return image;
}

} // namespace

QImage decodePicture(const QByteArray& data) {
    QImage image = decodeBmp24(data);
    if (image.isNull()) image = QImage::fromData(data);
    return image;
}

namespace {

// The bytes of an embedded picture, in place where the resource is stored uncompressed.
QByteArray assetData(const QString& program, const QString& file) {
    const QString path = QStringLiteral(":/assets/") + program + QLatin1Char('/') + file;
    const QResource resource(path);
    // fromRawData wraps the resource's bytes without copying them. A compressed resource is read
    // through QFile instead, which returns the uncompressed bytes.
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.data())
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size()));
    QFile source(path);
    // An empty result means missing to every caller.
    return source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
}

// Shrinks a 24-bit picture (Format_BGR888) by averaging the block of pixels each target pixel
// covers: every source pixel is read once, a fraction of what a general smooth scaling costs.
QImage shrinkByAreas(const QImage& source, QSize target) {
    const int width = source.width();
    const int height = source.height();
    QImage shrunk(target, QImage::Format_RGB32);
    std::vector<quint32> columns(std::size_t(width) * 3);  // B, G, R sums of one band of rows
    for (int ty = 0; ty < target.height(); ++ty) {
        // Rows are split into bands by integer division: a height of 10 shrunk to 4 gives bands
        // 0–2, 2–5, 5–7 and 7–10. The 64-bit product avoids overflow, and qMax keeps each band at
        // least one row tall.
        const int y0 = int(qint64(ty) * height / target.height());
        const int y1 = qMax(y0 + 1, int(qint64(ty + 1) * height / target.height()));
        std::fill(columns.begin(), columns.end(), 0u);
        for (int y = y0; y < y1; ++y) {
            const uchar* pixel = source.constScanLine(y);
            quint32* sum = columns.data();
            for (int x = 0; x < width; ++x, pixel += 3, sum += 3) {
                sum[0] += pixel[0];
                sum[1] += pixel[1];
                sum[2] += pixel[2];
            }
        }
        auto* line = reinterpret_cast<QRgb*>(shrunk.scanLine(ty));
        for (int tx = 0; tx < target.width(); ++tx) {
            const int x0 = int(qint64(tx) * width / target.width());
            const int x1 = qMax(x0 + 1, int(qint64(tx + 1) * width / target.width()));
            quint32 blue = 0, green = 0, red = 0;
            for (const quint32* sum = columns.data() + 3 * x0; sum < columns.data() + 3 * x1; sum += 3) {
                blue += sum[0];
                green += sum[1];
                red += sum[2];
            }
            // The number of source pixels in this block, which divides the summed channels.
            const quint32 count = quint32((x1 - x0) * (y1 - y0));
            // Adding half the count before dividing rounds to the nearest value: a sum of 5 over 2
            // pixels gives 3, not 2.
            line[tx] = qRgb(int((red + count / 2) / count), int((green + count / 2) / count), int((blue + count / 2) / count));
        }
    }
    return shrunk;
}

} // namespace

QPixmap picture(const QString& program, const QString& file) {
    const QByteArray data = assetData(program, file);
    if (data.isEmpty()) return {};
    return QPixmap::fromImage(decodePicture(data), Qt::NoFormatConversion);
}

QPixmap picture(const QString& program, const QString& file, QSize shownAt) {
    QByteArray data = assetData(program, file);
    if (data.isEmpty() || shownAt.isEmpty()) return {};
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    // Logical size to device pixels: 200×100 at a ratio of 1.5 becomes 300×150.
    const QSize pixels = (QSizeF(shownAt) * ratio).toSize();

    QImage image = decodeBmp24(data);
    // Block averaging only shrinks. A BMP smaller in either direction goes to the smooth scaling
    // below instead.
    if (!image.isNull() && pixels.width() <= image.width() && pixels.height() <= image.height()) {
        image = shrinkByAreas(image, pixels);
    } else if (image.isNull()) {
        // A JPEG decodes straight to about that size, much faster than in full.
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        reader.setScaledSize(pixels);
        image = reader.read();
    }
    if (image.isNull()) return {};
    // Makes the size exact: it enlarges a small BMP, or corrects a reader that decoded only near
    // the requested size.
    if (image.size() != pixels) image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap shown = QPixmap::fromImage(std::move(image));
    // With the ratio set, the pixmap is laid out at shownAt logical pixels.
    shown.setDevicePixelRatio(ratio);
    return shown;
}

namespace {

// The drawings of the drawn pictures, by the pixmap's key, which its copies share. Pictures live
// as long as the program, and so do these.
std::unordered_map<qint64, Drawing>& drawings() {
    static std::unordered_map<qint64, Drawing> byKey;
    return byKey;
}

} // namespace

QPixmap picture(const QString& program, const QString& file, Drawing drawing) {
    QPixmap stored = picture(program, file);
    // A pixmap that failed to load, or a null drawing, is not recorded. Loading the same picture
    // again replaces the drawing under its key.
    if (!stored.isNull() && !drawing.isNull()) drawings()[stored.cacheKey()] = std::move(drawing);
    return stored;
}

const Drawing* drawingOf(const QPixmap& picture) {
    if (picture.isNull()) return nullptr;
    const auto found = drawings().find(picture.cacheKey());
    // Pointers into an unordered_map stay valid when other entries are added, so drawing_ can keep
    // this one.
    return found == drawings().end() ? nullptr : &found->second;
}

void ShownPicture::paint(QPainter& painter, const QRectF& target, const QPixmap& picture, bool smooth) {
    if (picture.isNull() || target.isEmpty()) return;
    const Drawing* drawing = drawingOf(picture);
    // The transform from the control's coordinates to the device's pixels: the scene's scale and
    // the control's place, nothing turned or sheared.
    const QTransform toDevice = painter.deviceTransform();
    // Redrawing is used only when the transform is a pure translation or scale and one of its
    // factors is above 1.
    const bool enlarged = drawing && toDevice.type() <= QTransform::TxScale &&
                          (toDevice.m11() > 1.0 + 1e-6 || toDevice.m22() > 1.0 + 1e-6);
    if (!enlarged) {
        forget();
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        painter.drawPixmap(target, picture, QRectF(picture.rect()));
        painter.restore();
        return;
    }
    const QRectF onDevice = toDevice.mapRect(target);
    // Both edges are rounded, not the size: a left edge of 10.4 and a right edge of 110.6 give
    // origin 10 and width 101.
    const QPoint origin(qRound(onDevice.left()), qRound(onDevice.top()));
    const QSize pixels(qRound(onDevice.right()) - origin.x(), qRound(onDevice.bottom()) - origin.y());
    if (pixels.isEmpty()) return;
    // The drawing is rendered again only when the picture or its pixel size has changed since the
    // last paint.
    if (drawing_ != drawing || drawn_.size() != pixels) {
        drawn_ = QImage(pixels, QImage::Format_RGB32);
        drawn_.fill(drawing->background);
        QPainter device(&drawn_);
        device.scale(qreal(pixels.width()) / drawing->size.width(), qreal(pixels.height()) / drawing->size.height());
        drawing->paint(device, true);
        drawing_ = drawing;
    }
    // Laid on pixel for pixel: the world transform undoes the scene's scale and the control's place.
    painter.save();
    // base is the part of the device transform beyond the world transform. Setting the world
    // transform to its inverse makes the whole transform the identity, so origin and drawn_ are in
    // device pixels.
    const QTransform base = painter.worldTransform().inverted() * toDevice;
    painter.setWorldTransform(base.inverted());
    painter.drawImage(origin, drawn_);
    painter.restore();
}

} // namespace forms
