// ModPryamoug: a walking woman in a straight pink-and-brown check shirt dress.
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

// A woven check: pink ground with brown bands both ways, darker where they cross.
void checkCloth(QPainter& l, const QRectF& box, double period, double angle, const QPointF& origin) {
    l.save();
    l.translate(origin);
    l.rotate(angle);
    const double span = std::max(box.width(), box.height()) * 2;
    l.fillRect(QRectF(-span, -span, 2 * span, 2 * span), rgb(236, 164, 176));
    const QColor band = rgb(122, 64, 46, 125), fine = rgb(255, 236, 232, 120);
    for (double t = -span; t < span; t += period) {
        l.fillRect(QRectF(t, -span, period * 0.4, 2 * span), band);
        l.fillRect(QRectF(-span, t, 2 * span, period * 0.4), band);
        l.fillRect(QRectF(t + period * 0.68, -span, 1.0, 2 * span), fine);
        l.fillRect(QRectF(-span, t + period * 0.68, 2 * span, 1.0), fine);
    }
    l.restore();
}

void checkFabric(QPainter& p, Random& rnd, const QPainterPath& shape, double period, double angle, const QPointF& origin,
                 const Volume& v) {
    layered(p, [&](QPainter& l) { checkCloth(l, shape.boundingRect(), period, angle, origin); }, 0, &shape);
    fillVolume(p, shape, rgb(200, 130, 130), v, false);
    grain(p, rnd, 0.08, 0, &shape);
}

} // namespace

