/*
 * Draws the six 128-pixel icons of the desktop menu and lists them as PNG pictures for the icons
 * folder. Each icon function takes a transparent ARGB32 canvas, turns on antialiasing, paints the
 * shared rounded tile in its own colour, then draws its motif at fixed coordinates. iconPictures
 * pairs each image with its file name, and that order is the order main writes them in.
 */
#include "tools/artwork/artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace artwork {
namespace {

// Side of every icon in pixels; all drawing coordinates below assume it.
constexpr int kSize = 128;

// Starting transparent keeps the corners outside the rounded tile clear in the PNG.
QImage transparentCanvas() {
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// The tile leaves a 6-pixel margin on each side (6 + 116 = 122 of 128), and its border is the fill
// colour darkened.
void tile(QPainter& p, QColor colour) {
    p.setPen(QPen(colour.darker(140), 3));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(6, 6, 116, 116), 20, 20);
}

// A dress whose silhouette is outlined by a triangle: matching garments to figures.
QImage zadanieIcon() {
    QImage image = transparentCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    tile(p, QColor(255, 192, 128));
    QPainterPath dress;
    dress.moveTo(54, 26);
    dress.lineTo(74, 26);
    dress.lineTo(78, 48);
    dress.lineTo(100, 104);
    dress.lineTo(28, 104);
    dress.lineTo(50, 48);
    dress.closeSubpath();
    p.setPen(QPen(QColor(90, 40, 20), 2));
    p.setBrush(QColor(200, 60, 90));
    p.drawPath(dress);
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Drawn after the dress with no brush, so the triangle only outlines it and the dress stays
    // visible inside.
    p.drawPolygon(QPolygonF({QPointF(64, 14), QPointF(110, 112), QPointF(18, 112)}));
    return image;
}

// A test sheet with ticked answers and a red mark circle.
QImage kontrolIcon() {
    QImage image = transparentCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    tile(p, QColor(192, 192, 255));
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(28, 18, 64, 90));
    for (int row = 0; row < 4; ++row) {
        // Rows sit at y = 34, 52, 70 and 88, one box and one answer line each.
        const qreal y = 34 + row * 18;
        p.setPen(QPen(QColor(0, 0, 128), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(36, y - 6, 10, 10));
        p.drawLine(QPointF(52, y), QPointF(84, y));
        // The third row (row 2) is left without a tick.
        if (row != 2) {
            p.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The tick's points are placed relative to the row's box, which spans x 36 to 46 and y
            // − 6 to y + 4.
            p.drawPolyline(QPolygonF({QPointF(37, y - 2), QPointF(41, y + 3), QPointF(49, y - 9)}));
        }
    }
    p.setPen(QPen(QColor(220, 0, 0), 5));
    p.setBrush(Qt::NoBrush);
    // The mark circle, centred at (92, 94) with radius 18, overlaps the sheet's lower right
    // corner.
    p.drawEllipse(QPointF(92, 94), 18, 18);
    return image;
}

// An apron: bib with straps, gathered skirt, two pockets, a black band.
QImage komplektIcon() {
    QImage image = transparentCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    tile(p, QColor(255, 197, 168));
    p.setPen(QPen(Qt::black, 2.5));
    p.drawLine(QPointF(50, 14), QPointF(50, 30));
    p.drawLine(QPointF(78, 14), QPointF(78, 30));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(46, 30), QPointF(82, 30), QPointF(88, 58), QPointF(40, 58)}));
    p.setBrush(Qt::black);
    p.drawRect(QRectF(44, 32, 40, 7));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(30, 58, 68, 8));
    QPainterPath skirt;
    skirt.moveTo(34, 66);
    skirt.lineTo(94, 66);
    skirt.cubicTo(104, 84, 106, 100, 104, 112);
    skirt.lineTo(24, 112);
    skirt.cubicTo(22, 100, 24, 84, 34, 66);
    p.drawPath(skirt);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 6; ++col) p.drawEllipse(QPointF(36 + col * 11 + (row % 2) * 5, 74 + row * 12), 2.2, 2.2);
    p.setPen(QPen(Qt::black, 2.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(36, 84, 18, 18));
    p.drawRect(QRectF(74, 84, 18, 18));
    p.setBrush(Qt::black);
    // The black bands are drawn after the pockets so they lie over their top 5 pixels.
    p.drawRect(QRectF(36, 84, 18, 5));
    p.drawRect(QRectF(74, 84, 18, 5));
    return image;
}

// The six-colour wheel of trim colours.
QImage otdelkaIcon() {
    QImage image = transparentCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    tile(p, QColor(255, 216, 125));
    const QColor colours[6] = {QColor(255, 0, 0),   QColor(255, 128, 0), QColor(255, 255, 0),
                               QColor(0, 128, 0),   QColor(0, 128, 255), QColor(128, 0, 128)};
    const QRectF circle(18, 18, 92, 92);
    p.setPen(QPen(Qt::black, 2));
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. Slice i starts
    // at 120 − 60i degrees and spans −60, so slice 0 runs from 120 to 60 degrees and slice 1 from
    // 60 to 0.
    for (int i = 0; i < 6; ++i) {
        p.setBrush(colours[i]);
        // Red centred at the top, then clockwise.
        p.drawPie(circle, int((120 - 60 * i) * 16), -60 * 16);
    }
    return image;
}

