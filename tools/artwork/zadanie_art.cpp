// The pictures of the silhouette exercise: six figure buttons (plain black outlines) and the six
// model photographs (zadanie_model_*.cpp).
#include "tools/artwork/artwork.h"
#include "tools/artwork/zadanie_models.h"

#include <QPainter>

#include <functional>

namespace artwork {
namespace {

// Black outlines, two colours only, centred on an 85 x 84 white picture.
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

    add("ModKvadr.bmp", photo::paintModel(photo::Model::Kvadr));
    add("ModPryamoug.jpg", photo::paintModel(photo::Model::Pryamoug), Format::JpegBaseline);
    add("ModTreug1.bmp", photo::paintModel(photo::Model::Treug1));
    add("ModTreug2.bmp", photo::paintModel(photo::Model::Treug2));
    add("ModOval.bmp", photo::paintModel(photo::Model::Oval));
    add("ModKrug.bmp", photo::paintModel(photo::Model::Krug));
    return pictures;
}

} // namespace artwork

