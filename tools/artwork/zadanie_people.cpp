/*
 * Builds and paints the parts of a person on a QPainter: head, hair, neck, hands, legs, shoes and
 * the ground shadow. Head geometry is written in head units, fractions of Head::size measured from
 * Head::centre, and scaled to pixels here. faceOutline, hairBack and hairFront only build paths;
 * drawHead paints them in a fixed order, so later parts cover earlier ones. paintHair and drawHead
 * take numbers from the shared Random, so adding or reordering calls changes every later stroke.
 * Hands and shoes are built in a local frame along a direction or mirrored by side, and legs are
 * tapered tubes.
 */
#include "tools/artwork/zadanie_people.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artwork::photo {

// Colours are base, blush and lips in the order Skin declares them; in each set the lips are the
// darkest.
const Skin kFair{rgb(238, 196, 170), rgb(226, 140, 130), rgb(186, 72, 80)};
const Skin kLightSkin{rgb(232, 186, 152), rgb(218, 128, 110), rgb(170, 70, 70)};
const Skin kWarm{rgb(212, 158, 118), rgb(196, 110, 88), rgb(150, 64, 62)};
const Skin kChild{rgb(244, 204, 178), rgb(236, 146, 136), rgb(200, 96, 96)};

// Turning shifts each point by t scaled by (1 - |y|), so the cheeks move most and the crown and
// chin least. With size 100 and turn 1, t is 8: the point at y -0.05 moves 7.6 px and the chin, at
// y 0.515, moves 3.9 px.
QPainterPath faceOutline(const Head& h) {
    const double s = h.size, t = h.turn * 0.08 * s;
    const double cx = h.centre.x(), cy = h.centre.y();
    std::vector<Pt> half = {{0, -0.5},     {0.26, -0.46}, {0.37, -0.28}, {0.385, -0.05},
                            {0.34, 0.15},  {0.25, 0.34},  {0.135, 0.465}, {0, 0.515}};
    std::vector<Pt> pts;
    // The right half runs from the crown down to the chin; the whole face moves with the turn in
    // the same direction rather than being mirrored.
    for (const Pt& q : half) pts.push_back({cx + q.x * s + t * (1 - std::abs(q.y)), cy + q.y * s});
    std::vector<Pt> left;
    // Walking backwards from one past the end skips the chin, and stopping one before rend skips
    // the crown, so neither centre point is repeated: 8 + 6 = 14 points.
    for (auto it = half.rbegin() + 1; it != half.rend() - 1; ++it)
        left.push_back({cx - it->x * s + t * (1 - std::abs(it->y)), cy + it->y * s});
    pts.insert(pts.end(), left.begin(), left.end());
    return smoothClosed(pts);
}

