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
                const double x = rnd.range(0, kW), r = 1.5 + (y - groundTop) * 0.03 * rnd.range(0.6, 1.4);
                l.setBrush(withAlpha(mix(rgb(220, 140, 40), rgb(170, 70, 30), rnd.unit()), 200));
                l.drawEllipse(QPointF(x, y), r * 1.6, r);
            }
        },
        5);

    const double cx = 202;
    const Skin skin = kLightSkin;
    const Head head{QPointF(cx, 104), 54, skin, Hair::Bob, rgb(74, 46, 30), false, -0.1, true};
    paintHair(p, rnd, hairBack(head), head);

    // Legs in dark tights below the hem, pumps.
    groundShadow(p, QPointF(cx, 512), 90, 9, 0.45);
    for (int side : {-1, 1}) {
        const QPainterPath leg =
            legShape(QPointF(cx + side * 21, 380), QPointF(cx + side * 19, 440), QPointF(cx + side * 19, 496), 32);
        fillVolume(p, leg, rgb(66, 54, 50), {0.4, 0.6, 0.3, 6, 0.25});
        drawShoe(p, QPointF(cx + side * 19, 490), 26, side, rgb(34, 26, 26), Shoe::Pump, rgb(66, 54, 50));
    }
    drawNeck(p, head, 146, 21);

    const QColor taupe = rgb(116, 102, 88);
    const QPainterPath coat = smoothClosed({{cx + 20, 150},
                                            {cx + 38, 157},
                                            {cx + 50, 172},
                                            {cx + 70, 258},
                                            {cx + 94, 356},
                                            {cx + 114, 428, true},
                                            {cx + 56, 436},
                                            {cx, 438},
                                            {cx - 56, 436},
                                            {cx - 114, 428, true},
                                            {cx - 94, 356},
                                            {cx - 70, 258},
                                            {cx - 50, 172},
                                            {cx - 38, 157},
                                            {cx - 20, 150},
                                            {cx, 156}});
    castShadow(p, coat, QPointF(8, 6), 8, 0.25);
    fillVolume(p, coat, taupe, {0.3, 0.55, 0.45, 20, 0.2});
    // The flare: long soft folds fanning out to the hem.
    folds(p, coat, taupe,
          {{{{cx - 30, 250}, {cx - 50, 340}, {cx - 70, 432}}, 8, false, 0.45},
           {{{cx - 14, 260}, {cx - 20, 350}, {cx - 26, 436}}, 6, true, 0.35},
           {{{cx + 18, 250}, {cx + 30, 340}, {cx + 44, 436}}, 8, false, 0.4},
           {{{cx + 36, 260}, {cx + 56, 350}, {cx + 74, 432}}, 6, true, 0.3},
           {{{cx - 54, 300}, {cx - 80, 428}}, 6, true, 0.3},
           {{{cx + 60, 300}, {cx + 92, 428}}, 7, false, 0.35}},
          5);
    grain(p, rnd, 0.14, 1, &coat);
    // Front edge and buttons.
    p.setPen(QPen(withAlpha(tone(taupe, 0.35), 170), 2.2));
    p.drawLine(QPointF(cx + 3, 160), QPointF(cx + 5, 437));
    for (double y : {178.0, 208.0, 238.0}) {
        const QPainterPath b = ellipse(QPointF(cx + 10, y), 5, 5);
        castShadow(p, b, QPointF(1, 2), 1, 0.5, &coat);
        fillVolume(p, b, rgb(60, 48, 40), {0.5, 0.5, 0.3, 2, 0.4});
    }
    // The large flap pocket.
    {
        const QPainterPath flap = smoothClosed({{cx - 84, 318, true}, {cx - 24, 314, true}, {cx - 22, 340, true},
                                                {cx - 82, 344, true}});
        castShadow(p, flap, QPointF(1, 4), 3, 0.5, &coat);
        fillVolume(p, flap, tone(taupe, 1.03), {0.25, 0.6, 0.4, 5, 0.15});
        grain(p, rnd, 0.14, 1, &flap);
        p.setPen(QPen(withAlpha(tone(taupe, 1.5), 110), 1.0, Qt::DashLine));
        p.drawLine(QPointF(cx - 80, 338), QPointF(cx - 26, 335));
        p.setPen(QPen(withAlpha(tone(taupe, 0.4), 120), 1.2));
        p.drawLine(QPointF(cx - 84, 344), QPointF(cx - 86, 388));
        p.drawLine(QPointF(cx - 22, 340), QPointF(cx - 20, 386));
    }
    // Sleeves follow the slope of the coat; black leather gloves.
    const QColor glove = rgb(30, 26, 28);
    for (int side : {-1, 1}) {
        const QPainterPath sleeve = tube({QPointF(cx + side * 44, 168), QPointF(cx + side * 60, 250),
                                          QPointF(cx + side * 76, 322)},
                                         {28, 30, 32}, true, false);
        castShadow(p, sleeve, QPointF(-side * 2 + 2, 4), 4, 0.4, &coat);
        fillVolume(p, sleeve, taupe, {0.3, 0.55, 0.4, 9, 0.2});
        grain(p, rnd, 0.14, 1, &sleeve);
        drawHand(p, skin, QPointF(cx + side * 76, 320), QPointF(cx + side * 80, 350), 24, -side, glove);
    }
    // The furled umbrella in the right hand, its tip on the ground.
    {
        const QPointF grip(cx + 79, 334), tipPoint(cx + 110, 506);
        const QPointF d = unitVector(tipPoint - grip);
        const QPainterPath canopy = smoothClosed({{grip.x() + d.x() * 14 - 5, grip.y() + d.y() * 14},
                                                  {grip.x() + d.x() * 14 + 6, grip.y() + d.y() * 14},
                                                  {grip.x() + d.x() * 130 + 3, grip.y() + d.y() * 130, true},
                                                  {grip.x() + d.x() * 130 - 2, grip.y() + d.y() * 130, true}});
        fillVolume(p, canopy, rgb(36, 40, 60), {0.6, 0.5, 0.3, 3, 0.3});
        p.setPen(QPen(rgb(150, 150, 156), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(grip + d * 130, tipPoint);
        // The crook handle above the hand.
        p.setPen(QPen(rgb(70, 40, 24), 4.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(smoothOpen({{grip.x(), grip.y() + 6}, {grip.x() - 2, grip.y() - 16}, {grip.x() - 10, grip.y() - 24},
                               {grip.x() - 18, grip.y() - 16}}));
        drawHand(p, skin, QPointF(cx + 76, 320), QPointF(cx + 80, 350), 24, -1, glove);
    }
    // The stand-up collar.
    {
        const QPainterPath collar = smoothClosed({{cx - 24, 134}, {cx, 138}, {cx + 24, 134}, {cx + 30, 160, true},
                                                  {cx, 164}, {cx - 30, 160, true}});
        castShadow(p, collar, QPointF(1, 4), 3, 0.5, &coat);
        fillVolume(p, collar, tone(taupe, 1.05), {0.3, 0.55, 0.45, 6, 0.2});
        grain(p, rnd, 0.14, 1, &collar);
    }
    drawHead(p, rnd, head, false);
    // The beret, worn at a slant.
    {
        QTransform t;
        t.translate(cx + 6, 71);
        t.rotate(-10);
        t.scale(1.08, 1.08);
        const QPainterPath beret = t.map(smoothClosed({{-40, 6}, {-30, -10}, {0, -17}, {32, -11}, {42, 4}, {20, 13},
                                                      {-20, 13}}));
        castShadow(p, beret, QPointF(2, 5), 3, 0.45);
        fillVolume(p, beret, rgb(124, 30, 46), {0.35, 0.5, 0.45, 8, 0.25});
        grain(p, rnd, 0.12, 1, &beret);
        p.setPen(QPen(rgb(90, 20, 32), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(t.map(QPointF(1, -16)), t.map(QPointF(3, -22)));
    }
    p.end();
    return finish(photo, 303);
}

} // namespace artwork::photo
