#pragma once
// Reads what a picture file says of itself: a BMP's header fields, a JPEG's frame type.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

namespace picture_format {

struct BmpHeader {
    bool valid = false;
    int width = 0;
    int height = 0;
    int bitCount = 0;
    int compression = -1; // 0: BI_RGB, uncompressed
};

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline BmpHeader bmpHeader(const QByteArray& data) {
    BmpHeader h;
    if (data.size() < 54 || !data.startsWith("BM")) return h;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    h.width = qFromLittleEndian<qint32>(p + 18);
    h.height = qAbs(qFromLittleEndian<qint32>(p + 22));
    h.bitCount = qFromLittleEndian<quint16>(p + 28);
    h.compression = int(qFromLittleEndian<quint32>(p + 30));
    h.valid = true;
    return h;
}

// A baseline JPEG has a start-of-frame 0 marker and no progressive (SOF2) one.
inline bool isBaselineJpeg(const QByteArray& data) {
    if (!data.startsWith("\xFF\xD8")) return false;
    bool baseline = false;
    for (int i = 2; i + 3 < data.size();) {
        if (uchar(data[i]) != 0xFF) return false;
        const uchar marker = uchar(data[i + 1]);
        if (marker == 0xC0) baseline = true;
        if (marker == 0xC2) return false;
        if (marker == 0xDA) break; // start of scan: the frame header came before
        const int length = (uchar(data[i + 2]) << 8) | uchar(data[i + 3]);
        i += 2 + length;
    }
    return baseline;
}

} // namespace picture_format
