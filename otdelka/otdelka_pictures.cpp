#include "otdelka/otdelka_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace otdelka {
namespace {

using forms::Drawing;

// The trim colours are the colour buttons' colours; each apron is drawn once per colour and once
// plain (white bands). The stored aprons are drawn without antialiasing, so the seven pictures of
// one apron differ only at the trim's pixels and those carry the exact colour. Enlarged they are
// drawn smooth, each outline over the same strip of the picture as in the stored one (its pixels
// lie right of and below the outline's points), and the ornament's rings as rings.
struct Trim {
    const char* letter;
    QColor colour;
};
const std::array<Trim, 6> kTrims = {{
    {"K", QColor(255, 0, 0)},
    {"O", QColor(255, 128, 0)},
    {"G", QColor(255, 255, 0)},
    {"Z", QColor(0, 128, 0)},
    {"S", QColor(0, 192, 192)},
    {"F", QColor(192, 0, 192)},
}};

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first) path.moveTo(point);
        else path.lineTo(point);
        first = false;
    }
    path.closeSubpath();
    return path;
}

QPainterPath rectangle(qreal left, qreal top, qreal width, qreal height) {
    QPainterPath path;
    path.addRect(left, top, width, height);
    return path;
}

// Smooth drawing is the enlarged one.
bool enlarged(const QPainter& p) { return p.testRenderHint(QPainter::Antialiasing); }

// A dot of a few pixels: the square of pixels in the stored picture, round where it is enlarged.
void dotAt(QPainter& p, const QRect& square) {
    if (enlarged(p)) p.drawEllipse(QRectF(square));
    else p.drawRect(square);
}

// A region with a one-pixel outline, enlarged: the outline over the pixels the stored picture gives
// it (right of and below its points), and the fill moved with it, so that its smooth edge lies
// under the outline as the stored picture's fill does.
QPainterPath onPixels(const QPainterPath& path) { return path.translated(0.5, 0.5); }

