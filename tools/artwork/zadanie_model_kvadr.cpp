// ModKvadr: a boxy royal-blue coat before a brick wall.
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

void brickWall(QPainter& p, Random& rnd, const QRectF& area, double brickW, double brickH, double joint) {
    p.fillRect(area, rgb(176, 164, 148));
    int row = 0;
    for (double y = area.top() - brickH * 0.4; y < area.bottom(); y += brickH + joint, ++row) {
        const double offset = (row % 2) * (brickW + joint) / 2;
        for (double x = area.left() - offset - brickW * 0.3; x < area.right(); x += brickW + joint) {
            QColor c = mix(rgb(150, 66, 44), rgb(188, 98, 64), rnd.unit());
            if (rnd.chance(0.15)) c = mix(c, rgb(104, 56, 48), rnd.range(0.3, 0.7));
            if (rnd.chance(0.1)) c = mix(c, rgb(205, 140, 100), rnd.range(0.2, 0.5));
            QRectF r(x + rnd.centred() * 0.6, y + rnd.centred() * 0.5, brickW, brickH);
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, tone(c, 1.08));
            g.setColorAt(1, tone(c, 0.86));
            QPainterPath brick;
            brick.addRoundedRect(r, 1.6, 1.6);
            p.fillPath(brick, g);
            // The joint below each brick lies in shadow.
            p.setPen(QPen(withAlpha(rgb(60, 40, 30), 90), 1.2));
            p.drawLine(r.bottomLeft() + QPointF(1, 0.6), r.bottomRight() + QPointF(-1, 0.6));
        }
    }
}

// The coat fills the square the exercise draws over this picture: a box from the shoulders to the
// hips, as wide as it is long, the dropped shoulders and the sleeves part of the box. The camera
// stands close, so the picture ends at the thighs.
struct Coat {
    double cx, top, hem, left, right;
    QPainterPath body;
    QPainterPath collars[2];
};

Coat coat() {
    const QRectF place = overlayBox(2160, 2520, 5880, 1095, 1095);
    Coat c{place.center().x(), place.top(), place.bottom(), place.left() + 3, place.right() - 3, {}, {}};
    const double cx = c.cx, top = c.top, hem = c.hem, left = c.left, right = c.right;
    c.body = smoothClosed({{cx - 26, top - 8},
                           {cx - 70, top - 2},
                           {left + 8, top + 10},
                           {left - 2, top + 40},
                           {left - 3, hem - 60},
                           {left - 2, hem, true},
                           {cx, hem + 2},
                           {right + 2, hem, true},
                           {right + 3, hem - 60},
                           {right + 2, top + 40},
                           {right - 8, top + 10},
                           {cx + 70, top - 2},
                           {cx + 26, top - 8}});
    // The very wide collar lies over the shoulders on both sides.
    for (int k = 0; k < 2; ++k) {
        const int side = k == 0 ? -1 : 1;
        c.collars[k] = smoothClosed({{cx + side * 24, top - 12},
                                     {cx + side * 60, top - 7},
                                     {cx + side * 104, top + 8},
                                     {cx + side * 112, top + 28, true},
                                     {cx + side * 80, top + 52},
                                     {cx + side * 44, top + 80},
                                     {cx + side * 6, top + 112, true},
                                     {cx + side * 14, top + 60},
                                     {cx + side * 20, top + 20}});
    }
    return c;
}

} // namespace

QPainterPath garmentKvadr() {
    const Coat c = coat();
    return c.body.united(c.collars[0]).united(c.collars[1]);
}

