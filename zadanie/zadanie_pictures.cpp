#include "zadanie/zadanie_pictures.h"

#include <QPainterPath>

namespace zadanie {
namespace {

constexpr QSize kPicture(85, 84);

// Black 1-pixel outlines, two colours only, centred on an 85 x 84 white picture. Enlarged, the
// outline keeps its place and width: the stored picture's lines cover the pixels right of and
// below their points, so the smooth line runs half a pixel further, and its corners stay square.
forms::Drawing figure(const std::function<void(QPainter&)>& outline, Qt::PenJoinStyle join = Qt::MiterJoin) {
    return {kPicture, Qt::white, [outline, join](QPainter& p, bool enlarged) {
                p.setRenderHint(QPainter::Antialiasing, enlarged);
                p.setPen(enlarged ? QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, join) : QPen(Qt::black, 1));
                p.setBrush(Qt::NoBrush);
                if (enlarged) p.translate(0.5, 0.5);
                outline(p);
            }};
}

// 48 wide, 61 high, apex at the top, horizontal base.
constexpr int kTriangleLeft = (85 - 48) / 2, kTriangleTop = (84 - 61) / 2;
const QPoint kApex(kTriangleLeft + 24, kTriangleTop), kBaseLeft(kTriangleLeft, kTriangleTop + 60),
    kBaseRight(kTriangleLeft + 47, kTriangleTop + 60);

void apexUpLines(QPainter& p) {
    p.drawLine(kApex, kBaseLeft);
    p.drawLine(kApex, kBaseRight);
    p.drawLine(kBaseLeft, kBaseRight);
}

// Enlarged, one closed outline, so that the corners join instead of overlapping caps.
void apexUpOutline(QPainter& p) { p.drawPolygon(QPolygon({kApex, kBaseRight, kBaseLeft})); }

forms::Drawing apexUp() {
    return {kPicture, Qt::white, [](QPainter& p, bool enlarged) {
                figure(enlarged ? apexUpOutline : apexUpLines, Qt::RoundJoin).paint(p, enlarged);
            }};
}

// The stored picture is the apex-up one mirrored top to bottom, pixel row for pixel row; enlarged,
// the mirrored outline.
forms::Drawing apexDown() {
    return {kPicture, Qt::white, [](QPainter& p, bool enlarged) {
                if (!enlarged) {
                    p.drawImage(0, 0, apexUp().image().mirrored(false, true));
                    return;
                }
                // Row y of the picture goes to row 83 - y: the strip from y to y + 1 to the strip
                // from 83 - y to 84 - y.
                p.translate(0, kPicture.height());
                p.scale(1, -1);
                apexUp().paint(p, true);
            }};
}

} // namespace

std::vector<std::pair<QString, forms::Drawing>> figureDrawings() {
    return {
        {QStringLiteral("KnKvadr.bmp"), figure([](QPainter& p) { p.drawRect((85 - 54) / 2, (84 - 54) / 2, 53, 53); })},
        {QStringLiteral("KnPryamoug.bmp"),
         figure([](QPainter& p) { p.drawRect((85 - 37) / 2, (84 - 54) / 2, 36, 53); })},
        {QStringLiteral("KnTreug1.bmp"), apexUp()},
        {QStringLiteral("KnTreug2.bmp"), apexDown()},
        {QStringLiteral("KnOval.bmp"), figure([](QPainter& p) { p.drawEllipse((85 - 41) / 2, (84 - 65) / 2, 40, 64); })},
        {QStringLiteral("KnKrug.bmp"), figure([](QPainter& p) { p.drawEllipse((85 - 61) / 2, (84 - 61) / 2, 60, 60); })},
    };
}

} // namespace zadanie
