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

// The jacket fills the oval the exercise draws over this picture: from the top of the high collar to
// the band at the hips, an upright balloon clearly taller than it is wide.
struct Jacket {
    double cx, cy, rx, ry, top, bottom;
    QPainterPath balloon, collar, band;
};

Jacket jacket() {
    const QRectF place = overlayBox(7920, 8520, 5400, 615, 1095);
    Jacket j{place.center().x(), place.center().y(), place.width() / 2, place.height() / 2, place.top(), place.bottom(),
             {}, {}, {}};
    // The balloon: the oval itself, a little fuller where the sleeves puff out at the sides.
    std::vector<Pt> pts;
    for (int i = 0; i < 36; ++i) {
        const double a = i * std::numbers::pi / 18.0;
        const double puff = 1.0 + 0.035 * std::pow(std::sin(2 * a), 2.0);
        pts.push_back({j.cx + j.rx * puff * std::cos(a), j.cy - j.ry * std::sin(a)});
    }
    j.balloon = smoothClosed(pts);
    // The high funnel collar stands up out of the top of the balloon and hides the neck.
    const double t = j.top;
    j.collar = smoothClosed({{j.cx - 19, t + 1}, {j.cx, t + 4}, {j.cx + 19, t + 1}, {j.cx + 27, t + 34, true},
                             {j.cx, t + 40}, {j.cx - 27, t + 34, true}});
    // The band gathers the hem in at the hips.
    j.band.addRoundedRect(QRectF(j.cx - 31, j.bottom - 19, 62, 19), 7, 7);
    return j;
}

} // namespace