QImage paintKvadr() {
    QImage photo = newPhoto();
    QPainter p(&photo);
    antialias(p);
    Random rnd(0x4b564144u);

    // Close up, the wall fills everything behind her, slightly out of focus.
    const QRectF wall(0, 0, kW, kH);
    layered(
        p,
        [&](QPainter& l) {
            brickWall(l, rnd, wall, 50, 17, 3.2);
            Random noise(11);
            grain(l, noise, 0.12, 0);
        },
        4);
    // Warm light from the upper left over the wall.
    {
        QRadialGradient light(QPointF(60, 40), 520);
        light.setColorAt(0, rgb(255, 230, 190, 60));
        light.setColorAt(0.6, rgb(0, 0, 0, 0));
        light.setColorAt(1, rgb(0, 0, 0, 80));
        p.fillRect(wall, light);
    }

    const Coat c = coat();
    const double cx = c.cx, top = c.top, hem = c.hem, left = c.left, right = c.right;
    const QPainterPath& coat = c.body;
    const Skin skin = kLightSkin;
    const Head head{QPointF(cx, top - 50), 64, skin, Hair::Bob, rgb(46, 30, 24), true, 0.0, false};

    // Legs in black trousers, running out of the picture at the thighs.
    const QColor trousers = rgb(28, 28, 32);
    for (int side : {-1, 1}) {
        const QPainterPath leg = tube({QPointF(cx + side * 32, hem - 40), QPointF(cx + side * 33, hem + 40),
                                       QPointF(cx + side * 34, kH + 30)},
                                      {64, 58, 52});
        fillVolume(p, leg, trousers, {0.6, 0.6, 0.3, 12, 0.15});
        folds(p, leg, trousers,
              {{{{cx + side * 22, hem + 10}, {cx + side * 28, hem + 50}, {cx + side * 24, kH}}, 3, true, 0.5},
               {{{cx + side * 40, hem + 20}, {cx + side * 46, hem + 60}}, 3, false, 0.5}},
              2);
        grain(p, rnd, 0.08, 0, &leg);
    }
    // The coat's hem shades the trousers just below it.
    layered(p, [&](QPainter& l) { l.fillRect(QRectF(cx - 70, hem, 140, 16), rgb(10, 10, 14)); }, 5, nullptr, 0.4);

    // The coat's shadow on the wall.
    castShadow(p, coat, QPointF(26, 10), 10, 0.35);
    drawNeck(p, head, top + 10, 28);

    const QColor blue = rgb(28, 66, 196);
    fillVolume(p, coat, blue, {0.25, 0.55, 0.5, 22, 0.2});
    // Sleeve seams and the soft folds of heavy wool.
    folds(p, coat, blue,
          {{{{left + 36, top + 30}, {left + 34, top + 140}, {left + 34, hem - 20}}, 6, false, 0.55},
           {{{right - 36, top + 30}, {right - 34, top + 140}, {right - 34, hem - 20}}, 6, false, 0.55},
           {{{left + 42, top + 40}, {left + 42, top + 140}, {left + 41, hem - 20}}, 4, true, 0.35},
           {{{left + 18, top + 60}, {left + 22, top + 150}, {left + 16, hem - 30}}, 5, true, 0.3},
           {{{right - 20, top + 80}, {right - 24, top + 170}}, 6, false, 0.3},
           {{{cx - 40, top + 120}, {cx - 36, top + 200}, {cx - 40, hem}}, 7, false, 0.3},
           {{{cx + 30, top + 130}, {cx + 26, hem - 10}}, 5, true, 0.25}},
          5);
    wovenTexture(p, rnd, coat, blue, 0.12);
    grain(p, rnd, 0.12, 1, &coat);
    // Cuffs, where the hands come out of the wide sleeves.
    for (int side : {-1, 1}) {
        const double x = side < 0 ? left + 17 : right - 17;
        drawHand(p, skin, QPointF(x, hem - 8), QPointF(x + side * 2, hem + 30), 33, side);
        QPainterPath band;
        band.addRect(QRectF(x - 22, hem - 26, 44, 30));
        const QPainterPath cuff = band.intersected(coat);
        castShadow(p, cuff, QPointF(0, 3), 2, 0.4, &coat);
        fillVolume(p, cuff, tone(blue, 0.9), {0.15, 0.6, 0.35, 6, 0});
        grain(p, rnd, 0.14, 1, &cuff);
    }

    // The top beneath, showing in the opening.
    const QPainterPath vee = smoothClosed({{cx - 26, top - 8, true}, {cx + 26, top - 8, true}, {cx + 4, top + 106, true},
                                           {cx - 4, top + 106, true}});
    fillVolume(p, vee, rgb(24, 22, 26), {0.5, 0.6, 0.3, 8, 0});
    drawNeck(p, head, top + 6, 28);

    // The very wide collar lies over the shoulders on both sides.
    for (int k = 0; k < 2; ++k) {
        const int side = k == 0 ? -1 : 1;
        const QPainterPath& collar = c.collars[k];
        castShadow(p, collar, QPointF(3, 6), 5, 0.55, &coat);
        fillVolume(p, collar, tone(blue, 1.04), {0.3, 0.6, 0.45, 12, 0.25});
        wovenTexture(p, rnd, collar, blue, 0.1);
        // Topstitching along its outer edge.
        p.setPen(QPen(withAlpha(tone(blue, 1.4), 110), 1.0, Qt::DashLine));
        p.drawPath(smoothOpen({{cx + side * 104, top + 15}, {cx + side * 78, top + 44}, {cx + side * 44, top + 72},
                               {cx + side * 12, top + 100}}));
    }
    // The front edge below the one button.
    p.setPen(QPen(withAlpha(tone(blue, 0.3), 170), 2.4));
    p.drawLine(QPointF(cx + 2, top + 116), QPointF(cx + 6, hem));
    p.setPen(QPen(withAlpha(tone(blue, 1.5), 90), 1.2));
    p.drawLine(QPointF(cx + 5, top + 116), QPointF(cx + 9, hem));
    // The large patch pocket.
    {
        const QPainterPath pocket = smoothClosed({{cx + 16, top + 138, true}, {cx + 74, top + 136, true},
                                                  {cx + 76, top + 212, true}, {cx + 18, top + 214, true}});
        castShadow(p, pocket, QPointF(2, 3), 2, 0.45, &coat);
        fillVolume(p, pocket, blue, {0.18, 0.65, 0.35, 6, 0.1});
        grain(p, rnd, 0.14, 1, &pocket);
        p.setPen(QPen(withAlpha(tone(blue, 1.4), 120), 1.0, Qt::DashLine));
        p.drawPath(smoothClosed({{cx + 20, top + 143, true}, {cx + 70, top + 141, true}, {cx + 72, top + 209, true},
                                 {cx + 22, top + 210, true}}));
        p.setPen(QPen(withAlpha(tone(blue, 0.3), 160), 2.0));
        p.drawLine(QPointF(cx + 18, top + 148), QPointF(cx + 74, top + 146));
    }
    // The one button.
    {
        const QPainterPath button = ellipse(QPointF(cx + 5, top + 118), 8, 8);
        castShadow(p, button, QPointF(1.5, 2.5), 2, 0.6, &coat);
        fillVolume(p, button, rgb(20, 30, 70), {0.6, 0.5, 0.3, 3, 0.5});
    }

    drawHead(p, rnd, head);
    p.end();
    return finish(photo, 101);
}

} // namespace artwork::photo
