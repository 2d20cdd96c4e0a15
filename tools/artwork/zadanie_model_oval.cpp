// ModOval: a sea-green jacket ballooning into an oval, on a cobbled street.
#include "tools/artwork/zadanie_models.h"
#include "tools/artwork/zadanie_people.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artwork::photo {
namespace {

void houses(QPainter& l, Random& rnd, double base) {
    const std::vector<std::pair<double, QColor>> fronts = {
        {0, rgb(214, 172, 104)}, {120, rgb(196, 116, 82)}, {250, rgb(228, 208, 170)}, {330, rgb(206, 150, 96)}};
    for (std::size_t i = 0; i < fronts.size(); ++i) {
        const double x0 = fronts[i].first, x1 = i + 1 < fronts.size() ? fronts[i + 1].first : kW;
        QLinearGradient g(QPointF(0, 0), QPointF(0, base));
        g.setColorAt(0, tone(fronts[i].second, 1.06));
        g.setColorAt(1, tone(fronts[i].second, 0.82));
        l.fillRect(QRectF(x0, 0, x1 - x0, base), g);
        // Windows in rows, with light frames and a little sky in the glass.
        for (double y = 20; y < base - 90; y += 88) {
            for (double x = x0 + 18; x + 34 < x1 - 8; x += 56) {
                const QRectF w(x, y, 32, 52);
                l.fillRect(w.adjusted(-4, -4, 4, 4), rgb(240, 232, 214));
                QLinearGradient glass(w.topLeft(), w.bottomRight());
                glass.setColorAt(0, rgb(120, 140, 156));
                glass.setColorAt(1, rgb(46, 54, 64));
                l.fillRect(w, glass);
                l.fillRect(QRectF(w.center().x() - 1.5, w.top(), 3, w.height()), rgb(236, 228, 210));
                l.fillRect(QRectF(w.left(), w.center().y() - 1.5, w.width(), 3), rgb(236, 228, 210));
            }
        }
        // A door at street level.
        const QRectF door(x0 + (x1 - x0) * 0.3, base - 92, 40, 92);
        l.fillRect(door.adjusted(-4, -4, 4, 0), rgb(232, 222, 200));
        l.fillRect(door, mix(rgb(70, 48, 34), fronts[i].second, rnd.range(0, 0.3)));
        l.fillRect(QRectF(x0, base - 8, x1 - x0, 8), rgb(120, 110, 100));
    }
}

void cobbles(QPainter& l, Random& rnd, double top) {
    l.fillRect(QRectF(0, top, kW, kH - top), rgb(62, 56, 52));
    double y = top, h = 5;
    int row = 0;
    while (y < kH) {
        const double w = h * 1.5;
        const double offset = (row % 2) * w * 0.5;
        for (double x = -offset; x < kW; x += w + h * 0.18) {
            const QRectF r(x + rnd.centred() * h * 0.08, y, w, h * 0.9);
            const QColor c = mix(rgb(128, 122, 114), rgb(168, 156, 140), rnd.unit());
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, tone(c, 1.15));
            g.setColorAt(1, tone(c, 0.72));
            QPainterPath stone;
            stone.addRoundedRect(r, h * 0.35, h * 0.35);
            l.fillPath(stone, g);
        }
        y += h;
        h *= 1.12;
        ++row;
    }
}

} // namespace

