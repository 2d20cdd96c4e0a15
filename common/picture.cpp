#include "common/picture.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QResource>
#include <QScreen>
#include <QtEndian>
#include <cstring>

namespace forms {
namespace {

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
    if (headerSize < 40 || planes != 1 || bitCount != 24 || compression != 0 || width <= 0 || height == 0 ||
        width > 16384 || height > 16384 || height < -16384)
        return {};
    const int rows = height > 0 ? height : -height;
    const qsizetype stride = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
    if (pixelOffset > quint32(data.size()) || stride * rows > data.size() - qsizetype(pixelOffset)) return {};

    QImage image(width, rows, QImage::Format_BGR888);
    if (image.isNull()) return {};
    for (int row = 0; row < rows; ++row) {
        // Rows are stored bottom-up unless the height is negative.
        const int target = height > 0 ? rows - 1 - row : row;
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
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.data())
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size()));
    QFile source(path);
    return source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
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
    const QSize pixels = (QSizeF(shownAt) * ratio).toSize();

    QImage image = decodeBmp24(data);
    if (image.isNull()) {
        // A JPEG decodes straight to about that size, much faster than in full.
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        reader.setScaledSize(pixels);
        image = reader.read();
    }
    if (image.isNull()) return {};
    if (image.size() != pixels) image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap shown = QPixmap::fromImage(std::move(image));
    shown.setDevicePixelRatio(ratio);
    return shown;
}

} // namespace forms