namespace {

// Head units are mapped to pixels through P, with the features shifted by turn * 0.07 * size, a
// little less than the face's own 0.08. Layers are painted in order: brows, eyes or glasses, nose,
// mouth, then blush on top.
void drawFeatures(QPainter& p, const Head& h) {
    const double s = h.size;
    const double cx = h.centre.x() + h.turn * 0.07 * s, cy = h.centre.y();
    auto P = [&](double x, double y) { return QPointF(cx + x * s, cy + y * s); };
    // Brows.
    p.setBrush(Qt::NoBrush);
    for (int side : {-1, 1}) {
        QPainterPath brow;
        brow.moveTo(P(side * 0.08, -0.115));
        // The control point lies higher than both ends, which gives the brow an arch running
        // outwards from the nose.
        brow.quadTo(P(side * 0.18, -0.165), P(side * 0.29, -0.115));
        p.setPen(QPen(withAlpha(tone(h.hairColour, 0.8), 200), std::max(1.2, s * 0.032), Qt::SolidLine, Qt::RoundCap));
        p.drawPath(brow);
    }
    if (h.sunglasses) {
        for (int side : {-1, 1}) {
            QPainterPath lens;
            lens.addRoundedRect(QRectF(P(side > 0 ? 0.045 : -0.315, -0.105), QSizeF(0.27 * s, 0.17 * s)), s * 0.06,
                                s * 0.07);
            QLinearGradient g(P(0, -0.1), P(0, 0.07));
            g.setColorAt(0, rgb(30, 26, 30));
            g.setColorAt(0.55, rgb(58, 50, 56));
            g.setColorAt(1, rgb(22, 20, 24));
            p.fillPath(lens, g);
            p.setPen(QPen(rgb(15, 12, 14), std::max(1.0, s * 0.025)));
            p.drawPath(lens);
            // A glint of sky in the lens.
            p.setPen(QPen(withAlpha(Qt::white, 150), std::max(1.0, s * 0.02), Qt::SolidLine, Qt::RoundCap));
            // Both glints run up to the right, from 0.07 to 0.10 on the right lens and from -0.17
            // to -0.14 on the left, so they agree with a single light.
            p.drawLine(P(side * 0.12 - 0.05, -0.07), P(side * 0.12 - 0.02, -0.085));
        }
        p.setPen(QPen(rgb(15, 12, 14), std::max(1.0, s * 0.03)));
        p.drawLine(P(-0.05, -0.07), P(0.05, -0.07));
    } else {
        for (int side : {-1, 1}) {
            // The eye centres sit 0.175 head units either side of the axis; the white is a lens
            // shape built from two quadratic curves.
            const QPointF e = P(side * 0.175, -0.045);
            QPainterPath eye;
            eye.moveTo(e + QPointF(-0.075 * s, 0));
            eye.quadTo(e + QPointF(0, -0.06 * s), e + QPointF(0.075 * s, 0));
            eye.quadTo(e + QPointF(0, 0.045 * s), e + QPointF(-0.075 * s, 0));
            p.fillPath(eye, rgb(244, 238, 232));
            // The iris is clipped to the eye so the lids cut it off; save and restore drop that
            // clip before the lid line is drawn.
            p.save();
            p.setClipPath(eye);
            QRadialGradient iris(e + QPointF(0, -0.004 * s), 0.034 * s);
            iris.setColorAt(0, rgb(20, 14, 10));
            iris.setColorAt(0.45, rgb(70, 48, 32));
            iris.setColorAt(1, rgb(40, 28, 20));
            p.setPen(Qt::NoPen);
            p.setBrush(iris);
            p.drawEllipse(e + QPointF(0, -0.004 * s), 0.034 * s, 0.034 * s);
            p.restore();
            // Upper lid and lashes.
            QPainterPath lid;
            lid.moveTo(e + QPointF(-0.08 * s, 0.004 * s));
            lid.quadTo(e + QPointF(0, -0.066 * s), e + QPointF(0.085 * s, -0.006 * s));
            p.setPen(QPen(rgb(40, 26, 22), std::max(1.0, s * 0.022), Qt::SolidLine, Qt::RoundCap));
            p.drawPath(lid);
            // Eyelid shadow.
            p.setPen(QPen(withAlpha(tone(h.skin.base, 0.7), 110), std::max(1.0, s * 0.02)));
            QPainterPath crease;
            crease.moveTo(e + QPointF(-0.06 * s, -0.035 * s));
            crease.quadTo(e + QPointF(0, -0.085 * s), e + QPointF(0.07 * s, -0.038 * s));
            p.drawPath(crease);
        }
    }
    // Nose: a soft shadow down one side, a lit bridge and soft nostrils.
    {
        // The shadow falls on the picture-right side of the nose and the lit bridge on the left,
        // which matches light from the upper left.
        QPainterPath side;
        side.moveTo(P(0.03, -0.02));
        side.quadTo(P(0.075, 0.1), P(0.07, 0.175));
        side.quadTo(P(0.03, 0.2), P(0.035, 0.16));
        side.quadTo(P(0.045, 0.08), P(0.03, -0.02));
        p.setPen(Qt::NoPen);
        p.fillPath(side, withAlpha(tone(h.skin.base, 0.6), 90));
        p.setPen(QPen(withAlpha(tone(h.skin.base, 1.25), 110), std::max(0.8, s * 0.02), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(P(-0.01, 0.02), P(-0.005, 0.14));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(tone(h.skin.base, 0.5), 120));
    p.drawEllipse(P(-0.035, 0.19), 0.022 * s, 0.012 * s);
    p.drawEllipse(P(0.045, 0.19), 0.022 * s, 0.012 * s);
    // Mouth.
    const double my = h.smile ? 0.31 : 0.315;
    QPainterPath upper;
    upper.moveTo(P(-0.12, my));
    upper.cubicTo(P(-0.06, my - 0.05), P(-0.02, my - 0.035), P(0, my - 0.025));
    upper.cubicTo(P(0.02, my - 0.035), P(0.06, my - 0.05), P(0.12, my));
    upper.cubicTo(P(0.05, my + (h.smile ? 0.02 : 0.005)), P(-0.05, my + (h.smile ? 0.02 : 0.005)), P(-0.12, my));
    QPainterPath lower;
    lower.moveTo(P(-0.11, my + 0.003));
    lower.cubicTo(P(-0.05, my + (h.smile ? 0.09 : 0.075)), P(0.05, my + (h.smile ? 0.09 : 0.075)), P(0.11, my + 0.003));
    lower.cubicTo(P(0.05, my + 0.012), P(-0.05, my + 0.012), P(-0.11, my + 0.003));
    // The lower lip is filled first and lighter, so the darker upper lip overlaps it; the line
    // drawn afterwards marks the parting.
    p.fillPath(lower, tone(h.skin.lips, 1.08));
    p.fillPath(upper, tone(h.skin.lips, 0.85));
    p.setPen(QPen(withAlpha(tone(h.skin.lips, 0.45), 160), std::max(0.8, s * 0.012)));
    p.drawLine(P(-0.11, my + 0.003), P(0.11, my + 0.003));
    // Blush.
    p.setPen(Qt::NoPen);
    for (int side : {-1, 1}) {
        // Each cheek gets a radial fade from alpha 80 at the centre to 0 at 0.13 size, so it has
        // no visible edge.
        QRadialGradient b(P(side * 0.2, 0.14), 0.13 * s);
        b.setColorAt(0, withAlpha(h.skin.blush, 80));
        b.setColorAt(1, withAlpha(h.skin.blush, 0));
        p.setBrush(b);
        p.drawEllipse(P(side * 0.2, 0.14), 0.13 * s, 0.13 * s);
    }
}

// Points along an elliptical arc, in head units; angles in degrees, 0 to the right, 90 straight up.
std::vector<Pt> arc(double cx, double cy, double rx, double ry, double from, double to, int steps) {
    // There are steps + 1 points, ends included. y is subtracted because screen y grows downwards.
    // For arc(0, -0.2, 0.55, 0.57, 90, 0, 5) the points run from (0, -0.77) at the crown to (0.55,
    // -0.2).
    std::vector<Pt> pts;
    for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * std::numbers::pi / 180.0;
        pts.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
    }
    return pts;
}

// Hair behind the face (drawn first) and in front of it (drawn after the face), in head units.
std::vector<Pt> hairBackShape(Hair hair) {
    // Each shape is only the right half, from the crown on the centre line round the side and back
    // to x 0, so that symmetric() can mirror it into a closed outline. Corner points keep the tips
    // sharp; Long reaches 1.22 head units below the centre.
    switch (hair) {
    case Hair::Bob:
        return arc(0, -0.2, 0.55, 0.57, 90, 0, 5) +
               std::vector<Pt>{{0.56, 0.2}, {0.55, 0.42}, {0.5, 0.5, true}, {0.3, 0.46}, {0, 0.4}};
    case Hair::Long:
        return arc(0, -0.2, 0.54, 0.56, 90, 0, 5) +
               std::vector<Pt>{{0.56, 0.15}, {0.6, 0.6}, {0.66, 1.15}, {0.5, 1.22, true}, {0.3, 0.9}, {0, 0.7}};
    case Hair::Updo:
    case Hair::Ponytail:
        // Updo and Ponytail share a shape close to the skull; their knot and tail are added in
        // hairBack.
        return arc(0, -0.22, 0.47, 0.52, 90, 0, 5) + std::vector<Pt>{{0.46, 0.02}, {0.4, 0.2}, {0, 0.2}};
    case Hair::Short:
        return arc(0, -0.2, 0.51, 0.55, 90, 0, 5) + std::vector<Pt>{{0.5, 0.02}, {0.44, 0.12}, {0, 0.1}};
    }
    return {};
}

std::vector<Pt> hairFrontShape(Hair hair) {
    // These outlines are complete and not mirrored. Each starts on the right of the crown at 80
    // degrees, runs down the outside, comes back up along the hairline across the forehead to the
    // left side, and ends on an arc up to 100 degrees. smoothClosed bridges the gap at the top,
    // and the face opening stays outside the path.
    switch (hair) {
    case Hair::Bob:
        // A side parting with the hair swept over the temples down to the jaw.
        return arc(0, -0.2, 0.54, 0.58, 80, 0, 4) +
               std::vector<Pt>{{0.53, 0.2},  {0.5, 0.42, true}, {0.4, 0.3},   {0.35, 0.0},  {0.3, -0.28},
                               {0.12, -0.36}, {-0.1, -0.3},     {-0.3, -0.22}, {-0.37, 0.0}, {-0.42, 0.3},
                               {-0.5, 0.42, true}, {-0.54, 0.05}} +
               arc(0, -0.2, 0.54, 0.58, 180, 100, 4);
    case Hair::Long:
        return arc(0, -0.2, 0.53, 0.57, 80, 0, 4) +
               std::vector<Pt>{{0.52, 0.2},  {0.48, 0.55, true}, {0.4, 0.2},   {0.36, -0.1},
                               {0.3, -0.3},  {0.05, -0.4},      {-0.25, -0.32}, {-0.36, -0.1},
                               {-0.4, 0.2},  {-0.47, 0.55, true}, {-0.53, 0.1}} +
               arc(0, -0.2, 0.53, 0.57, 180, 100, 4);
    case Hair::Updo:
    case Hair::Ponytail:
        // Drawn back smoothly from the forehead.
        return arc(0, -0.22, 0.47, 0.53, 90, -10, 5) +
               std::vector<Pt>{{0.42, -0.12, true}, {0.36, -0.3}, {0.2, -0.4}, {0.0, -0.42}, {-0.2, -0.4},
                               {-0.36, -0.3}, {-0.42, -0.12, true}} +
               arc(0, -0.22, 0.47, 0.53, 190, 100, 4);
    case Hair::Short:
        // A fringe down to the brows.
        return arc(0, -0.2, 0.51, 0.56, 90, -5, 5) +
               std::vector<Pt>{{0.47, -0.04, true}, {0.37, -0.18}, {0.25, -0.2}, {0.1, -0.18}, {-0.08, -0.2},
                               {-0.25, -0.18}, {-0.37, -0.16}, {-0.47, -0.04, true}} +
               arc(0, -0.2, 0.51, 0.56, 185, 100, 4);
    }
    return {};
}

} // namespace

// Points are scaled to pixels with their corner flags kept. Unlike hairFront, the back hair is
// mirrored about the unturned centre and does not shift with turn.
QPainterPath hairBack(const Head& h) {
    std::vector<Pt> right = hairBackShape(h.hair);
    for (Pt& q : right) q = {h.centre.x() + q.x * h.size, h.centre.y() + q.y * h.size, q.corner};
    QPainterPath path = symmetric(right, h.centre.x());
    if (h.hair == Hair::Updo) {
        // The knot of hair on the crown.
        path = path.united(ellipse(h.centre + QPointF(0.04 * h.size, -0.72 * h.size), 0.3 * h.size, 0.2 * h.size));
    }
    if (h.hair == Hair::Ponytail) {
        // The tail swings out behind the neck on one side.
        auto P = [&](double x, double y) { return h.centre + QPointF(x * h.size, y * h.size); };
        // The tube tapers from 0.3 to 0.12 size, starting behind the right temple and ending 0.9
        // head units below the centre.
        path = path.united(tube({P(0.3, -0.2), P(0.5, 0.2), P(0.52, 0.55), P(0.44, 0.9)}, {0.3 * h.size, 0.3 * h.size,
                                                                                            0.24 * h.size, 0.12 * h.size}));
    }
    return path;
}

QPainterPath hairFront(const Head& h) {
    const double cx = h.centre.x() + h.turn * 0.05 * h.size;
    std::vector<Pt> pts = hairFrontShape(h.hair);
    for (Pt& q : pts) q = {cx + q.x * h.size, h.centre.y() + q.y * h.size, q.corner};
    return smoothClosed(pts);
}

void paintHair(QPainter& p, Random& rnd, const QPainterPath& hair, const Head& h) {
    // edgeWidth 0 lets fillVolume size the dark rim from the shape; the sheen, 0.25, is stronger
    // than the default for a glossy look.
    fillVolume(p, hair, h.hairColour, {0.35, 0.55, 0.45, 0, 0.25});
    // Strands: thin lit and dark curves following the fall of the hair.
    const QRectF box = hair.boundingRect();
    layered(
        p,
        [&](QPainter& l) {
            // Each of the 70 strands takes five numbers from rnd: x, start, length, lit or dark,
            // and width. They start in the upper half of the box and run 30 to 80 percent of its
            // height.
            for (int i = 0; i < 70; ++i) {
                const double x = box.left() + rnd.unit() * box.width();
                const double y0 = box.top() + rnd.unit() * box.height() * 0.5;
                const double len = box.height() * rnd.range(0.3, 0.8);
                // The bend grows with distance from the head centre, so strands on the right curve
                // right and those on the left curve left, falling outwards.
                const double bend = (x - h.centre.x()) * 0.35;
                QPainterPath strand;
                strand.moveTo(x - bend * 0.3, y0);
                strand.quadTo(x + bend * 0.2, y0 + len * 0.5, x + bend * 0.4, y0 + len);
                const bool lit = rnd.chance(0.5);
                l.setPen(QPen(lit ? withAlpha(tone(h.hairColour, 1.45), 90) : withAlpha(tone(h.hairColour, 0.45), 110),
                              rnd.range(0.6, 1.4)));
                l.drawPath(strand);
            }
        },
        0, &hair);
}

// backHair false lets a caller paint the back hair earlier, for instance beneath a collar, without
// painting it twice.
void drawHead(QPainter& p, Random& rnd, const Head& h, bool backHair) {
    if (backHair) paintHair(p, rnd, hairBack(h), h);
    const QPainterPath face = faceOutline(h);
    // Ears peep out beside the face.
    for (int side : {-1, 1}) {
        // The ears are painted before the face and sit 0.385 size from the centre, so the face
        // covers their inner half.
        const QPainterPath ear = ellipse(h.centre + QPointF(side * 0.385 * h.size + h.turn * 0.03 * h.size, 0.02 * h.size),
                                         0.06 * h.size, 0.11 * h.size);
        fillVolume(p, ear, tone(h.skin.base, 0.92), {0.1, 0.7, 0.3, 0, 0});
    }
    fillVolume(p, face, h.skin.base, {0.12, 0.78, 0.32, h.size * 0.12, 0.2});
    // A default-constructed QColor is invalid, so a Head without facePaint skips this step.
    if (h.facePaint.isValid()) {
        // Stage paint: strong on the face, thinning out towards the hairline and the jaw.
        layered(
            p,
            [&](QPainter& l) {
                QRadialGradient g(h.centre + QPointF(0, -0.02 * h.size), 0.5 * h.size);
                g.setColorAt(0.0, withAlpha(h.facePaint, 235));
                g.setColorAt(0.8, withAlpha(h.facePaint, 215));
                g.setColorAt(1.0, withAlpha(h.facePaint, 90));
                l.fillPath(face, g);
            },
            0, &face);
        // With opaque false the shading is laid over the paint, so the paint still reads as
        // rounded.
        fillVolume(p, face, h.facePaint, {0.25, 0.7, 0.25, h.size * 0.1, 0.25}, false);
    }
    // The features are drawn into a layer of their own and softened a touch: a camera never shows
    // a lash line or the edge of a lip as a hard line. Then the fine texture of skin.
    layered(p, [&](QPainter& l) { drawFeatures(l, h); }, 1);
    layered(p, [&](QPainter& l) { drawFeatures(l, h); }, 0, nullptr, 0.45);
    grain(p, rnd, 0.05, 0, &face);
    // Shadow of the hair on the forehead.
    const QPainterPath front = hairFront(h);
    // The offset of (1.5, 2.5) pixels points down and to the right, away from the upper-left
    // light. The shadow is confined to the face.
    castShadow(p, front, QPointF(1.5, 2.5), 2, 0.35, &face);
    paintHair(p, rnd, front, h);
}

// A neck from below the chin down into the collar, shadowed under the jaw.
void drawNeck(QPainter& p, const Head& h, double bottom, double width) {
    // The neck starts 0.3 size below the face centre, so its top lies behind the chin.
    const double top = h.centre.y() + h.size * 0.3;
    const QPainterPath neck =
        tube({QPointF(h.centre.x(), top), QPointF(h.centre.x(), bottom)}, {width, width * 1.15}, false, false);
    fillVolume(p, neck, tone(h.skin.base, 0.92), {0.1, 0.7, 0.4, width * 0.3, 0.05});
    // The face outline moved 0.12 size down, blurred by 3 and clipped to the neck paints the jaw's
    // shadow at 45 percent.
    layered(p, [&](QPainter& l) { l.fillPath(faceOutline(h).translated(0, h.size * 0.12), rgb(60, 30, 20)); }, 3,
            &neck, 0.45);
}

// A hand hanging from a wrist towards a direction: a palm with fingers together and a thumb.
QPainterPath handShape(QPointF wrist, QPointF towards, double size, int thumbSide) {
    // d points along the hand and n is d turned by 90 degrees; P(along, across) is measured in
    // units of size from the wrist.
    const QPointF d = unitVector(towards - wrist);
    const QPointF n(-d.y(), d.x());
    auto P = [&](double along, double across) { return wrist + d * along * size + n * across * size; };
    // thumbSide only moves one point: across 0.44 for 1 and 0.24 for -1. The outline is wider on
    // the +n side, 0.45, than on the -n side, 0.36.
    const double t = thumbSide;
    return smoothClosed({{P(0, -0.28).x(), P(0, -0.28).y()},
                         {P(0.45, -0.36).x(), P(0.45, -0.36).y()},
                         {P(0.9, -0.3).x(), P(0.9, -0.3).y()},
                         {P(1.05, -0.12).x(), P(1.05, -0.12).y()},
                         {P(1.02, 0.12).x(), P(1.02, 0.12).y()},
                         {P(0.8, 0.3).x(), P(0.8, 0.3).y()},
                         {P(0.55, 0.34 + 0.1 * t).x(), P(0.55, 0.34 + 0.1 * t).y()},
                         {P(0.35, 0.45).x(), P(0.35, 0.45).y()},
                         {P(0.1, 0.32).x(), P(0.1, 0.32).y()},
                         {P(0, 0.28).x(), P(0, 0.28).y()}});
}

void drawHand(QPainter& p, const Skin& skin, QPointF wrist, QPointF towards, double size, int thumbSide,
              const QColor& glove) {
    const QPainterPath hand = handShape(wrist, towards, size, thumbSide);
    // A glove replaces the skin colour and gets a stronger sheen, 0.3 instead of 0.1.
    const QColor c = glove.isValid() ? glove : skin.base;
    fillVolume(p, hand, c, {0.2, 0.68, 0.35, size * 0.2, glove.isValid() ? 0.3 : 0.1});
    // Finger creases.
    const QPointF d = unitVector(towards - wrist), n(-d.y(), d.x());
    p.setPen(QPen(withAlpha(tone(c, 0.55), 120), std::max(0.7, size * 0.04)));
    // The three crease lines, at across -0.12, 0.05 and 0.2, run from 0.62 to 0.98 along the hand
    // and mark the gaps between four fingers.
    for (double a : {-0.12, 0.05, 0.2}) p.drawLine(wrist + d * size * 0.62 + n * a * size, wrist + d * size * 0.98 + n * a * size);
}

// A foot and its shoe seen from the front, the toe turned a little outwards. The foot colour is
// the skin or the stockings that show above the shoe.
void drawShoe(QPainter& p, QPointF ankle, double size, int side, const QColor& colour, Shoe style,
              const QColor& foot) {
    const double s = size;
    auto P = [&](double x, double y, bool c = false) {
        // Points below the ankle are pushed outwards by 0.14 * y, which turns the toe out; points
        // above it are not. With size 20, side 1 and y 0.8, the shift is 2.24 px.
        return Pt{ankle.x() + side * (x + 0.14 * std::max(0.0, y)) * s, ankle.y() + y * s, c};
    };
    // The foot or stocking is drawn only when a colour is given, and then before the shoe, so the
    // shoe covers it.
    if (foot.isValid()) {
        const QPainterPath instep = smoothClosed({P(-0.24, -0.25), P(0.24, -0.25), P(0.34, 0.15), P(0.46, 0.5),
                                                  P(0.36, 0.78), P(0.0, 0.84), P(-0.36, 0.76), P(-0.44, 0.48),
                                                  P(-0.32, 0.12)});
        fillVolume(p, instep, foot, {0.2, 0.7, 0.35, s * 0.14, 0.15});
    }
    switch (style) {
    case Shoe::Sandal: {
        const QPainterPath sole = smoothClosed({P(-0.46, 0.74), P(0.0, 0.8), P(0.5, 0.72), P(0.52, 0.82),
                                                P(0.0, 0.94), P(-0.48, 0.86)});
        fillVolume(p, sole, colour, {0.3, 0.6, 0.2, 0, 0});
        // The two straps are open curves stroked with a round-capped pen one tenth of size wide.
        p.setPen(QPen(colour, s * 0.1, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(smoothOpen({P(-0.36, 0.14), P(0.0, 0.22), P(0.36, 0.14)}));
        p.drawPath(smoothOpen({P(-0.44, 0.52), P(0.0, 0.58), P(0.46, 0.5)}));
        // Toes.
        p.setPen(QPen(withAlpha(tone(foot, 0.55), 130), std::max(0.6, s * 0.03)));
        for (double x : {-0.14, 0.04, 0.2}) p.drawLine(at(P(x, 0.68)), at(P(x + 0.01, 0.8)));
        return;
    }
    case Shoe::Pump:
    case Shoe::Flat:
    case Shoe::Boot: {
        // vamp is the top edge of the upper below the ankle: 0.26 for a pump and 0.36 for a flat.
        // The boot's -0.3 lies above the ankle, so it covers it.
        const double vamp = style == Shoe::Pump ? 0.26 : style == Shoe::Flat ? 0.36 : -0.3;
        const QPainterPath shoe = smoothClosed({P(-0.42, vamp - 0.04), P(0.0, vamp + 0.1), P(0.44, vamp - 0.04),
                                                P(0.54, 0.52), P(0.42, 0.82), P(0.0, 0.9), P(-0.42, 0.82),
                                                P(-0.52, 0.52)});
        fillVolume(p, shoe, colour, {0.3, 0.5, 0.35, s * 0.14, 0.22});
        const QPainterPath sole = smoothClosed({P(-0.44, 0.8), P(0.0, 0.88), P(0.46, 0.8), P(0.44, 0.9),
                                                P(0.0, 0.98), P(-0.42, 0.9)});
        // The sole is a separate band drawn over the bottom of the upper at half brightness.
        p.fillPath(sole, tone(colour, 0.5));
        return;
    }
    }
}

// A leg from hip to ankle with the knee, the swell of the calf and a slim ankle.
QPainterPath legShape(QPointF hip, QPointF knee, QPointF ankle, double thigh) {
    // The calf sits 30 percent and the shin 70 percent of the way from knee to ankle. With thigh
    // 20 the widths are 20, 16.4, 12.8, 13.6, 10 and 8, so the calf swells past the knee.
    const QPointF calf = knee + (ankle - knee) * 0.3;
    const QPointF shin = knee + (ankle - knee) * 0.7;
    return tube({hip, (hip + knee) / 2, knee, calf, shin, ankle},
                {thigh, thigh * 0.82, thigh * 0.64, thigh * 0.68, thigh * 0.5, thigh * 0.4});
}

// A soft shadow on the ground under the feet.
void groundShadow(QPainter& p, QPointF centre, double rx, double ry, double opacity) {
    // The blur is int(ry * 0.6), so ry 10 gives 6; below about 1.7 it rounds to 0 and the edge
    // stays hard.
    layered(p, [&](QPainter& l) { l.fillPath(ellipse(centre, rx, ry), rgb(25, 18, 12)); }, int(ry * 0.6), nullptr,
            opacity);
}

} // namespace artwork::photo