QImage paintOval() {
    QImage photo = newPhoto();
    QPainter p(&photo);
    antialias(p);
    Random rnd(0x4f56414cu);

    const double street = 318;
    layered(
        p,
        [&](QPainter& l) {
            houses(l, rnd, street);
            cobbles(l, rnd, street);
            Random noise(3);
            grain(l, noise, 0.1, 0);
        },
        2);
    // Light falling along the street.
    {
        QLinearGradient light(QPointF(0, 0), QPointF(kW, kH));
        light.setColorAt(0, rgb(255, 240, 210, 50));
        light.setColorAt(1, rgb(0, 0, 0, 60));
        p.fillRect(QRect(0, 0, kW, kH), light);
    }

    const double cx = 194;
    const Skin skin = kFair;
    const Head head{QPointF(cx, 98), 52, skin, Hair::Ponytail, rgb(120, 52, 30), false, 0.1, true};
    paintHair(p, rnd, hairBack(head), head);
    // Black leggings and flat shoes.
    groundShadow(p, QPointF(cx + 6, 506), 60, 8, 0.5);
    for (int side : {-1, 1}) {
        const QPainterPath leg =
            legShape(QPointF(cx + side * 21, 330), QPointF(cx + side * 19, 420), QPointF(cx + side * 18, 492), 34);
        fillVolume(p, leg, rgb(26, 26, 30), {0.7, 0.6, 0.3, 6, 0.2});
        folds(p, leg, rgb(26, 26, 30), {{{{cx + side * 15, 360}, {cx + side * 13, 420}}, 2, true, 0.45}}, 1);
        drawShoe(p, QPointF(cx + side * 18, 486), 26, side, rgb(28, 28, 30), Shoe::Flat, rgb(26, 26, 30));
    }
    drawNeck(p, head, 140, 20);

    const QColor green = rgb(38, 158, 138);
    const QPainterPath jacket = smoothClosed({{cx + 24, 150},
                                              {cx + 62, 166},
                                              {cx + 88, 196},
                                              {cx + 99, 244},
                                              {cx + 93, 290},
                                              {cx + 72, 326},
                                              {cx + 48, 344},
                                              {cx, 349},
                                              {cx - 48, 344},
                                              {cx - 72, 326},
                                              {cx - 93, 290},
                                              {cx - 99, 244},
                                              {cx - 88, 196},
                                              {cx - 62, 166},
                                              {cx - 24, 150},
                                              {cx, 154}});
    castShadow(p, jacket, QPointF(10, 8), 9, 0.3);
    fillVolume(p, jacket, green, {0.35, 0.5, 0.5, 24, 0.25});
    // Full sleeves, and the fullness gathered into the band.
    {
        std::vector<Stroke> s;
        for (int side : {-1, 1}) {
            s.push_back({{{cx + side * 48, 176}, {cx + side * 56, 240}, {cx + side * 58, 300}, {cx + side * 62, 326}},
                         7,
                         false,
                         0.55});
            s.push_back({{{cx + side * 56, 178}, {cx + side * 64, 240}, {cx + side * 66, 300}}, 4, true, 0.4});
            s.push_back({{{cx + side * 80, 210}, {cx + side * 86, 260}, {cx + side * 78, 300}}, 6, true, 0.35});
        }
        for (int i = -5; i <= 5; ++i) {
            const double x = cx + i * 8.5;
            s.push_back({{{x + i * 4.5, 282}, {x + i * 1.5, 320}, {x, 340}}, 3, i % 2 == 0, 0.55});
        }
        for (int i = 0; i < 6; ++i) {
            const double x = cx + 60 + i * 3.5;
            s.push_back({{{x + 6, 296}, {x + 3, 318}, {x, 328}}, 2.5, i % 2 == 0, 0.45});
            s.push_back({{{2 * cx - x - 6, 296}, {2 * cx - x - 3, 318}, {2 * cx - x, 328}}, 2.5, i % 2 == 0, 0.45});
        }
        s.push_back({{{cx - 20, 190}, {cx - 28, 250}}, 8, true, 0.3});
        folds(p, jacket, green, s, 2);
    }
    grain(p, rnd, 0.1, 1, &jacket);
    // Cuffs gathered at the wrists; hands.
    for (int side : {-1, 1}) {
        drawHand(p, skin, QPointF(cx + side * 70, 330), QPointF(cx + side * 74, 356), 20, -side);
        QPainterPath band;
        band.addRoundedRect(QRectF(cx + side * 70 - 13, 318, 26, 14), 5, 5);
        fillVolume(p, band, tone(green, 0.9), {0.3, 0.55, 0.4, 4, 0.2});
    }
    // The band at the hips.
    {
        QPainterPath band;
        band.addRoundedRect(QRectF(cx - 52, 336, 104, 20), 8, 8);
        castShadow(p, band, QPointF(0, -3), 3, 0.4, &jacket);
        fillVolume(p, band, tone(green, 0.92), {0.3, 0.55, 0.4, 5, 0.2});
        p.setPen(QPen(withAlpha(tone(green, 0.5), 110), 1.2));
        for (double x = cx - 48; x < cx + 50; x += 4) p.drawLine(QPointF(x, 339), QPointF(x, 353));
    }
    // Centre front and the high collar.
    p.setPen(QPen(withAlpha(tone(green, 0.35), 170), 2.2));
    p.drawLine(QPointF(cx + 2, 160), QPointF(cx + 2, 340));
    {
        const QPainterPath collar = smoothClosed({{cx - 24, 124}, {cx, 128}, {cx + 24, 124}, {cx + 32, 160, true},
                                                  {cx, 166}, {cx - 32, 160, true}});
        castShadow(p, collar, QPointF(1, 4), 3, 0.45, &jacket);
        fillVolume(p, collar, green, {0.35, 0.5, 0.45, 6, 0.25});
        folds(p, collar, green,
              {{{{cx - 20, 132}, {cx - 24, 158}}, 3, false, 0.5}, {{{cx + 14, 132}, {cx + 18, 158}}, 3, false, 0.5},
               {{{cx - 4, 132}, {cx - 4, 160}}, 3, true, 0.5}},
              1);
    }
    drawHead(p, rnd, head, false);
    p.end();
    return finish(photo, 505);
}

} // namespace artwork::photo