QPainterPath garmentOval() {
    const Jacket j = jacket();
    return j.balloon.united(j.collar).united(j.band);
}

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
        4);
    // Light falling along the street.
    {
        QLinearGradient light(QPointF(0, 0), QPointF(kW, kH));
        light.setColorAt(0, rgb(255, 240, 210, 50));
        light.setColorAt(1, rgb(0, 0, 0, 60));
        p.fillRect(QRect(0, 0, kW, kH), light);
    }

    const Jacket j = jacket();
    const double cx = j.cx;
    const Skin skin = kFair;
    const Head head{QPointF(cx, j.top - 26), 48, skin, Hair::Ponytail, rgb(120, 52, 30), false, 0.1, true};
    paintHair(p, rnd, hairBack(head), head);
    // Black leggings and flat shoes.
    {
        QPainterPath figure = garmentOval().united(ellipse(head.centre, 26, 36));
        figure.addRect(QRectF(cx - 32, j.bottom - 20, 64, 506 - (j.bottom - 20)));
        QPainterPath ground;
        ground.addRect(QRectF(0, street, kW, kH - street));
        sunShadow(p, figure, 506, 0.34, 0.38, 5, 0.4, ground);
    }
    groundShadow(p, QPointF(cx + 10, 506), 62, 8, 0.5);
    for (int side : {-1, 1}) {
        const QPainterPath leg = legShape(QPointF(cx + side * 19, j.bottom - 20), QPointF(cx + side * 17, 405),
                                          QPointF(cx + side * 15, 488), 33);
        fillVolume(p, leg, rgb(26, 26, 30), {0.35, 0.6, 0.3, 6, 0.2});
        folds(p, leg, rgb(26, 26, 30), {{{{cx + side * 12, 350}, {cx + side * 11, 420}}, 2, true, 0.45}}, 1);
        groundShadow(p, QPointF(cx + side * 17 + 2, 508), 15, 3, 0.6);
        drawShoe(p, QPointF(cx + side * 16, 484), 25, side, rgb(28, 28, 30), Shoe::Flat, rgb(26, 26, 30));
    }
    drawNeck(p, head, j.top + 10, 19);

    const QColor green = rgb(38, 158, 138);
    const QPainterPath& body = j.balloon;
    castShadow(p, body, QPointF(10, 8), 9, 0.3);
    fillVolume(p, body, green, {0.35, 0.5, 0.5, 26, 0.25});
    // Full sleeves hang inside the balloon; the fullness is gathered into the collar and the band.
    {
        std::vector<Stroke> s;
        for (int side : {-1, 1}) {
            auto X = [&](double dx) { return cx + side * dx; };
            // The sleeve seam bows out from the dropped shoulder to the cuff.
            s.push_back({{{X(30), j.top + 38}, {X(44), j.cy - 40}, {X(50), j.cy + 20}, {X(52), j.cy + 78}}, 7, false,
                         0.55});
            s.push_back({{{X(34), j.top + 40}, {X(49), j.cy - 40}, {X(55), j.cy + 20}}, 4, true, 0.4});
            // The sleeve's own folds, and the light on its roundest part.
            s.push_back({{{X(56), j.cy - 50}, {X(62), j.cy}, {X(58), j.cy + 50}}, 6, true, 0.35});
            s.push_back({{{X(60), j.cy + 40}, {X(54), j.cy + 66}}, 4, false, 0.45});
            s.push_back({{{X(52), j.cy - 20}, {X(62), j.cy + 10}}, 3, false, 0.35});
        }
        // Gathers running down into the band and up into the collar.
        for (int i = -5; i <= 5; ++i) {
            const double x = cx + i * 5.5;
            s.push_back({{{x + i * 3.5, j.cy + 40}, {x + i * 1.2, j.bottom - 30}, {x, j.bottom - 14}}, 3, i % 2 == 0,
                         0.55});
        }
        for (int i = -4; i <= 4; ++i) {
            const double x = cx + i * 6;
            s.push_back({{{x, j.top + 36}, {x + i * 2.2, j.top + 70}, {x + i * 3, j.top + 92}}, 3, i % 2 != 0, 0.4});
        }
        s.push_back({{{cx - 16, j.cy - 60}, {cx - 22, j.cy}}, 9, true, 0.3});
        folds(p, body, green, s, 2);
    }
    wovenTexture(p, rnd, body, green, 0.12);
    // Cuffs gathered at the wrists, where the hands come out at the sides.
    for (int side : {-1, 1}) {
        const QPointF wrist(cx + side * 52, j.cy + 88);
        drawHand(p, skin, wrist, wrist + QPointF(side * 4, 30), 20, -side);
        QPainterPath cuff;
        cuff.addRoundedRect(QRectF(wrist.x() - 12, wrist.y() - 14, 24, 14), 5, 5);
        castShadow(p, cuff, QPointF(0, 2), 2, 0.4, &body);
        fillVolume(p, cuff, tone(green, 0.9), {0.3, 0.55, 0.4, 4, 0.2});
    }
    // The band at the hips.
    {
        castShadow(p, j.band, QPointF(0, -3), 3, 0.45, &body);
        fillVolume(p, j.band, tone(green, 0.92), {0.3, 0.55, 0.4, 5, 0.2});
        p.setPen(QPen(withAlpha(tone(green, 0.5), 110), 1.2));
        for (double x = cx - 28; x < cx + 30; x += 4) p.drawLine(QPointF(x, j.bottom - 16), QPointF(x, j.bottom - 3));
    }
    // Centre front zip.
    p.setPen(QPen(withAlpha(tone(green, 0.35), 170), 2.2));
    p.drawLine(QPointF(cx + 2, j.top + 40), QPointF(cx + 2, j.bottom - 19));
    p.setPen(QPen(withAlpha(tone(green, 1.5), 90), 1.0));
    p.drawLine(QPointF(cx + 4, j.top + 40), QPointF(cx + 4, j.bottom - 19));
    // The high collar.
    {
        castShadow(p, j.collar, QPointF(1, 4), 3, 0.45, &body);
        fillVolume(p, j.collar, green, {0.35, 0.5, 0.45, 6, 0.25});
        const double t = j.top;
        folds(p, j.collar, green,
              {{{{cx - 15, t + 6}, {cx - 19, t + 34}}, 3, false, 0.5}, {{{cx + 11, t + 6}, {cx + 15, t + 34}}, 3, false, 0.5},
               {{{cx - 3, t + 6}, {cx - 3, t + 36}}, 3, true, 0.5}},
              1);
        wovenTexture(p, rnd, j.collar, green, 0.1);
    }
    drawHead(p, rnd, head, false);
    p.end();
    return finish(photo, 505);
}

} // namespace artwork::photo