// A filled region with its one-pixel outline.
void shape(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& outline = kBlack) {
    const QPen pen(outline, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    if (enlarged(p)) {
        p.fillPath(onPixels(path), fill);
        p.strokePath(onPixels(path), pen);
        return;
    }
    p.setPen(pen);
    p.setBrush(fill);
    p.drawPath(path);
}

void outline(QPainter& p, const QPainterPath& path, const QColor& colour = kBlack) {
    const QPen pen(colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    if (enlarged(p)) {
        p.strokePath(onPixels(path), pen);
        return;
    }
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void line(QPainter& p, const QColor& colour, int x1, int y1, int x2, int y2) {
    p.setPen(QPen(colour, 1));
    if (enlarged(p)) p.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
    else p.drawLine(x1, y1, x2, y2);
}

// Folds of the gathered skirt just under the waistband.
void gathers(QPainter& p, const QColor& colour, int from, int to, int step, int top, int length) {
    for (int x = from; x <= to; x += step) line(p, colour, x, top, x, top + length);
}

QPainter& start(QPainter& p, bool smooth) {
    p.setRenderHint(QPainter::Antialiasing, smooth);
    return p;
}

// ---- Apron 1: red fabric, curved bib top, curved hem -------------------------------------------

void apron1(QPainter& p, const QColor& trim) {
    const QColor fabric(255, 0, 0);

    shape(p, polygon({{52, 31}, {57, 31}, {49, 1}, {44, 1}}), fabric);
    shape(p, polygon({{87, 31}, {92, 31}, {100, 1}, {95, 1}}), fabric);

    // The bib narrows upwards to a curved top edge; its band follows that curve.
    QPainterPath bib;
    bib.moveTo(40, 63);
    bib.lineTo(51, 30);
    bib.quadTo(72, 18, 93, 30);
    bib.lineTo(104, 63);
    bib.closeSubpath();
    shape(p, bib, fabric);
    QPainterPath bibBand;
    bibBand.moveTo(51, 30);
    bibBand.quadTo(72, 18, 93, 30);
    bibBand.lineTo(95, 36);
    bibBand.quadTo(72, 24, 49, 36);
    bibBand.closeSubpath();
    shape(p, bibBand, trim);

    // The skirt widens down to a curved hem with its band.
    QPainterPath skirt;
    skirt.moveTo(22, 72);
    skirt.lineTo(122, 72);
    skirt.lineTo(136, 140);
    skirt.quadTo(72, 166, 8, 140);
    skirt.closeSubpath();
    shape(p, skirt, fabric);
    QPainterPath hemBand;
    hemBand.moveTo(10, 131);
    hemBand.quadTo(72, 157, 134, 131);
    hemBand.lineTo(136, 140);
    hemBand.quadTo(72, 166, 8, 140);
    hemBand.closeSubpath();
    shape(p, hemBand, trim);
    gathers(p, kBlack, 28, 116, 8, 74, 8);

    // The straight waistband stands out past the skirt on both sides.
    shape(p, rectangle(14, 63, 116, 10), fabric);

    for (int left : {30, 82}) {
        QPainterPath pocket;
        pocket.moveTo(left, 92);
        pocket.lineTo(left + 32, 92);
        pocket.lineTo(left + 32, 116);
        pocket.quadTo(left + 32, 124, left + 24, 124);
        pocket.lineTo(left + 8, 124);
        pocket.quadTo(left, 124, left, 116);
        pocket.closeSubpath();
        shape(p, pocket, fabric);
        shape(p, rectangle(left, 92, 32, 6), trim);
    }
}

// ---- Apron 2: blue fabric, rectangular bib, ornamental bands -----------------------------------

// A black band with a row of arches (two concentric half-rings) and dots between them; the arches
// and dots are the trim. The outline takes the band's first and last rows and columns.
void ornament(QPainter& p, int left, int top, int width, int height, int outer, int inner, const QColor& trim) {
    shape(p, rectangle(left, top, width, height), kBlack);
    const int base = top + height - 1; // the arches stand on the band's lowest inside row
    const int period = 2 * outer + 5;
    const int count = std::max(1, (width - 4) / period);
    const int first = left + (width - count * period) / 2 + period / 2 + 1;
    p.setPen(Qt::NoPen);
    p.setBrush(trim);
    const int dotY = base - outer / 2 - 1;
    auto dot = [&](int x) { dotAt(p, QRect(x, dotY, 2, 2)); };
    for (int i = 0; i < count; ++i) {
        const int cx = first + i * period;
        if (enlarged(p)) {
            // The rings the stored picture sets pixel by pixel: one pixel wide, about the middle
            // of the base row's lower edge, their upper halves.
            p.save();
            p.setPen(QPen(trim, 1, Qt::SolidLine, Qt::FlatCap));
            p.setBrush(Qt::NoBrush);
            for (const int r : {outer, inner}) {
                QPainterPath ring;
                ring.moveTo(cx + 0.5 - r, base + 1.0);
                ring.arcTo(QRectF(cx + 0.5 - r, base + 1.0 - r, 2.0 * r, 2.0 * r), 180, -180);
                p.drawPath(ring);
            }
            p.restore();
            dot(cx - period / 2);
            continue;
        }
        for (int y = base - outer; y <= base; ++y) {
            for (int x = cx - outer - 1; x <= cx + outer + 1; ++x) {
                // Pixel centres against the rings about the middle of the base row's lower edge.
                const double d = std::hypot(x + 0.5 - (cx + 0.5), y + 0.5 - (base + 1.0));
                if (std::abs(d - outer) <= 0.5 || std::abs(d - inner) <= 0.5) p.drawRect(QRect(x, y, 1, 1));
            }
        }
        dot(cx - period / 2);
    }
    dot(first + (count - 1) * period + period / 2 - 1);
}

void apron2(QPainter& p, const QColor& trim) {
    const QColor fabric(0, 102, 255);

    shape(p, rectangle(50, 1, 5, 23), fabric);
    shape(p, rectangle(89, 1, 5, 23), fabric);
    shape(p, rectangle(46, 22, 52, 42), fabric);
    ornament(p, 46, 22, 52, 11, 6, 3, trim);

    shape(p, polygon({{26, 72}, {118, 72}, {132, 165}, {12, 165}}), fabric);
    gathers(p, kBlack, 32, 112, 8, 74, 8);
    ornament(p, 12, 150, 120, 15, 8, 4, trim);
    shape(p, rectangle(18, 63, 108, 10), fabric);

    for (int left : {32, 84}) {
        shape(p, rectangle(left, 92, 28, 28), fabric);
        ornament(p, left, 92, 28, 9, 5, 2, trim);
    }
}

// ---- Apron 3: white fabric with blue dots, V-shaped bands --------------------------------------

const QColor kDots(0, 192, 192);

// Small dots, every other row shifted by half a step, only inside the path.
void dotted(QPainter& p, const QPainterPath& within, int step, int size) {
    p.save();
    p.setClipPath(within);
    p.setPen(Qt::NoPen);
    p.setBrush(kDots);
    const QRect box = within.boundingRect().toAlignedRect();
    for (int row = 0, y = box.top() + 2; y <= box.bottom(); ++row, y += step) {
        for (int x = box.left() + 2 + (row % 2) * step / 2; x <= box.right(); x += step) dotAt(p, QRect(x, y, size, size));
    }
    p.restore();
}

void apron3(QPainter& p, const QColor& trim) {
    const QColor grey(128, 128, 128);

    const QPainterPath strapLeft = polygon({{54, 25}, {59, 25}, {55, 1}, {50, 1}});
    const QPainterPath strapRight = polygon({{86, 25}, {91, 25}, {95, 1}, {90, 1}});
    const QPainterPath bib = polygon({{42, 63}, {53, 24}, {92, 24}, {103, 63}});
    const QPainterPath skirt = polygon({{24, 72}, {121, 72}, {137, 138}, {72.5, 157}, {8, 138}});
    for (const QPainterPath* part : {&strapLeft, &strapRight, &bib, &skirt}) {
        shape(p, *part, kWhite);
        dotted(p, *part, 8, 2);
        outline(p, *part);
    }

    // A V across the top of the bib, and a hem band that dips to a point in the middle.
    shape(p, polygon({{53, 24}, {72.5, 38}, {92, 24}, {94, 31}, {72.5, 45}, {51, 31}}), trim);
    shape(p, polygon({{10, 130}, {72.5, 149}, {135, 130}, {137, 138}, {72.5, 157}, {8, 138}}), trim);
    gathers(p, grey, 30, 114, 7, 74, 7);
    shape(p, rectangle(16, 63, 113, 10), kWhite, grey);

    for (int left : {30, 85}) {
        const QPainterPath pocket = rectangle(left, 90, 30, 28);
        shape(p, pocket, kWhite);
        dotted(p, pocket, 4, 1);
        outline(p, pocket);
        shape(p, rectangle(left, 90, 30, 6), trim);
    }
}

// ---- The colour wheel --------------------------------------------------------------------------

void colourWheel(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    // Six equal sectors, red at the top and the others clockwise; Qt's angles run counter-clockwise
    // from three o'clock.
    struct Sector {
        QColor colour;
        int startDegrees;
    };
    const std::array<Sector, 6> sectors = {{
        {QColor(255, 0, 0), 60},
        {QColor(255, 128, 64), 0},
        {QColor(255, 255, 0), -60},
        {QColor(0, 128, 0), -120},
        {QColor(0, 128, 255), 180},
        {QColor(128, 0, 128), 120},
    }};
    const QRectF circle(0.5, 1.5, 291, 291);
    p.setPen(QPen(kBlack, 1));
    for (const Sector& s : sectors) {
        p.setBrush(s.colour);
        p.drawPie(circle, s.startDegrees * 16, 60 * 16);
    }
}

// An apron with its trim: the stored picture is drawn pixel by pixel, the enlarged one smooth.
Drawing apron(QSize size, void (*draw)(QPainter&, const QColor&), QColor trim) {
    return {size, kWhite, [draw, trim](QPainter& p, bool enlarged) { draw(start(p, enlarged), trim); }};
}

} // namespace

std::vector<std::pair<QString, forms::Drawing>> drawings() {
    std::vector<std::pair<QString, forms::Drawing>> pictures;
    pictures.emplace_back(QStringLiteral("Zadanie.bmp"),
                          Drawing{QSize(292, 294), QColor(255, 216, 125), [](QPainter& p, bool) { colourWheel(p); }});
    struct Apron {
        QSize size;
        void (*draw)(QPainter&, const QColor&);
    };
    const std::array<Apron, 3> aprons = {{{QSize(144, 159), apron1}, {QSize(144, 167), apron2}, {QSize(145, 162), apron3}}};
    for (int n = 1; n <= 3; ++n) {
        const Apron& a = aprons[std::size_t(n - 1)];
        pictures.emplace_back(QStringLiteral("F%1.bmp").arg(n), apron(a.size, a.draw, kWhite));
        for (const Trim& trim : kTrims)
            pictures.emplace_back(QStringLiteral("F%1%2.bmp").arg(QLatin1String(trim.letter)).arg(n),
                                  apron(a.size, a.draw, trim.colour));
    }
    return pictures;
}

} // namespace otdelka
