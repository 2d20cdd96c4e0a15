// ModKrug: a child in a ball-shaped furry purple carnival costume.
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

// Hangs twelve triangular flags on a string that curves down by sag at its middle. Flag i is
// centred at t = (i + 0.5) / 12 along the curve, with its base spanning t ± 0.03 and its tip 30
// pixels below. For example, flag 0 sits at t ≈ 0.042, with its base from 0.012 to 0.072.
void bunting(QPainter& l, Random& rnd, QPointF from, QPointF to, double sag) {
    const std::vector<QColor> colours = {rgb(220, 50, 50), rgb(40, 110, 210), rgb(240, 196, 40), rgb(60, 170, 80),
                                         rgb(236, 120, 40)};
    QPainterPath string;
    const QPointF mid = (from + to) / 2 + QPointF(0, sag);
    string.moveTo(from);
    string.quadTo(mid, to);
    l.setPen(QPen(rgb(90, 80, 70), 1.2));
    l.setBrush(Qt::NoBrush);
    l.drawPath(string);
    l.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        const double t = (i + 0.5) / 12.0;
        const QPointF a = string.pointAtPercent(t - 0.03), b = string.pointAtPercent(t + 0.03);
        const QPointF tip = string.pointAtPercent(t) + QPointF(0, 30);
        QPainterPath flag;
        flag.moveTo(a);
        flag.lineTo(b);
        flag.lineTo(tip);
        flag.closeSubpath();
        // The colours cycle by flag index, and each flag may move on by one more, depending on
        // int(rnd.unit() * 2). Every flag also takes a draw from the shared generator, so the
        // calls that come later depend on how many flags were drawn.
        l.setBrush(colours[std::size_t(i + int(rnd.unit() * 2)) % colours.size()]);
        l.drawPath(flag);
    }
}

// The costume fills the circle the exercise draws over this picture (the circle is 855 twips
// across, centred in its 975 x 855 box).
struct Ball {
    double cx, cy, r;
    QPainterPath ball;
    QPainterPath sleeves[2];
    QPointF wrists[2];
};

Ball costume() {
    // (975 − 855) / 2 = 60 is the margin on each side of the circle along the box's 975 side.
    // Adding it to the second argument places the 855 square in the middle of the box.
    const QRectF place = overlayBox(4080, 4440 + (975 - 855) / 2, 5640, 855, 855);
    // r is half the square's width, the radius of the circle in picture coordinates.
    Ball b{place.center().x(), place.center().y(), place.width() / 2, {}, {}, {}};
    b.ball = ellipse(place.center(), place.width() / 2, place.height() / 2);
    for (int k = 0; k < 2; ++k) {
        const int side = k == 0 ? -1 : 1;
        // Each wrist lies 6 pixels beyond the ball's edge and 26 below its centre.
        b.wrists[k] = QPointF(b.cx + side * (b.r + 6), b.cy + 26);
        // Each sleeve starts 16 pixels inside the ball's edge, so it overlaps the ball and no gap
        // shows at the join. It narrows from 30 to 24.
        b.sleeves[k] = tube({QPointF(b.cx + side * (b.r - 16), b.cy - 6), b.wrists[k]}, {30, 24}, false, false);
    }
    return b;
}

} // namespace

// Built from the same costume() as paintKrug, so this outline matches the painted ball and sleeves
// exactly.
QPainterPath garmentKrug() {
    const Ball b = costume();
    return b.ball.united(b.sleeves[0]).united(b.sleeves[1]);
}

