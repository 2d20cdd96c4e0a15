#include "komplekt/komplekt_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

// The apron parts, bibs and pockets of the assembly exercise. The pictures are drawn large and
// shown small (a pocket at about a quarter of its size), so every outline, band and dot is bold
// enough to survive the scaling. The motifs the pupil matches are drawn by shared helpers, so the
// same motif looks the same wherever it appears. The drawings are smooth already: enlarged, they
// are drawn the same way at more pixels.
namespace komplekt {
namespace {

using forms::Drawing;

const QColor kInk = Qt::black;
const QColor kNavy(0, 0, 128);

QPainter& begin(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    return p;
}

QPen outlinePen(QColor colour, qreal width) { return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Rings in staggered rows over the whole picture; the caller clips them to the fabric.
void ringDots(QPainter& p, const QRectF& area, qreal dx, qreal dy, qreal radius, qreal width, QColor colour) {
    p.save();
    p.setPen(QPen(colour, width));
    p.setBrush(Qt::NoBrush);
    int row = 0;
    for (qreal y = area.top(); y <= area.bottom() + radius; y += dy, ++row) {
        const qreal shift = (row % 2) ? dx / 2 : 0;
        for (qreal x = area.left() - dx + shift; x <= area.right() + radius; x += dx)
            p.drawEllipse(QPointF(x, y), radius, radius);
    }
    p.restore();
}

// A black band with a white ornament of nested arches standing on its lower part and a white dot
// between every two arches; the arches are centred along the band.
void archBand(QPainter& p, const QRectF& band) {
    const qreal h = band.height();
    p.save();
    p.fillRect(band, kInk);
    const qreal outer = 0.34 * h;
    const qreal inner = 0.15 * h;
    const qreal stroke = 0.11 * h;
    const qreal base = band.bottom() - 0.16 * h;
    const qreal pitch = 2 * outer + 0.42 * h;
    const int count = qMax(1, int((band.width() - 0.2 * h) / pitch) + 1);
    const qreal first = band.center().x() - pitch * (count - 1) / 2.0;
    p.setPen(QPen(Qt::white, stroke, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    for (int i = -1; i <= count; ++i) {
        const qreal cx = first + pitch * i;
        for (const qreal r : {outer, inner}) {
            QPainterPath arch;
            arch.moveTo(cx - r, base);
            arch.arcTo(QRectF(cx - r, base - r, 2 * r, 2 * r), 180, -180);
            p.drawPath(arch);
        }
        // The dot between this arch and the next.
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const qreal dot = 0.085 * h;
        p.drawEllipse(QPointF(cx + pitch / 2, base - 0.5 * outer), dot, dot);
        p.restore();
    }
    p.restore();
}

// The region between an edge and the same edge moved down by `depth`, over the picture's width.
QPainterPath bandBelow(const std::function<qreal(qreal)>& edge, qreal width, qreal depth) {
    QPainterPath band;
    const int steps = 64;
    for (int i = 0; i <= steps; ++i) {
        const qreal x = -10 + (width + 20) * i / steps;
        if (i == 0) band.moveTo(x, edge(x));
        else band.lineTo(x, edge(x));
    }
    for (int i = steps; i >= 0; --i) {
        const qreal x = -10 + (width + 20) * i / steps;
        band.lineTo(x, edge(x) + depth);
    }
    band.closeSubpath();
    return band;
}

// ---- Apron parts --------------------------------------------------------------------------------

enum class Hem { Point, Straight, Curve };

// The shared cut: a narrow straight waistband, a skirt whose sides curve outwards, and short
// gather strokes under the band on each side.
struct ApronCut {
    int width;
    int height;
    Hem hem;
    qreal bandTop = 6, bandBottom = 24, bandLeft = 0, bandRight = 0;
    qreal hemSide = 0, hemMiddle = 0, hemLeft = 10, hemRight = 0;

    ApronCut(int w, int h, Hem kind) : width(w), height(h), hem(kind) {
        bandLeft = 80;
        bandRight = w - 80;
        hemRight = w - 10;
        hemSide = kind == Hem::Straight ? h - 8 : h - 34;
        hemMiddle = kind == Hem::Straight ? h - 8 : h - 6;
    }

    // The hem's height at x: a shallow point, a straight line or a curve lowest in the middle.
    qreal hemAt(qreal x) const {
        const qreal half = (hemRight - hemLeft) / 2;
        const qreal t = qBound<qreal>(-1, (x - width / 2.0) / half, 1);
        switch (hem) {
        case Hem::Point: return hemMiddle - (hemMiddle - hemSide) * qAbs(t);
        case Hem::Straight: return hemSide;
        case Hem::Curve: return hemMiddle - (hemMiddle - hemSide) * t * t;
        }
        return hemSide;
    }

    QPainterPath skirt() const {
        QPainterPath path;
        path.moveTo(bandLeft, bandBottom);
        path.lineTo(bandRight, bandBottom);
        path.cubicTo(bandRight + 30, bandBottom + 40, hemRight - 4, hemSide - 70, hemRight, hemAt(hemRight));
        const int steps = 48;
        for (int i = 1; i <= steps; ++i) {
            const qreal x = hemRight - (hemRight - hemLeft) * i / steps;
            path.lineTo(x, hemAt(x));
        }
        path.cubicTo(hemLeft + 4, hemSide - 70, bandLeft - 30, bandBottom + 40, bandLeft, bandBottom);
        path.closeSubpath();
        return path;
    }
};

Drawing apronPart(int w, int h, Hem hem, std::function<void(QPainter&, const ApronCut&)> fabric) {
    return {QSize(w, h), Qt::white, [w, h, hem, fabric](QPainter& p, bool) {
        const ApronCut cut(w, h, hem);
        begin(p);
        const QPainterPath skirt = cut.skirt();
        p.save();
        p.setClipPath(skirt);
        fabric(p, cut);
        p.restore();

        p.setPen(outlinePen(kInk, 4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(skirt);
        // Gathers under the band, five on each side, leaning out like the folds they stand for.
        p.setPen(outlinePen(kInk, 3));
        for (int i = 0; i < 5; ++i) {
            const qreal x = cut.bandLeft + 10 + 9 * i;
            p.drawLine(QPointF(x, cut.bandBottom + 3), QPointF(x - 3, cut.bandBottom + 17));
            const qreal xr = cut.bandRight - 10 - 9 * i;
            p.drawLine(QPointF(xr, cut.bandBottom + 3), QPointF(xr + 3, cut.bandBottom + 17));
        }
        p.setPen(outlinePen(kInk, 4));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(cut.bandLeft - 6, cut.bandTop, cut.bandRight - cut.bandLeft + 12, cut.bandBottom - cut.bandTop));
    }};
}

Drawing fartuk1() {
    // Dotted fabric; the pointed hem edged with a broad black band that follows the point.
    return apronPart(290, 204, Hem::Point, [](QPainter& p, const ApronCut& cut) {
        ringDots(p, QRectF(0, cut.bandBottom + 26, cut.width, cut.height), 26, 24, 5.5, 3.5, kNavy);
        p.fillPath(bandBelow([&](qreal x) { return cut.hemAt(x) - 26; }, cut.width, 40), kInk);
    });
}

Drawing fartuk2() {
    // Plain fabric; the straight hem with the arch-and-dot band.
    return apronPart(288, 201, Hem::Straight, [](QPainter& p, const ApronCut& cut) {
        archBand(p, QRectF(0, cut.hemSide - 44, cut.width, 46));
    });
}

Drawing fartuk3() {
    // Plain fabric, curved hem, no trim.
    return apronPart(288, 198, Hem::Curve, [](QPainter&, const ApronCut&) {});
}

// ---- Bibs ---------------------------------------------------------------------------------------

// A bib body: its outline, and the top corners where the straps stand.
struct BibCut {
    int width;
    int height;
    QPainterPath body;
    QPointF topLeft;
    QPointF topRight;
};

constexpr qreal kStrapTop = 4;
constexpr qreal kBodyTop = 50;

BibCut trapezoid(int w, int h, const std::function<qreal(qreal)>& topEdge = {}) {
    BibCut cut{w, h, {}, QPointF(0.24 * w, kBodyTop), QPointF(0.76 * w, kBodyTop)};
    cut.body.moveTo(cut.topLeft);
    if (topEdge) {
        const int steps = 48;
        for (int i = 1; i < steps; ++i) {
            const qreal x = cut.topLeft.x() + (cut.topRight.x() - cut.topLeft.x()) * i / steps;
            cut.body.lineTo(x, topEdge(x));
        }
    }
    cut.body.lineTo(cut.topRight);
    cut.body.lineTo(w - 8, h - 8);
    cut.body.lineTo(8, h - 8);
    cut.body.closeSubpath();
    return cut;
}

BibCut rectangle(int w, int h) {
    BibCut cut{w, h, {}, QPointF(16, kBodyTop), QPointF(w - 16, kBodyTop)};
    cut.body.addRect(QRectF(cut.topLeft, QPointF(w - 16, h - 8)));
    return cut;
}

Drawing bib(const BibCut& cut, QColor ink, std::function<void(QPainter&)> fabric) {
    return {QSize(cut.width, cut.height), Qt::white, [cut, ink, fabric](QPainter& p, bool) {
        begin(p);
        p.save();
        p.setClipPath(cut.body);
        fabric(p);
        p.restore();
        p.setPen(outlinePen(ink, 6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(cut.body);
        // A strap at each upper corner: a pair of upright lines.
        p.setPen(outlinePen(ink, 5));
        for (const qreal x : {cut.topLeft.x() + 4, cut.topLeft.x() + 24, cut.topRight.x() - 24, cut.topRight.x() - 4})
            p.drawLine(QPointF(x, kStrapTop), QPointF(x, kBodyTop));
    }};
}

Drawing grudka1() {
    // A straight black band just under the top edge, below a narrow white strip.
    return bib(trapezoid(217, 249), kInk, [](QPainter& p) { p.fillRect(QRectF(0, kBodyTop + 12, 217, 42), kInk); });
}

Drawing grudka2() {
    // Drawn in navy; larger ring dots, no band.
    return bib(trapezoid(232, 248), kNavy,
               [](QPainter& p) { ringDots(p, QRectF(0, kBodyTop + 20, 232, 248), 46, 40, 11, 6, kNavy); });
}

Drawing grudka3() {
    return bib(rectangle(180, 253), kInk, [](QPainter& p) { archBand(p, QRectF(0, kBodyTop, 180, 62)); });
}

Drawing grudka4() {
    return bib(trapezoid(229, 249), kInk, [](QPainter& p) { archBand(p, QRectF(0, kBodyTop, 229, 62)); });
}

Drawing grudka5() {
    // The top edge dips to a point in the middle and is edged with a black band of that shape.
    const qreal w = 219;
    auto edge = [w](qreal x) { return kBodyTop + 52 * (1 - qAbs(x - w / 2) / (0.26 * w)); };
    const BibCut cut = trapezoid(219, 251, edge);
    return bib(cut, kInk, [=](QPainter& p) { p.fillPath(bandBelow(edge, w, 40), kInk); });
}

Drawing grudka6() {
    // The top edge curves down towards the middle; a curved black band below a narrow white strip.
    const qreal w = 221;
    auto edge = [w](qreal x) {
        const qreal t = (x - w / 2) / (0.26 * w);
        return kBodyTop + 44 * (1 - t * t);
    };
    const BibCut cut = trapezoid(221, 251, edge);
    return bib(cut, kInk, [=](QPainter& p) {
        p.fillPath(bandBelow([&](qreal x) { return edge(x) + 12; }, w, 40), kInk);
    });
}

// ---- Pockets ------------------------------------------------------------------------------------

constexpr qreal kPocketMargin = 12;

QPainterPath squarePocket(int w, int h) {
    QPainterPath path;
    path.addRect(QRectF(kPocketMargin, kPocketMargin, w - 2 * kPocketMargin, h - 2 * kPocketMargin));
    return path;
}

// Straight sides and a bottom rounded like a U; the top is straight or dips with `topEdge`.
QPainterPath roundedPocket(int w, int h, const std::function<qreal(qreal)>& topEdge = {}) {
    const qreal l = kPocketMargin, r = w - kPocketMargin, b = h - kPocketMargin;
    QPainterPath path;
    path.moveTo(l, kPocketMargin);
    if (topEdge) {
        const int steps = 48;
        for (int i = 1; i < steps; ++i) {
            const qreal x = l + (r - l) * i / steps;
            path.lineTo(x, topEdge(x));
        }
    }
    path.lineTo(r, kPocketMargin);
    path.lineTo(r, 0.5 * h);
    path.cubicTo(r, b, r - 0.2 * w, b, w / 2.0, b);
    path.cubicTo(l + 0.2 * w, b, l, b, l, 0.5 * h);
    path.closeSubpath();
    return path;
}

Drawing pocket(int w, int h, const QPainterPath& outline, std::function<void(QPainter&)> fabric) {
    return {QSize(w, h), Qt::white, [outline, fabric](QPainter& p, bool) {
        begin(p);
        p.save();
        p.setClipPath(outline);
        fabric(p);
        p.restore();
        p.setPen(outlinePen(kInk, 7));
        p.setBrush(Qt::NoBrush);
        p.drawPath(outline);
    }};
}

Drawing karman1() {
    return pocket(170, 173, squarePocket(170, 173),
                  [](QPainter& p) { archBand(p, QRectF(0, kPocketMargin, 170, 64)); });
}

Drawing karman2() {
    // Solid black, straight top, the bottom coming to a point in the middle.
    const qreal w = 172, h = 181, m = kPocketMargin;
    QPainterPath outline;
    outline.moveTo(m, m);
    outline.lineTo(w - m, m);
    outline.lineTo(w - m, 0.58 * h);
    outline.lineTo(w / 2, h - 8);
    outline.lineTo(m, 0.58 * h);
    outline.closeSubpath();
    return pocket(172, 181, outline, [](QPainter& p) { p.fillRect(QRectF(0, 0, 172, 181), kInk); });
}

Drawing karman3() {
    // Straight top with a broad black band, curved bottom, navy ring dots.
    return pocket(166, 176, roundedPocket(166, 176), [](QPainter& p) {
        ringDots(p, QRectF(0, kPocketMargin + 62, 166, 176), 40, 34, 10, 6, kNavy);
        p.fillRect(QRectF(0, kPocketMargin, 166, 44), kInk);
    });
}

Drawing karman4() {
    // The top edge curves down towards the middle, the bottom is curved; a curved black band
    // below a narrow white strip.
    const qreal w = 171;
    auto edge = [w](qreal x) {
        const qreal t = (x - w / 2) / (w / 2 - kPocketMargin);
        return kPocketMargin + 34 * (1 - t * t);
    };
    return pocket(171, 173, roundedPocket(171, 173, edge), [=](QPainter& p) {
        p.fillPath(bandBelow([&](qreal x) { return edge(x) + 12; }, w, 40), kInk);
    });
}

Drawing karman5() {
    // Square, a broad black band across the top, navy ring dots.
    return pocket(166, 169, squarePocket(166, 169), [](QPainter& p) {
        ringDots(p, QRectF(0, kPocketMargin + 62, 166, 169), 40, 34, 10, 6, kNavy);
        p.fillRect(QRectF(0, kPocketMargin, 166, 44), kInk);
    });
}

Drawing karman6() {
    // No trim at all.
    return pocket(184, 181, squarePocket(184, 181), [](QPainter&) {});
}

} // namespace

std::vector<std::pair<QString, forms::Drawing>> drawings() {
    std::vector<std::pair<QString, forms::Drawing>> pictures;
    auto add = [&](const char* file, Drawing drawing) { pictures.emplace_back(QString::fromLatin1(file), std::move(drawing)); };
    // The bib and pocket places have no files of their own: they show Grudka1.bmp and Karman3.bmp.
    add("Fartuk1.bmp", fartuk1());
    add("Fartuk2.bmp", fartuk2());
    add("Fartuk3.bmp", fartuk3());
    add("Grudka1.bmp", grudka1());
    add("Grudka2.bmp", grudka2());
    add("Grudka3.bmp", grudka3());
    add("Grudka4.bmp", grudka4());
    add("Grudka5.bmp", grudka5());
    add("Grudka6.bmp", grudka6());
    add("Karman1.bmp", karman1());
    add("Karman2.bmp", karman2());
    add("Karman3.bmp", karman3());
    add("Karman4.bmp", karman4());
    add("Karman5.bmp", karman5());
    add("Karman6.bmp", karman6());
    return pictures;
}

} // namespace komplekt