// An open book with lines of text and a threaded needle across it: the teacher's guide.
QImage guideIcon() {
    QImage image = transparentCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    tile(p, QColor(190, 225, 180));
    // The two pages, meeting at the spine, with the cover showing beneath them.
    p.setPen(QPen(QColor(30, 70, 40), 2.5));
    p.setBrush(QColor(40, 110, 60));
    // The cover reaches past the pages at every edge, so a green rim shows around them.
    p.drawPolygon(QPolygonF({QPointF(14, 36), QPointF(64, 44), QPointF(114, 36), QPointF(114, 102), QPointF(64, 110),
                             QPointF(14, 102)}));
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(20, 30), QPointF(62, 38), QPointF(62, 102), QPointF(20, 94)}));
    p.drawPolygon(QPolygonF({QPointF(66, 38), QPointF(108, 30), QPointF(108, 94), QPointF(66, 102)}));
    p.setPen(QPen(QColor(0, 0, 128), 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int row = 0; row < 5; ++row) {
        const qreal y = 46 + row * 10;
        // Each line slopes toward the spine; the row * 0.2 term moves the outer end down slightly
        // more on each lower row.
        p.drawLine(QPointF(27, y - 4 + row * 0.2), QPointF(56, y + 1.5));
        p.drawLine(QPointF(72, y + 1.5), QPointF(101, y - 4 + row * 0.2));
    }
    // A needle laid across the pages, its red thread running off in a loop.
    p.setPen(QPen(QColor(200, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath thread;
    thread.moveTo(88, 22);
    thread.cubicTo(104, 8, 118, 24, 104, 40);
    thread.cubicTo(96, 50, 110, 60, 116, 56);
    p.drawPath(thread);
    p.setPen(QPen(QColor(90, 90, 90), 4, Qt::SolidLine, Qt::RoundCap));
    // The needle is drawn after the thread, so it covers the thread's starting end near (88, 22).
    p.drawLine(QPointF(40, 70), QPointF(90, 20));
    p.setPen(QPen(QColor(230, 230, 230), 1.5));
    // A short pale stroke near the needle's upper end, drawn over it.
    p.drawLine(QPointF(85, 25), QPointF(89, 21));
    return image;
}

// An open class register: names down the left page, each pupil's result as a bar on the right,
// green for the answers that counted and red for the rest.
QImage zhurnalIcon() {
    QImage image = transparentCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    tile(p, QColor(176, 224, 200));
    p.setPen(QPen(QColor(0, 70, 40), 2));
    p.setBrush(QColor(0, 110, 70));
    p.drawRoundedRect(QRectF(14, 24, 100, 84), 4, 4);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(19, 28), QPointF(62, 32), QPointF(62, 102), QPointF(19, 98)}));
    p.drawPolygon(QPolygonF({QPointF(66, 32), QPointF(109, 28), QPointF(109, 98), QPointF(66, 102)}));
    // Answers that counted for each of five pupils, out of 8.
    const int right[5] = {8, 6, 7, 3, 5};
    for (int row = 0; row < 5; ++row) {
        const qreal y = 44 + row * 12;
        p.setPen(QPen(QColor(0, 0, 128), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(25, y), QPointF(row % 2 ? 48 : 55, y));
        const qreal barLeft = 72, unit = 4.2;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 150, 60));
        p.drawRect(QRectF(barLeft, y - 4, right[row] * unit, 7));
        p.setBrush(QColor(210, 30, 30));
        // The red part starts where the green ends and covers the rest of the 8 units. For
        // example, with 8 × 4.2 = 33.6 pixels, every bar runs from x 72 to 105.6, inside the page
        // edge at 109.
        p.drawRect(QRectF(barLeft + right[row] * unit, y - 4, (8 - right[row]) * unit, 7));
    }
    return image;
}

} // namespace

// All six icons share the program name "icons", so save puts them in one folder.
std::vector<Picture> iconPictures() {
    const QString program = QStringLiteral("icons");
    return {{program, QStringLiteral("zadanie.png"), Format::Png, zadanieIcon()},
            {program, QStringLiteral("kontrol.png"), Format::Png, kontrolIcon()},
            {program, QStringLiteral("komplekt.png"), Format::Png, komplektIcon()},
            {program, QStringLiteral("otdelka.png"), Format::Png, otdelkaIcon()},
            {program, QStringLiteral("zhurnal.png"), Format::Png, zhurnalIcon()},
            {program, QStringLiteral("guide.png"), Format::Png, guideIcon()}};
}

} // namespace artwork
