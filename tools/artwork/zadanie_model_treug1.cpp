// ModTreug1: a grey-brown swing coat, narrow at the shoulders and flaring to the hem.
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

// The coat fills the apex-up triangle the exercise draws over this picture: the stand-up collar
// at its apex, narrow sloping shoulders, sleeves along its sides and the hem on its base.
struct Coat {
    // The sleeves and wrists are indexed 0 for the left (side -1) and 1 for the right.
    double cx, top, bottom, half;
    QPainterPath collar, body;
    QPainterPath sleeves[2];
    QPointF wrists[2];
    // Half the triangle's width at a height.
    double halfAt(double y) const { return half * (y - top) / (bottom - top); }
};

Coat coat() {
    // The coat and the garment outline are both derived from this box and the halfAt slope.
    const QRectF place = overlayBox(240, 840, 5520, 720, 1440);
    Coat c{place.center().x(), place.top(), place.bottom(), place.width() / 2, {}, {}, {}, {}};
    const double cx = c.cx, t = c.top, b = c.bottom;
    c.collar = smoothClosed({{cx - 13, t + 1}, {cx, t + 4}, {cx + 13, t + 1}, {cx + 19, t + 26, true}, {cx, t + 30},
                             {cx - 19, t + 26, true}});
    // The right half is mirrored about cx. Down to t+56 the shoulders have fixed widths. After
    // that the points sit on halfAt, so the sides follow the triangle to the full half-width at
    // the hem.
    c.body = symmetric({{cx, t + 16},
                        {cx + 14, t + 16},
                        {cx + 24, t + 28},
                        {cx + 29, t + 56},
                        {cx + c.halfAt(t + 130), t + 130},
                        {cx + c.halfAt(t + 240) + 1, t + 240},
                        {cx + c.half - 1, b - 1, true},
                        {cx + 40, b + 1},
                        {cx, b + 2}},
                       cx);
    // The sleeves follow the flare, the wrists held a little away from the coat.
    for (int k = 0; k < 2; ++k) {
        const int side = k == 0 ? -1 : 1;
        const QPointF shoulder(cx + side * 21, t + 34);
        // The wrist sits 11 px inside the triangle's side at t+205. The tube widens from 20 at the
        // shoulder to 26 at the wrist, so the sleeve flares with the coat.
        const QPointF wrist(cx + side * (c.halfAt(t + 205) - 11), t + 205);
        c.sleeves[k] = tube({shoulder, shoulder + (wrist - shoulder) * 0.5 + QPointF(side * 1, 0), wrist}, {20, 24, 26},
                            true, false);
        // The wrists are kept for placing the gloves and the umbrella grip.
        c.wrists[k] = wrist;
    }
    return c;
}

} // namespace

// This is the same geometry paintTreug1 uses, so the outline matches the painted coat.
QPainterPath garmentTreug1() {
    const Coat c = coat();
    return c.collar.united(c.body).united(c.sleeves[0]).united(c.sleeves[1]);
}