QImage paintPryamoug() {
    QImage photo = newPhoto();
    QPainter p(&photo);
    antialias(p);
    Random rnd(0x50525941u);

    const double groundTop = 402;
    layered(
        p,
        [&](QPainter& l) {
            foliage(l, rnd, groundTop,
                    {rgb(92, 138, 58), rgb(46, 92, 44), rgb(64, 112, 50), rgb(34, 70, 38), rgb(78, 124, 56)},
                    rgb(222, 236, 240), rgb(186, 212, 196), 220);
            QLinearGradient lawn(QPointF(0, groundTop - 12), QPointF(0, kH));
            lawn.setColorAt(0, rgb(82, 124, 56));
            lawn.setColorAt(1, rgb(118, 158, 74));
            l.fillRect(QRectF(0, groundTop - 12, kW, kH), lawn);
            const QPainterPath walk = pathInto(groundTop - 12, 150, 250);
            QLinearGradient g(QPointF(0, groundTop), QPointF(0, kH));
            g.setColorAt(0, rgb(196, 186, 164));
            g.setColorAt(1, rgb(226, 216, 194));
            l.fillPath(walk, g);
            Random noise(5);
            grain(l, noise, 0.2, 0, &walk);
        },
        3);

    const double cx = 190;
    const Skin skin = kFair;
    const Head head{QPointF(cx + 3, 99), 56, skin, Hair::Long, rgb(112, 70, 40), true, 0.2, true};
    paintHair(p, rnd, hairBack(head), head);

    // Legs in mid-stride: the left one behind, heel lifting, the right one stepping towards us.
    const std::vector<std::pair<std::vector<QPointF>, std::vector<double>>> legs = {
        {{QPointF(cx - 24, 392), QPointF(cx - 21, 440), QPointF(cx - 23, 482)}, {31, 24, 15}},
        {{QPointF(cx + 24, 392), QPointF(cx + 30, 448), QPointF(cx + 27, 500)}, {32, 27, 17}}};
    groundShadow(p, QPointF(cx + 4, 512), 56, 8, 0.45);
    for (const auto& [spine, widths] : legs) {
        const QPainterPath leg = legShape(spine[0], spine[1], spine[2], widths[0]);
        fillVolume(p, leg, skin.base, {0.15, 0.72, 0.35, 8, 0.2});
    }
    // The back foot rises onto its toes; the front one is nearer and lower.
    drawShoe(p, QPointF(cx - 23, 476), 23, -1, rgb(120, 70, 40), Shoe::Sandal, skin.base);
    drawShoe(p, QPointF(cx + 27, 494), 27, 1, rgb(120, 70, 40), Shoe::Sandal, skin.base);

    drawNeck(p, head, 156, 22);

    // The straight dress, its hem swinging a little with the step.
    const QPainterPath dress = smoothClosed({{cx + 14, 141},
                                             {cx + 42, 147},
                                             {cx + 60, 158},
                                             {cx + 64, 205},
                                             {cx + 61, 262},
                                             {cx + 64, 320},
                                             {cx + 68, 419, true},
                                             {cx + 30, 425},
                                             {cx, 426},
                                             {cx - 30, 427},
                                             {cx - 67, 428, true},
                                             {cx - 64, 320},
                                             {cx - 61, 262},
                                             {cx - 64, 205},
                                             {cx - 60, 158},
                                             {cx - 42, 147},
                                             {cx - 14, 141},
                                             {cx, 152}});
    checkFabric(p, rnd, dress, 15, 0, QPointF(cx, 150), {0.2, 0.6, 0.45, 18, 0.12});
    folds(p, dress, rgb(200, 130, 130),
          {{{{cx - 30, 275}, {cx - 34, 340}, {cx - 40, 425}}, 7, false, 0.4},
           {{{cx + 20, 275}, {cx + 26, 350}, {cx + 30, 420}}, 6, false, 0.35},
           {{{cx - 12, 280}, {cx - 14, 350}, {cx - 16, 424}}, 5, true, 0.35},
           {{{cx + 40, 280}, {cx + 48, 420}}, 5, true, 0.3},
           {{{cx - 50, 180}, {cx - 40, 230}}, 6, false, 0.3}},
          4);
    // Button placket and buttons.
    p.setPen(QPen(withAlpha(rgb(90, 40, 40), 120), 1.2));
    p.drawLine(QPointF(cx - 5, 156), QPointF(cx - 6, 423));
    p.drawLine(QPointF(cx + 6, 156), QPointF(cx + 6, 423));
    for (double y = 176; y < 410; y += 26) {
        if (std::abs(y - 262) < 10) continue;
        const QPainterPath b = ellipse(QPointF(cx, y), 3.2, 3.2);
        fillVolume(p, b, rgb(246, 238, 228), {0.3, 0.6, 0.3, 1.5, 0.4});
    }
    // The narrow belt.
    {
        QPainterPath band;
        band.addRect(QRectF(cx - 70, 257, 140, 9));
        const QPainterPath belt = band.intersected(dress);
        castShadow(p, belt, QPointF(0, 2), 2, 0.5, &dress);
        fillVolume(p, belt, rgb(104, 58, 34), {0.4, 0.55, 0.3, 3, 0.3});
        p.setPen(QPen(rgb(214, 186, 120), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(cx - 7, 255, 13, 13), 2, 2);
    }

    // Sleeves turned up to the elbow, forearms and hands; the right hand carries a handbag.
    for (int side : {-1, 1}) {
        auto X = [&](double dx) { return cx + side * dx; };
        const QPainterPath sleeve = smoothClosed({{X(52), 150},
                                                  {X(64), 156},
                                                  {X(74), 180},
                                                  {X(82), 222, true},
                                                  {X(60), 226, true},
                                                  {X(60), 190}});
        const QPointF elbow(X(71), 222), wrist(side < 0 ? QPointF(cx - 76, 286) : QPointF(cx + 84, 292));
        const QPainterPath forearm = tube({elbow, wrist}, {19, 13});
        fillVolume(p, forearm, skin.base, {0.15, 0.72, 0.35, 5, 0.15});
        drawHand(p, skin, wrist - QPointF(0, 2), wrist + QPointF(side * 2, 20), 20, -side);
        castShadow(p, sleeve, QPointF(2, 3), 3, 0.35, &dress);
        checkFabric(p, rnd, sleeve, 15, side * 6.0, QPointF(X(60), 150), {0.25, 0.55, 0.45, 10, 0.12});
        QPainterPath turn;
        turn.addRect(QRectF(std::min(X(56), X(86)), 208, 30, 20));
        const QPainterPath cuff = turn.intersected(sleeve);
        castShadow(p, cuff, QPointF(0, -2), 2, 0.4, &sleeve);
        checkFabric(p, rnd, cuff, 15, 45, QPointF(X(70), 210), {0.3, 0.6, 0.4, 5, 0.15});
    }
    {
        // The handbag hangs from the right hand.
        const QPainterPath bag = smoothClosed({{cx + 70, 318, true}, {cx + 112, 316, true}, {cx + 116, 356, true},
                                               {cx + 66, 358, true}});
        p.setPen(QPen(rgb(70, 38, 24), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(smoothOpen({{cx + 76, 318}, {cx + 82, 300}, {cx + 92, 298}, {cx + 104, 318}}));
        castShadow(p, bag, QPointF(3, 4), 3, 0.35);
        fillVolume(p, bag, rgb(96, 54, 32), {0.45, 0.5, 0.35, 6, 0.35});
        const QPainterPath flap = smoothClosed({{cx + 70, 318, true}, {cx + 112, 316, true}, {cx + 110, 334},
                                                {cx + 91, 338}, {cx + 72, 335}});
        castShadow(p, flap, QPointF(0, 2), 2, 0.5, &bag);
        fillVolume(p, flap, rgb(106, 60, 36), {0.45, 0.55, 0.35, 4, 0.3});
        drawHand(p, skin, QPointF(cx + 84, 290), QPointF(cx + 86, 312), 20, -1);
    }
    // The pointed shirt collar, cut on the bias.
    for (int side : {-1, 1}) {
        const QPainterPath collar = smoothClosed({{cx + side * 2, 153, true},
                                                  {cx + side * 15, 139},
                                                  {cx + side * 36, 145},
                                                  {cx + side * 26, 176, true},
                                                  {cx + side * 10, 164}});
        castShadow(p, collar, QPointF(1, 3), 2, 0.45, &dress);
        checkFabric(p, rnd, collar, 15, 45, QPointF(cx, 150), {0.3, 0.65, 0.4, 5, 0.2});
    }

    drawHead(p, rnd, head, false);
    p.end();
    return finish(photo, 202);
}

} // namespace artwork::photo
