#include "common/picture.h"

#include <QFile>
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

QPixmap picture(const QString& program, const QString& file) {
    QFile source(QStringLiteral(":/assets/") + program + QLatin1Char('/') + file);
    if (!source.open(QIODevice::ReadOnly)) return {};
    return QPixmap::fromImage(decodePicture(source.readAll()), Qt::NoFormatConversion);
}

} // namespace forms