QImage paintTreug1() {
    QImage photo = newPhoto();
    QPainter p(&photo);
    antialias(p);
    Random rnd(0x54524731u);

    const double groundTop = 392;
    layered(
        p,
        [&](QPainter& l) {
            foliage(l, rnd, groundTop,
                    {rgb(236, 196, 92), rgb(214, 150, 54), rgb(196, 112, 40), rgb(228, 178, 70), rgb(160, 120, 56)},
                    rgb(238, 236, 228), rgb(226, 220, 200), 170);
            QLinearGradient ground(QPointF(0, groundTop - 10), QPointF(0, kH));
            ground.setColorAt(0, rgb(170, 140, 96));
            ground.setColorAt(1, rgb(204, 178, 130));
            l.fillRect(QRectF(0, groundTop - 10, kW, kH), ground);
            // Fallen leaves.
            l.setPen(Qt::NoPen);
            for (int i = 0; i < 260; ++i) {
                const double y = rnd.range(groundTop - 6, kH);
                // Leaves grow with depth below groundTop. At 100 px down with a factor of 1, r is
                // 4.5 and the leaf is 7.2 by 4.5 px. These draws consume rnd before any of the
                // figure's textures.
                const double x = rnd.range(0, kW), r = 1.5 + (y - groundTop) * 0.03 * rnd.range(0.6, 1.4);
                l.setBrush(withAlpha(mix(rgb(220, 140, 40), rgb(170, 70, 30), rnd.unit()), 200));
                l.drawEllipse(QPointF(x, y), r * 1.6, r);
            }
        },
        6);

    const Coat c = coat();
    const double cx = c.cx, t = c.top, b = c.bottom;
    const Skin skin = kLightSkin;
    const Head head{QPointF(cx, t - 34), 50, skin, Hair::Bob, rgb(74, 46, 30), false, -0.1, true};
    paintHair(p, rnd, hairBack(head), head);

    // Legs in dark tights below the hem, pumps.
    {
        // The shadow caster is the coat, a head ellipse and a leg block from just above the hem
        // down to y = 506, the foot line sunShadow also gets.
        QPainterPath figure = garmentTreug1().united(ellipse(head.centre, 34, 40));
        figure.addRect(QRectF(cx - 30, b - 10, 60, 506 - (b - 10)));
        QPainterPath ground;
        ground.addRect(QRectF(0, groundTop - 6, kW, kH - groundTop + 6));
        sunShadow(p, figure, 506, 0.22, 0.4, 5, 0.38, ground);
    }
    groundShadow(p, QPointF(cx + 10, 508), 80, 8, 0.45);
    for (int side : {-1, 1}) {
        // The legs are painted before the coat, so the hem covers their tops at b-60.
        const QPainterPath leg = legShape(QPointF(cx + side * 20, b - 60), QPointF(cx + side * 18, b + 8),
                                          QPointF(cx + side * 17, 488), 32);
        fillVolume(p, leg, rgb(66, 54, 50), {0.4, 0.6, 0.3, 6, 0.25});
        groundShadow(p, QPointF(cx + side * 18 + 2, 506), 14, 3, 0.6);
        drawShoe(p, QPointF(cx + side * 17, 482), 25, side, rgb(34, 26, 26), Shoe::Pump, rgb(66, 54, 50));
    }
    // The coat's hem shades the legs just below it.
    layered(p, [&](QPainter& l) { l.fillRect(QRectF(cx - 40, b, 80, 14), rgb(20, 14, 10)); }, 5, nullptr, 0.35);
    // The neck goes under the collar, which is painted later.
    drawNeck(p, head, t + 10, 19);

    const QColor taupe = rgb(116, 102, 88);
    castShadow(p, c.body, QPointF(8, 6), 8, 0.25);
    // The body is painted before the sleeves and collar, which overlap it and cast shadows onto
    // it.
    fillVolume(p, c.body, taupe, {0.3, 0.55, 0.45, 20, 0.2});
    // The flare: long soft folds fanning out to the hem.
    folds(p, c.body, taupe,
          {{{{cx - 16, t + 120}, {cx - 36, t + 220}, {cx - 56, b}}, 8, false, 0.45},
           {{{cx - 6, t + 130}, {cx - 12, t + 230}, {cx - 20, b}}, 6, true, 0.35},
           {{{cx + 16, t + 120}, {cx + 30, t + 220}, {cx + 44, b}}, 8, false, 0.4},
           {{{cx + 26, t + 140}, {cx + 46, t + 230}, {cx + 66, b}}, 6, true, 0.3},
           {{{cx - 30, t + 170}, {cx - 70, b - 2}}, 6, true, 0.3},
           {{{cx + 36, t + 170}, {cx + 76, b - 2}}, 7, false, 0.35}},
          5);
    wovenTexture(p, rnd, c.body, taupe, 0.1);
    grain(p, rnd, 0.1, 1, &c.body);
    // Front edge and buttons.
    p.setPen(QPen(withAlpha(tone(taupe, 0.35), 170), 2.2));
    // The front edge slants 2 px outward over its length. The buttons at cx+10 sit just to its
    // right.
    p.drawLine(QPointF(cx + 3, t + 28), QPointF(cx + 5, b));
    for (double y : {t + 44, t + 74, t + 104}) {
        const QPainterPath button = ellipse(QPointF(cx + 10, y), 4.5, 4.5);
        castShadow(p, button, QPointF(1, 2), 1, 0.5, &c.body);
        fillVolume(p, button, rgb(60, 48, 40), {0.5, 0.5, 0.3, 2, 0.4});
    }
    // The large flap pocket.
    {
        // The pocket flap sits at t+214, low on the flare. The two lines at its ends drop about 37
        // px to mark the pocket's sides.
        const double py = t + 214;
        const QPainterPath flap = smoothClosed({{cx - 50, py, true}, {cx - 10, py - 3, true}, {cx - 9, py + 22, true},
                                                {cx - 48, py + 25, true}});
        castShadow(p, flap, QPointF(1, 4), 3, 0.5, &c.body);
        fillVolume(p, flap, tone(taupe, 1.03), {0.25, 0.6, 0.4, 5, 0.15});
        wovenTexture(p, rnd, flap, taupe, 0.1);
        p.setPen(QPen(withAlpha(tone(taupe, 1.5), 110), 1.0, Qt::DashLine));
        p.drawLine(QPointF(cx - 46, py + 20), QPointF(cx - 12, py + 17));
        p.setPen(QPen(withAlpha(tone(taupe, 0.4), 120), 1.2));
        p.drawLine(QPointF(cx - 48, py + 25), QPointF(cx - 50, py + 62));
        p.drawLine(QPointF(cx - 9, py + 22), QPointF(cx - 8, py + 60));
    }
    // Sleeves follow the slope of the coat; black leather gloves.
    const QColor glove = rgb(30, 26, 28);
    for (int k = 0; k < 2; ++k) {
        const int side = k == 0 ? -1 : 1;
        // The shadow offset is mirrored: x is +5 for the left sleeve and -1 for the right, so both
        // sleeves shade the coat on their inner side.
        castShadow(p, c.sleeves[k], QPointF(-side * 3 + 2, 4), 4, 0.6, &c.body);
        fillVolume(p, c.sleeves[k], tone(taupe, 1.06), {0.3, 0.55, 0.4, 9, 0.2});
        // The seam where the sleeve lies against the coat.
        layered(
            p,
            [&](QPainter& l) {
                l.setPen(QPen(tone(taupe, 0.3), 2.0));
                l.setBrush(Qt::NoBrush);
                l.drawPath(c.sleeves[k]);
            },
            1, nullptr, 0.55);
        folds(p, c.sleeves[k], taupe,
              {{{{cx + side * 30, t + 110}, {cx + side * 40, t + 130}}, 3, false, 0.5},
               {{{cx + side * 34, t + 150}, {cx + side * 46, t + 170}}, 3, false, 0.45}},
              1);
        wovenTexture(p, rnd, c.sleeves[k], taupe, 0.1);
        // Only the left glove is drawn here. The right one goes on after the umbrella so it covers
        // the crook's end.
        if (side < 0) drawHand(p, skin, c.wrists[k], c.wrists[k] + QPointF(side * 4, 30), 24, -side, glove);
    }
    // The furled umbrella in the right hand, its tip on the ground.
    {
        // The grip is just below the right wrist. The tip stands on the ground 14 px beyond the
        // coat's hem corner.
        const QPointF grip = c.wrists[1] + QPointF(3, 14), tipPoint(cx + c.half + 14, 504);
        const QPointF d = unitVector(tipPoint - grip);
        // d is the unit direction of the shaft and len its length. The canopy spans from 14 px
        // below the grip to 30 px short of the tip and tapers, about 11 px wide at the top and 5
        // px at the bottom.
        const double len = std::hypot(tipPoint.x() - grip.x(), tipPoint.y() - grip.y());
        const QPainterPath canopy = smoothClosed({{grip.x() + d.x() * 14 - 5, grip.y() + d.y() * 14},
                                                  {grip.x() + d.x() * 14 + 6, grip.y() + d.y() * 14},
                                                  {grip.x() + d.x() * (len - 30) + 3, grip.y() + d.y() * (len - 30), true},
                                                  {grip.x() + d.x() * (len - 30) - 2, grip.y() + d.y() * (len - 30), true}});
        castShadow(p, canopy, QPointF(3, 3), 3, 0.3);
        fillVolume(p, canopy, rgb(36, 40, 60), {0.6, 0.5, 0.3, 3, 0.3});
        p.setPen(QPen(rgb(150, 150, 156), 2, Qt::SolidLine, Qt::RoundCap));
        // The last 30 px of the shaft are a bare grey ferrule.
        p.drawLine(grip + d * (len - 30), tipPoint);
        // The crook handle above the hand.
        p.setPen(QPen(rgb(70, 40, 24), 4.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // The crook starts 6 px below the grip and curls up and to the left above the hand.
        p.drawPath(smoothOpen({{grip.x(), grip.y() + 6}, {grip.x() - 2, grip.y() - 16}, {grip.x() - 10, grip.y() - 24},
                               {grip.x() - 18, grip.y() - 16}}));
        drawHand(p, skin, c.wrists[1], c.wrists[1] + QPointF(4, 30), 24, -1, glove);
    }
    // The stand-up collar.
    castShadow(p, c.collar, QPointF(1, 4), 3, 0.5, &c.body);
    fillVolume(p, c.collar, tone(taupe, 1.05), {0.3, 0.55, 0.45, 6, 0.2});
    wovenTexture(p, rnd, c.collar, taupe, 0.1);
    // The head is drawn before the beret, so the beret sits over the hair.
    drawHead(p, rnd, head, false);
    // The beret, worn at a slant.
    {
        QTransform tr;
        tr.translate(cx + 6, head.centre.y() - 31);
        // The whole beret outline is tilted 10 degrees about its centre point above the head.
        tr.rotate(-10);
        tr.scale(1.0, 1.0);
        const QPainterPath beret = tr.map(smoothClosed({{-40, 6}, {-30, -10}, {0, -17}, {32, -11}, {42, 4}, {20, 13},
                                                       {-20, 13}}));
        castShadow(p, beret, QPointF(2, 5), 3, 0.45);
        fillVolume(p, beret, rgb(124, 30, 46), {0.35, 0.5, 0.45, 8, 0.25});
        wovenTexture(p, rnd, beret, rgb(124, 30, 46), 0.08);
        p.setPen(QPen(rgb(90, 20, 32), 3, Qt::SolidLine, Qt::RoundCap));
        // The stalk is mapped through the same transform, so it tilts with the beret.
        p.drawLine(tr.map(QPointF(1, -16)), tr.map(QPointF(3, -22)));
    }
    p.end();
    return finish(photo, 303);
}

} // namespace artwork::photo
