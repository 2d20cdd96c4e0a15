// ModTreug2: a golden-brown velvet dress, wide at the draped collar and narrowing to the hem.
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

// Velvet's pile catches the light where the cloth turns away: a thin bright rim.
void velvetRim(QPainter& p, const QPainterPath& shape, const QColor& velvet) {
    layered(
        p,
        [&](QPainter& l) {
            l.setPen(QPen(tone(velvet, 1.45), 3.5));
            l.drawPath(shape);
        },
        1, &shape, 0.45);
}

// The dress fills the apex-down triangle the exercise draws over this picture: the draped collar
// spans its top across the shoulders, the bent arms lie along its sides and the skirt narrows to
// the hem at its apex.
struct Dress {
    double cx, top, bottom, half;
    QPainterPath collar, body;
    QPainterPath arms[2];
    QPointF hands[2];
    // Half the triangle's width at a height.
    double halfAt(double y) const { return half * (bottom - y) / (bottom - top); }
};

Dress dress() {
    const QRectF place = overlayBox(6000, 6480, 5520, 720, 1440);
    Dress d{place.center().x(), place.top(), place.bottom(), place.width() / 2, {}, {}, {}, {}};
    const double cx = d.cx, t = d.top, b = d.bottom;
    // The collar: straight across the shoulders, its sides along the triangle, its lower edge rippled.
    {
        std::vector<Pt> right = {{cx, t + 2}, {cx + 22, t - 2}, {cx + 48, t + 2}, {cx + d.halfAt(t) - 12, t + 8},
                                 {cx + d.halfAt(t + 18) - 1, t + 18}};
        right.push_back({cx + d.halfAt(t + 36) - 1, t + 36});
        right.push_back({cx + d.halfAt(t + 58) - 3, t + 58, true});
        const std::vector<Pt> ripple = {{54, t + 56}, {44, t + 70}, {32, t + 64}, {19, t + 78}, {7, t + 72}, {0, t + 76}};
        for (const Pt& q : ripple) right.push_back({cx + q.x, q.y});
        d.collar = symmetric(right, cx);
    }
    // The bodice under the collar, the hips where the hands rest, the skirt tapering to the hem.
    const double hips = t + 165;
    d.body = symmetric({{cx, t + 20},
                        {cx + 44, t + 30},
                        {cx + 35, t + 96},
                        {cx + 26, t + 132},
                        {cx + d.halfAt(hips) - 3, hips},
                        {cx + d.halfAt(t + 215) - 1, t + 215},
                        {cx + d.halfAt(t + 265), t + 265},
                        {cx + 9, b - 5, true},
                        {cx, b - 3}},
                       cx);
    // Long sleeves: the upper arm from under the collar out to the elbow on the triangle's side,
    // the forearm back in to the hand on the hip.
    for (int k = 0; k < 2; ++k) {
        const int side = k == 0 ? -1 : 1;
        const double elbowY = t + 102;
        const QPointF shoulder(cx + side * 50, t + 26), elbow(cx + side * (d.halfAt(elbowY) - 5), elbowY);
        const QPointF hand(cx + side * (d.halfAt(hips) - 8), hips - 4);
        d.arms[k] = tube({shoulder, (shoulder + elbow) / 2 + QPointF(side * 3, 0), elbow,
                          (elbow + hand) / 2 + QPointF(side * 2, 2), hand},
                         {30, 27, 24, 20, 17}, true, false);
        d.hands[k] = hand;
    }
    return d;
}

} // namespace

QPainterPath garmentTreug2() {
    const Dress d = dress();
    return d.collar.united(d.body).united(d.arms[0]).united(d.arms[1]);
}

