#include "tools/artwork/artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace artwork {
namespace {

// The figure buttons: black outlines, two colours only, centred on an 85 x 84 white picture.
QImage figureButton(const std::function<void(QPainter&)>& draw) {
    QImage image = canvas(85, 84);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    draw(p);
    return image;
}

QImage triangleApexUp() {
    // 48 wide, 61 high, apex at the top, horizontal base.
    return figureButton([](QPainter& p) {
        const int left = (85 - 48) / 2, top = (84 - 61) / 2;
        const QPoint apex(left + 24, top), baseLeft(left, top + 60), baseRight(left + 47, top + 60);
        p.drawLine(apex, baseLeft);
        p.drawLine(apex, baseRight);
        p.drawLine(baseLeft, baseRight);
    });
}

QImage placeholderModel(QColor colour) {
    QImage image = canvas(412, 553);
    QPainter p(&image);
    p.fillRect(20, 20, 372, 513, colour);
    return image;
}

} // namespace

std::vector<Picture> zadaniePictures() {
    std::vector<Picture> pictures;
    auto add = [&](const char* file, QImage image, Format format = Format::Bmp24) {
        pictures.push_back({QStringLiteral("zadanie"), QString::fromLatin1(file), format, std::move(image)});
    };
    add("KnKvadr.bmp", figureButton([](QPainter& p) { p.drawRect((85 - 54) / 2, (84 - 54) / 2, 53, 53); }));
    add("KnPryamoug.bmp", figureButton([](QPainter& p) { p.drawRect((85 - 37) / 2, (84 - 54) / 2, 36, 53); }));
    const QImage up = triangleApexUp();
    add("KnTreug1.bmp", up);
    add("KnTreug2.bmp", up.mirrored(false, true));
    add("KnOval.bmp", figureButton([](QPainter& p) { p.drawEllipse((85 - 41) / 2, (84 - 65) / 2, 40, 64); }));
    add("KnKrug.bmp", figureButton([](QPainter& p) { p.drawEllipse((85 - 61) / 2, (84 - 61) / 2, 60, 60); }));

    add("ModKvadr.bmp", placeholderModel(QColor(30, 60, 200)));
    add("ModPryamoug.jpg", placeholderModel(QColor(220, 150, 160)), Format::JpegBaseline);
    add("ModTreug1.bmp", placeholderModel(QColor(130, 110, 90)));
    add("ModTreug2.bmp", placeholderModel(QColor(200, 150, 50)));
    add("ModOval.bmp", placeholderModel(QColor(60, 170, 150)));
    add("ModKrug.bmp", placeholderModel(QColor(130, 50, 160)));
    return pictures;
}

} // namespace artwork