QImage paintKrug() {
    QImage photo = newPhoto();
    QPainter p(&photo);
    antialias(p);
    // A fixed seed makes the picture come out the same on every run.
    Random rnd(0x4b525547u);

    // The wall is painted above this y, the wooden floor below it.
    const double floor = 396;
    layered(
        p,
        [&](QPainter& l) {
            QLinearGradient wall(QPointF(0, 0), QPointF(0, floor));
            wall.setColorAt(0, rgb(246, 232, 180));
            wall.setColorAt(1, rgb(232, 208, 150));
            l.fillRect(QRectF(0, 0, kW, floor), wall);
            // A window on the left lets in daylight.
            l.fillRect(QRectF(-20, 60, 90, 200), rgb(250, 250, 244));
            l.fillRect(QRectF(-20, 56, 96, 8), rgb(210, 196, 170));
            bunting(l, rnd, QPointF(-10, 20), QPointF(kW + 10, 30), 50);
            bunting(l, rnd, QPointF(-10, 90), QPointF(kW + 10, 70), 40);
            // Wooden floor in perspective.
            QLinearGradient wood(QPointF(0, floor), QPointF(0, kH));
            wood.setColorAt(0, rgb(160, 110, 66));
            wood.setColorAt(1, rgb(196, 146, 92));
            l.fillRect(QRectF(0, floor, kW, kH - floor), wood);
            l.setPen(QPen(rgb(120, 80, 46), 1.2));
            const QPointF vanish(kW * 0.5, 200);
            for (double x = -600; x < kW + 600; x += 44) {
                const QPointF base(x, kH);
                // Each board line runs from its point on the bottom edge toward the vanishing
                // point, stopping at the floor line. The scale factor (396 − 200) / (kH − 200)
                // puts its start exactly at y = 396. The x range reaches 600 pixels past each
                // side, so slanted lines still cover the floor's corners.
                l.drawLine(vanish + (base - vanish) * ((floor - vanish.y()) / (kH - vanish.y())), base);
            }
            // A 10-pixel skirting strip just above the floor covers the join between wall and
            // floor.
            l.fillRect(QRectF(0, floor - 10, kW, 10), rgb(200, 180, 150));
        },
        3);

    // The other child, a shark, stands a step further back at the right edge of the picture, a
    // little out of focus so that the ball costume reads first.
    layered(
        p,
        [&](QPainter& l) {
            const double sx = 372;
            const QColor shark = rgb(98, 124, 150);
            // Legs and boots are drawn first, so the body covers their tops.
            for (int side : {-1, 1}) {
                const QPainterPath leg = tube({QPointF(sx + side * 18, 330), QPointF(sx + side * 18, 440)}, {26, 20});
                fillVolume(l, leg, rgb(70, 80, 96), {0.4, 0.6, 0.3, 5, 0.2});
                drawShoe(l, QPointF(sx + side * 18, 440), 24, side, rgb(40, 60, 120), Shoe::Boot);
            }
            const QPainterPath body = smoothClosed({{sx - 30, 150}, {sx - 58, 190}, {sx - 62, 280}, {sx - 50, 345},
                                                    {sx, 352}, {sx + 60, 340}, {sx + 62, 190}, {sx + 30, 150}});
            fillVolume(l, body, shark, {0.3, 0.55, 0.45, 14, 0.25});
            const QPainterPath belly = smoothClosed({{sx - 24, 180}, {sx - 34, 260}, {sx - 20, 330}, {sx + 20, 330},
                                                     {sx + 34, 260}, {sx + 24, 180}});
            fillVolume(l, belly, rgb(226, 230, 234), {0.2, 0.7, 0.3, 8, 0.1});
            const QPainterPath arm = tube({QPointF(sx - 54, 186), QPointF(sx - 66, 250), QPointF(sx - 62, 300)}, {26, 22, 20});
            fillVolume(l, arm, shark, {0.3, 0.55, 0.45, 8, 0.2});
            // The hood: a shark's head with the face showing through its open jaws.
            const QPainterPath hood = smoothClosed({{sx - 56, 130}, {sx - 50, 80}, {sx, 52}, {sx + 50, 80},
                                                    {sx + 56, 140}, {sx + 30, 168}, {sx - 30, 168}});
            // The fin is filled before the hood, so the hood covers its base.
            const QPainterPath fin = smoothClosed({{sx - 16, 60}, {sx + 6, 14, true}, {sx + 18, 58}});
            fillVolume(l, fin, shark, {0.3, 0.55, 0.4, 5, 0.2});
            fillVolume(l, hood, shark, {0.3, 0.55, 0.45, 14, 0.25});
            const Head other{QPointF(sx, 118), 50, kLightSkin, Hair::Short, rgb(150, 100, 50), false, -0.3, true};
            const QPainterPath opening = ellipse(QPointF(sx, 116), 32, 36);
            // The dark opening is filled before the head, and the teeth come after it, so the
            // teeth lie over the face's edge.
            l.fillPath(opening, rgb(150, 30, 40));
            drawHead(l, rnd, other, false);
            l.setPen(Qt::NoPen);
            l.setBrush(rgb(250, 250, 246));
            for (int i = 0; i < 10; ++i) {
                // The angles run from −3.1 to 2.48 radians in steps of 0.62, leaving a gap of
                // about 0.7 radians with no teeth on the left of the ring.
                const double a = -3.1 + i * 0.62;
                const QPointF base = QPointF(sx, 116) + QPointF(std::cos(a) * 38, std::sin(a) * 40);
                const QPointF inwards = unitVector(QPointF(sx, 116) - base);
                const QPointF across(-inwards.y(), inwards.x());
                QPainterPath tooth;
                tooth.moveTo(base + across * 5);
                tooth.lineTo(base - across * 5);
                // Each tooth is a triangle with a 10-pixel base across the radius and a tip 9
                // pixels toward the centre.
                tooth.lineTo(base + inwards * 9);
                tooth.closeSubpath();
                l.drawPath(tooth);
            }
            for (int side : {-1, 1}) {
                const QPainterPath eye = ellipse(QPointF(sx + side * 40, 88), 5, 6);
                fillVolume(l, eye, rgb(20, 20, 24), {0.8, 0.5, 0.2, 2, 0.5});
            }
        },
        2);
    {
        // The haze of the room between the two children.
        QLinearGradient haze(QPointF(300, 0), QPointF(kW, 0));
        haze.setColorAt(0, rgb(246, 232, 190, 0));
        haze.setColorAt(0.3, rgb(246, 232, 190, 60));
        haze.setColorAt(1, rgb(246, 232, 190, 60));
        // The haze is clear at x = 300 and reaches alpha 60 by 30% of the way to the right edge,
        // staying there. It stops at y = 470.
        p.fillRect(QRectF(300, 0, kW - 300, 470), haze);
    }

    // Recomputed from costume(), so the painting uses the same geometry as garmentKrug.
    const Ball ball = costume();
    const double cx = ball.cx, cy = ball.cy, r = ball.r;
    const Skin skin = kChild;
    // The head's centre is 32 pixels above the top of the ball.
    Head head{QPointF(cx, cy - r - 32), 68, skin, Hair::Short, rgb(104, 66, 38), false, 0.0, true};
    head.facePaint = rgb(86, 140, 226);
    // Legs in purple tights and green rubber boots.
    groundShadow(p, QPointF(cx + 8, 476), 70, 8, 0.45);
    const QColor boot = rgb(48, 150, 66);
    for (int side : {-1, 1}) {
        // Each leg starts 16 pixels inside the ball's lower edge and runs down to y = 420.
        const QPainterPath leg = tube({QPointF(cx + side * 25, cy + r - 16), QPointF(cx + side * 25, 420)}, {34, 27});
        fillVolume(p, leg, rgb(76, 46, 96), {0.4, 0.6, 0.3, 6, 0.2});
        const QPainterPath shaft = tube({QPointF(cx + side * 25, 404), QPointF(cx + side * 25, 456)}, {34, 32}, false, true);
        // The shoe is drawn before the boot shaft, so the shaft covers the shoe's top.
        drawShoe(p, QPointF(cx + side * 26, 452), 32, side, tone(boot, 0.9), Shoe::Boot);
        fillVolume(p, shaft, boot, {0.6, 0.5, 0.35, 8, 0.5});
        p.setPen(QPen(withAlpha(Qt::white, 150), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx + side * 25 - 9, 412), QPointF(cx + side * 25 - 9, 444));
    }
    drawHead(p, rnd, head);

    // The furry ball.
    const QColor purple = rgb(124, 52, 168);
    castShadow(p, ball.ball, QPointF(8, 8), 10, 0.3);
    // Short arms in the costume's sleeves stick out at the sides.
    for (int k = 0; k < 2; ++k) {
        const int side = k == 0 ? -1 : 1;
        fillVolume(p, ball.sleeves[k], purple, {0.3, 0.5, 0.4, 8, 0.2});
        grain(p, rnd, 0.15, 0, &ball.sleeves[k]);
        drawHand(p, skin, ball.wrists[k], ball.wrists[k] + QPointF(side * 8, 22), 19, -side);
    }
    // Fur sticks out all round the edge, so the outline is soft.
    layered(
        p,
        [&](QPainter& l) {
            // The fur strands are drawn before the ball is filled, so the ball covers their inner
            // ends and only the tips past the edge show. Each strand runs from 4 to 10 pixels
            // inside the radius to between 1 inside and 4 beyond it, twisted slightly.
            for (int i = 0; i < 900; ++i) {
                const double a = rnd.unit() * 2 * std::numbers::pi;
                const double inner = r - rnd.range(4, 10), outer = r + rnd.range(-1, 4);
                const double twist = rnd.centred() * 0.05;
                const QPointF a0 = QPointF(cx, cy) + QPointF(std::cos(a), std::sin(a)) * inner;
                const QPointF a1 = QPointF(cx, cy) + QPointF(std::cos(a + twist), std::sin(a + twist)) * outer;
                // The two minus signs cancel, giving 0.5 + 0.5 × (the strand's direction ·
                // kLight). Strands facing away from the light get a larger (1 − lit) term and so a
                // brighter tone factor, 0.6 + 0.28 × (1 − lit) plus up to 0.3 at random.
                const double lit = 0.5 - 0.5 * (std::cos(a) * kLight.x() + std::sin(a) * kLight.y()) * -1;
                l.setPen(QPen(tone(purple, 0.6 + 0.7 * (1 - lit) * 0.4 + 0.3 * rnd.unit()), rnd.range(1.2, 2.4),
                              Qt::SolidLine, Qt::RoundCap));
                l.drawLine(a0, a1);
            }
        },
        0);
    fillVolume(p, ball.ball, purple, {0.4, 0.45, 0.5, 30, 0.3});
    layered(
        p,
        [&](QPainter& l) {
            for (int i = 0; i < 2600; ++i) {
                // The square root spreads the strokes evenly over the disc's area instead of
                // bunching them at the centre; r − 3 keeps them just inside the edge.
                const double a = rnd.unit() * 2 * std::numbers::pi, d = std::sqrt(rnd.unit()) * (r - 3);
                const QPointF at = QPointF(cx, cy) + QPointF(std::cos(a), std::sin(a)) * d;
                // Each stroke points roughly outward along its radius, turned at random by up to
                // 0.8 × rnd.centred().
                const double dir = a + rnd.centred() * 0.8;
                const double len = rnd.range(2.5, 6);
                const bool lit = rnd.chance(0.5);
                l.setPen(QPen(lit ? withAlpha(tone(purple, 1.35), 90) : withAlpha(tone(purple, 0.45), 110), 1.1,
                              Qt::SolidLine, Qt::RoundCap));
                l.drawLine(at, at + QPointF(std::cos(dir), std::sin(dir)) * len);
            }
        },
        0, &ball.ball);

    // Big eyes and a wide mouth on the front.
    for (int side : {-1, 1}) {
        // The eyes sit 36 pixels either side of the centre and 44 above it.
        const QPointF e(cx + side * 36, cy - 44);
        const QPainterPath white = ellipse(e, 25, 28);
        castShadow(p, white, QPointF(2, 4), 3, 0.5, &ball.ball);
        fillVolume(p, white, rgb(250, 250, 248), {0.1, 0.75, 0.3, 6, 0.2});
        const QPainterPath pupil = ellipse(e + QPointF(side * 4 + 3, 5), 11, 12);
        fillVolume(p, pupil, rgb(18, 16, 22), {0.4, 0.6, 0.2, 3, 0.2});
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Qt::white, 230));
        p.drawEllipse(e + QPointF(side * 4 - 1, 0), 4, 4);
    }
    {
        const QPainterPath mouth = smoothClosed({{cx - 46, cy + 12, true}, {cx, cy + 20}, {cx + 46, cy + 12, true},
                                                 {cx + 30, cy + 44}, {cx, cy + 54}, {cx - 30, cy + 44}});
        fillVolume(p, mouth, rgb(110, 20, 40), {0.2, 0.5, 0.4, 6, 0});
        // Intersecting with the mouth keeps the tongue from spilling outside it.
        const QPainterPath tongue = ellipse(QPointF(cx + 4, cy + 44), 18, 9).intersected(mouth);
        fillVolume(p, tongue, rgb(230, 100, 120), {0.3, 0.6, 0.2, 3, 0.3});
        p.setPen(QPen(tone(purple, 0.4), 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // The outline is drawn after the fills, so it stays on top of the tongue's edge.
        p.drawPath(mouth);
    }
    // The green bow at the waist.
    {
        // The knot sits 78 pixels below the ball's centre.
        const QPointF knot(cx + 2, cy + 78);
        const QColor bow = rgb(40, 160, 60);
        for (int side : {-1, 1}) {
            const QPainterPath loop = smoothClosed({{knot.x(), knot.y(), true},
                                                    {knot.x() + side * 18, knot.y() - 16},
                                                    {knot.x() + side * 34, knot.y() - 12},
                                                    {knot.x() + side * 34, knot.y() + 10},
                                                    {knot.x() + side * 18, knot.y() + 14}});
            const QPainterPath tail = smoothClosed({{knot.x(), knot.y(), true},
                                                    {knot.x() + side * 14, knot.y() + 26, true},
                                                    {knot.x() + side * 8, knot.y() + 30, true},
                                                    {knot.x() + side * 3, knot.y() + 8}});
            // On each side the order is the loop's shadow, then the tail, then the loop, so the
            // loop covers the tail's root. The knot is drawn last over both.
            castShadow(p, loop, QPointF(2, 3), 2, 0.45, &ball.ball);
            fillVolume(p, tail, tone(bow, 0.85), {0.4, 0.55, 0.3, 3, 0.2});
            fillVolume(p, loop, bow, {0.5, 0.5, 0.35, 6, 0.4});
        }
        fillVolume(p, ellipse(knot, 8, 9), tone(bow, 0.95), {0.5, 0.5, 0.3, 3, 0.4});
    }
    p.end();
    return finish(photo, 606);
}

} // namespace artwork::photo