QImage paintTreug2() {
    QImage photo = newPhoto();
    QPainter p(&photo);
    antialias(p);
    Random rnd(0x54524732u);

    const Dress d = dress();
    const double cx = d.cx, t = d.top, b = d.bottom;
    // A seamless grey studio backdrop sweeping down into the floor, lit from the upper left.
    {
        QRadialGradient back(QPointF(kW * 0.4, 200), 440);
        back.setColorAt(0, rgb(200, 200, 198));
        back.setColorAt(0.6, rgb(160, 160, 160));
        back.setColorAt(1, rgb(108, 108, 110));
        p.fillRect(QRect(0, 0, kW, kH), back);
        QLinearGradient sweep(QPointF(0, b - 40), QPointF(0, kH));
        sweep.setColorAt(0, rgb(168, 168, 166, 0));
        sweep.setColorAt(0.4, rgb(178, 178, 176, 170));
        sweep.setColorAt(1, rgb(190, 190, 188, 230));
        p.fillRect(QRect(0, int(b - 40), kW, kH), sweep);
        Random noise(7);
        grain(p, noise, 0.05, 2);
    }

    const Skin skin = kWarm;
    const Head head{QPointF(cx, t - 38), 50, skin, Hair::Updo, rgb(44, 28, 20), false, 0.05, false};
    // The studio light throws her shadow onto the floor behind her.
    groundShadow(p, QPointF(cx + 24, b + 16), 70, 8, 0.4);
    groundShadow(p, QPointF(cx + 2, b + 16), 26, 4, 0.55);
    drawHead(p, rnd, head, true);
    drawNeck(p, head, t + 8, 20);

    const QColor velvet = rgb(178, 120, 40);
    const Volume pile{0.5, 0.36, 0.6, 18, 0.35};
    // Shoes peep out under the hem.
    for (int side : {-1, 1}) drawShoe(p, QPointF(cx + side * 8, b - 6), 19, side, rgb(120, 84, 36), Shoe::Pump, skin.base);
    castShadow(p, d.body, QPointF(10, 4), 10, 0.3);
    fillVolume(p, d.body, velvet, pile);
    // Velvet: deep hollows and bright sheen on the ridges of the folds running down to the hem.
    folds(p, d.body, velvet,
          {{{{cx - 22, t + 175}, {cx - 14, t + 260}, {cx - 4, b - 6}}, 7, false, 0.55},
           {{{cx + 14, t + 175}, {cx + 10, t + 260}, {cx + 3, b - 6}}, 6, false, 0.45},
           {{{cx - 6, t + 175}, {cx - 4, t + 260}, {cx - 1, b - 6}}, 5, true, 0.55},
           {{{cx - 32, t + 180}, {cx - 20, t + 250}, {cx - 8, b - 30}}, 4, true, 0.45},
           {{{cx + 28, t + 180}, {cx + 18, t + 250}, {cx + 6, b - 30}}, 4, true, 0.35},
           {{{cx - 30, t + 110}, {cx - 18, t + 150}}, 6, false, 0.4},
           {{{cx + 30, t + 110}, {cx + 18, t + 150}}, 6, false, 0.4}},
          4);
    velvetRim(p, d.body, velvet);
    grain(p, rnd, 0.1, 1, &d.body);

    // Arms in long sleeves, elbows out along the line of the collar, hands on the hips.
    for (int k = 0; k < 2; ++k) {
        const int side = k == 0 ? -1 : 1;
        const QPainterPath& arm = d.arms[k];
        castShadow(p, arm, QPointF(3, 4), 4, 0.45, &d.body);
        fillVolume(p, arm, velvet, pile);
        const QPointF elbow(cx + side * (d.halfAt(t + 102) - 5), t + 102);
        folds(p, arm, velvet,
              {{{{elbow.x() - side * 8, elbow.y() - 10}, {elbow.x(), elbow.y() + 2}, {elbow.x() - side * 10, elbow.y() + 14}},
                4, false, 0.6},
               {{{cx + side * 56, t + 76}, {elbow.x() + side * 2, elbow.y() - 16}}, 4, true, 0.55},
               {{{elbow.x() - side * 6, elbow.y() + 12}, {d.hands[k].x() + side * 8, d.hands[k].y() - 4}}, 3, true, 0.5},
               {{{d.hands[k].x() + side * 14, d.hands[k].y() - 10}, {d.hands[k].x() + side * 12, d.hands[k].y() + 4}}, 3,
                false, 0.5}},
              2);
        velvetRim(p, arm, velvet);
        grain(p, rnd, 0.1, 1, &arm);
        // Seen from the front the forearms are foreshortened; the hands lie flat on the hips, fingers
        // forward and in.
        drawHand(p, skin, d.hands[k] + QPointF(side * 2, -2), d.hands[k] + QPointF(-side * 20, 7), 21, side);
    }

    // The wide draped collar lies around the shoulders; the cloth falls from the neckline in soft
    // folds that end in the rippled edge.
    castShadow(p, d.collar, QPointF(2, 7), 5, 0.55, &d.body);
    fillVolume(p, d.collar, tone(velvet, 1.04), pile);
    {
        std::vector<Stroke> drape;
        const double ends[] = {12, 24, 36, 48, 60, 72};
        for (std::size_t k = 0; k < std::size(ends); ++k) {
            for (int side : {-1, 1}) {
                const double dx = ends[k] * side;
                const bool ridge = k % 2 == 0;
                const QPointF from(cx + dx * 0.35, t + 4);
                const QPointF to(cx + dx, t + 74 - ends[k] * 0.2);
                const QPointF mid = (from + to) / 2 + QPointF(dx * 0.08, 0);
                drape.push_back({{{from.x(), from.y()}, {mid.x(), mid.y()}, {to.x(), to.y()}}, ridge ? 5.0 : 8.0, ridge,
                                 ridge ? 0.6 : 0.65});
            }
        }
        folds(p, d.collar, velvet, drape, 3);
    }
    velvetRim(p, d.collar, velvet);
    grain(p, rnd, 0.1, 1, &d.collar);
    // The neckline of the collar.
    p.setPen(QPen(withAlpha(tone(velvet, 0.3), 180), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(smoothOpen({{cx - 24, t - 1}, {cx, t + 5}, {cx + 24, t - 1}}));

    drawHead(p, rnd, head, false);
    p.end();
    return finish(photo, 404);
}

} // namespace artwork::photo
