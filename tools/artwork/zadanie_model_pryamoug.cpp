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
    // The save and restore keep the translate and rotate below from lasting on the painter after
    // this function returns.
    l.save();
    l.translate(origin);
    l.rotate(angle);
    // The square filled is centred on origin and reaches span out each way, twice the box's longer
    // side, so it still covers the whole box at any angle as long as origin lies in or near the
    // box. For a 120 by 300 box, span is 600 and the square is 1200 across.
    const double span = std::max(box.width(), box.height()) * 2;
    l.fillRect(QRectF(-span, -span, 2 * span, 2 * span), rgb(236, 164, 176));
    const QColor band = rgb(122, 64, 46, 125), fine = rgb(255, 236, 232, 120);
    // Each step lays one translucent brown band, 0.4 of a period wide, both ways, and a one-pixel
    // light line at 0.68 of the period. Where a vertical and a horizontal band overlap, the brown
    // is painted twice, and that darkens the crossings. With period 15 the bands are 6 px wide and
    // the fine lines sit 10.2 px into each repeat.
    for (double t = -span; t < span; t += period) {
        l.fillRect(QRectF(t, -span, period * 0.4, 2 * span), band);
        l.fillRect(QRectF(-span, t, 2 * span, period * 0.4), band);
        l.fillRect(QRectF(t + period * 0.68, -span, 1.0, 2 * span), fine);
        l.fillRect(QRectF(-span, t + period * 0.68, 2 * span, 1.0), fine);
    }
    l.restore();
}

// The check is drawn flat into its own layer, resampled with small shifts, cut to the shape and
// drawn onto p. The Volume shading and the grain then go on top, so the pattern takes the light
// and folds of the shape.
void checkFabric(QPainter& p, Random& rnd, const QPainterPath& shape, double period, double angle, const QPointF& origin,
                 const Volume& v) {
    QImage cloth = newLayer();
    {
        QPainter l(&cloth);
        antialias(l);
        checkCloth(l, shape.boundingRect(), period, angle, origin);
    }
    // The cloth hangs in soft folds, so the check never runs quite straight: the bands sway a
    // pixel or two as they cross the folds.
    QImage swayed = newLayer();
    // Only rows and columns inside both the shape's bounds and the picture are resampled, so every
    // scanLine and pixel index stays within the image.
    const QRect area = shape.boundingRect().toAlignedRect() & QRect(0, 0, kW, kH);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(swayed.scanLine(y));
        // There is one horizontal shift per row. 1.6 times a sine, rounded, gives a shift from -2
        // to 2 px. origin.x sets the phase, so pieces cut with different origins sway out of step.
        const int dx = int(std::lround(1.6 * std::sin(y / 29.0 + origin.x())));
        for (int x = area.left(); x <= area.right(); ++x) {
            // There is one vertical shift per column. It is the product of two sines times 2, so
            // it also stays within -2 to 2 px, and the slower sine makes the sway come and go
            // across the width.
            const int dy = int(std::lround(2.0 * std::sin(x / 13.0 + origin.y()) * std::sin(x / 47.0)));
            // Clamping keeps a shifted sample on the image when the shape touches the picture's
            // edge, and repeats the edge pixel there.
            const int sx = std::clamp(x + dx, 0, kW - 1), sy = std::clamp(y + dy, 0, kH - 1);
            // Pixels outside the resampled area are never written and stay as newLayer created
            // them.
            out[x] = reinterpret_cast<const QRgb*>(cloth.constScanLine(sy))[sx];
        }
    }
    // The mask is applied after the shift, so the outline of the shape stays exact and only the
    // pattern inside it wavers.
    maskTo(swayed, shape);
    p.drawImage(0, 0, swayed);
    // This colour matches the cloth colour that paintPryamoug passes to folds and wovenTexture, so
    // the shading and the check agree.
    fillVolume(p, shape, rgb(200, 130, 130), v, false);
    // The grain is limited to the shape, so it does not spread onto what lies around the piece.
    grain(p, rnd, 0.08, 0, &shape);
}

// The dress fills the rectangle the exercise draws over this picture: from the shoulders to below
// the knee, straight down at both sides, the sleeves squaring off the top corners.
struct Dress {
    // All the geometry is measured from these four values: the centre line, the top and bottom of
    // the rectangle, and half its width.
    double cx, top, bottom, half;
    QPainterPath body;
    QPainterPath sleeves[2];  // on the picture's left and right
    // The order is the same as for sleeves, with index 0 on the left (side -1).
    QPainterPath collars[2];
};

Dress dress() {
    // Each piece is derived from this one box, so the garment outline and the painted dress move
    // together if the placement changes.
    const QRectF place = overlayBox(9840, 10320, 5520, 735, 1215);
    Dress d{place.center().x(), place.top(), place.bottom(), place.width() / 2, {}, {}, {}};
    const double cx = d.cx, t = d.top, b = d.bottom, w = d.half;
    // Only the right half is listed, and symmetric mirrors it about cx. The side points run from
    // w-16 at t+30 to w-4 at the hem, so the dress widens slightly while staying inside the
    // rectangle. With w = 60, that is cx+44 down to cx+56. The last points sit a pixel below b.
    d.body = symmetric({{cx, t + 8},
                        {cx + 16, t},
                        {cx + 54, t + 3},
                        {cx + w - 16, t + 30},
                        {cx + w - 13, t + 120},
                        {cx + w - 9, b - 70},
                        {cx + w - 4, b - 1, true},
                        {cx + 30, b + 1},
                        {cx, b + 1}},
                       cx);
    // k = 0 gives side -1, which is the picture's left. X mirrors each offset to that side.
    for (int k = 0; k < 2; ++k) {
        const int side = k == 0 ? -1 : 1;
        auto X = [&](double dx) { return cx + side * dx; };
        // Each sleeve reaches the full half-width at t+100, which squares off the rectangle's top
        // corner.
        d.sleeves[k] = smoothClosed({{X(50), t + 1},
                                     {X(w - 14), t + 4},
                                     {X(w - 3), t + 18},
                                     {X(w), t + 100, true},
                                     {X(w - 24), t + 104, true},
                                     {X(w - 22), t + 50}});
        // The pointed shirt collar, cut on the bias.
        d.collars[k] = smoothClosed({{X(2), t + 12, true}, {X(15), t - 2}, {X(38), t + 4}, {X(27), t + 36, true},
                                     {X(10), t + 24}});
    }
    return d;
}

} // namespace

// garmentPryamoug rebuilds the same geometry as paintPryamoug, so this outline matches the painted
// dress. Here it is also used as the figure for the sun shadow.
QPainterPath garmentPryamoug() {
    const Dress d = dress();
    return d.body.united(d.sleeves[0]).united(d.sleeves[1]).united(d.collars[0]).united(d.collars[1]);
}

QImage paintPryamoug() {
    QImage photo = newPhoto();
    QPainter p(&photo);
    antialias(p);
    // This one generator is shared by the background, the fabrics and the head, in call order.
    Random rnd(0x50525941u);

    const double groundTop = 402;
    layered(
        p,
        [&](QPainter& l) {
            // The foliage and lawn are painted into a separate layer. The lawn starts 12 px above
            // groundTop so it overlaps the lower edge of the foliage.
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
            // The walk's grain draws from its own generator, so it takes nothing from rnd.
            Random noise(5);
            grain(l, noise, 0.2, 0, &walk);
        },
        5);

    const Dress d = dress();
    const double cx = d.cx, t = d.top, b = d.bottom;
    const Skin skin = kFair;
    // The face lies above the dress: the chin just over the collar.
    const Head head{QPointF(cx + 2, t - 37), 50, skin, Hair::Long, rgb(112, 70, 40), true, 0.2, true};
    // The back of the hair comes first and drawHead comes last, so the body and dress cover the
    // hair's lower part.
    paintHair(p, rnd, hairBack(head), head);

    // Legs in mid-stride below the hem: the left one behind, heel lifting, the right one stepping
    // towards us.
    {
        // The shadow caster is the garment, a head ellipse and a block for the legs from just
        // above the hem down to y = 494, the same foot line passed to sunShadow.
        QPainterPath figure = garmentPryamoug().united(ellipse(head.centre, 30, 40));
        figure.addRect(QRectF(cx - 40, b - 10, 80, 494 - (b - 10)));
        QPainterPath ground;
        ground.addRect(QRectF(0, groundTop - 8, kW, kH - groundTop + 8));
        sunShadow(p, figure, 494, 0.2, 0.42, 5, 0.38, ground);
    }
    groundShadow(p, QPointF(cx + 8, 496), 58, 8, 0.45);
    // Each leg is listed as three spine points plus widths. The left leg ends at 462 and the right
    // at 478, which sets the back foot higher than the front and gives the stride.
    const std::vector<std::pair<std::vector<QPointF>, std::vector<double>>> legs = {
        {{QPointF(cx - 24, b - 60), QPointF(cx - 22, b - 8), QPointF(cx - 24, 462)}, {32, 25, 15}},
        {{QPointF(cx + 24, b - 60), QPointF(cx + 29, b), QPointF(cx + 27, 478)}, {33, 27, 17}}};
    // The legs are painted before the dress, so the hem covers their tops at b-60.
    for (const auto& [spine, widths] : legs) {
        const QPainterPath leg = legShape(spine[0], spine[1], spine[2], widths[0]);
        fillVolume(p, leg, skin.base, {0.15, 0.72, 0.35, 8, 0.2});
    }
    groundShadow(p, QPointF(cx - 22, 482), 14, 3, 0.55);
    groundShadow(p, QPointF(cx + 30, 500), 17, 3, 0.6);
    // The back foot rises onto its toes; the front one is nearer and lower.
    drawShoe(p, QPointF(cx - 24, 458), 23, -1, rgb(120, 70, 40), Shoe::Sandal, skin.base);
    drawShoe(p, QPointF(cx + 27, 474), 27, 1, rgb(120, 70, 40), Shoe::Sandal, skin.base);

    // The neck goes under the dress and collars, which are painted after it and hide its base.
    drawNeck(p, head, t + 10, 21);

    // The straight dress, its check running true down the front.
    const QColor cloth = rgb(200, 130, 130);
    castShadow(p, d.body, QPointF(8, 5), 8, 0.25);
    // An angle of 0 and an origin on the centre line make the check run straight and symmetric
    // about cx.
    checkFabric(p, rnd, d.body, 15, 0, QPointF(cx, t + 4), {0.2, 0.6, 0.45, 18, 0.12});
    folds(p, d.body, cloth,
          {{{{cx - 30, t + 150}, {cx - 34, t + 220}, {cx - 40, b}}, 7, false, 0.4},
           {{{cx + 20, t + 150}, {cx + 26, t + 220}, {cx + 30, b}}, 6, false, 0.35},
           {{{cx - 12, t + 150}, {cx - 14, t + 220}, {cx - 16, b}}, 5, true, 0.35},
           {{{cx + 44, t + 150}, {cx + 54, b}}, 5, true, 0.3},
           {{{cx - 56, t + 40}, {cx - 50, t + 110}}, 6, false, 0.3},
           {{{cx + 56, t + 40}, {cx + 52, t + 110}}, 6, false, 0.35}},
          4);
    wovenTexture(p, rnd, d.body, cloth, 0.06);
    // Button placket and buttons.
    p.setPen(QPen(withAlpha(rgb(90, 40, 40), 120), 1.2));
    p.drawLine(QPointF(cx - 5, t + 14), QPointF(cx - 6, b - 2));
    p.drawLine(QPointF(cx + 6, t + 14), QPointF(cx + 6, b - 2));
    // Buttons are placed every 26 px from t+32 and skipped within 10 px of the waist. The one at
    // t+136 (2 px off) is dropped, so no button sits under the belt.
    const double waist = t + 138;
    for (double y = t + 32; y < b - 10; y += 26) {
        if (std::abs(y - waist) < 10) continue;
        const QPainterPath button = ellipse(QPointF(cx, y), 3.2, 3.2);
        castShadow(p, button, QPointF(0.6, 1.2), 1, 0.5, &d.body);
        fillVolume(p, button, rgb(246, 238, 228), {0.3, 0.6, 0.3, 1.5, 0.4});
    }
    // The narrow belt.
    {
        QPainterPath band;
        // The band spans the full rectangle width and is then clipped to the body, so the belt
        // follows the dress's own outline.
        band.addRect(QRectF(cx - d.half, waist - 4, 2 * d.half, 9));
        const QPainterPath belt = band.intersected(d.body);
        castShadow(p, belt, QPointF(0, 2), 2, 0.5, &d.body);
        fillVolume(p, belt, rgb(104, 58, 34), {0.4, 0.55, 0.3, 3, 0.3});
        p.setPen(QPen(rgb(214, 186, 120), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(cx - 7, waist - 6, 13, 13), 2, 2);
    }

    // Sleeves turned up to the elbow; the forearms hang beside the dress, the right hand carries a
    // handbag.
    for (int k = 0; k < 2; ++k) {
        const int side = k == 0 ? -1 : 1;
        auto X = [&](double dx) { return cx + side * dx; };
        const QPainterPath& sleeve = d.sleeves[k];
        // The elbow and wrist sit just inside the rectangle's edge. The forearm is painted before
        // the sleeve so that the sleeve covers its top.
        const QPointF elbow(X(d.half - 10), t + 98), wrist(X(d.half - 2), t + 182);
        const QPainterPath forearm = tube({elbow, (elbow + wrist) / 2 + QPointF(side * 2, 0), wrist}, {19, 16, 13});
        castShadow(p, forearm, QPointF(-side * 3, 3), 3, 0.35, &d.body);
        fillVolume(p, forearm, skin.base, {0.15, 0.72, 0.35, 5, 0.15});
        // Only the left hand is drawn here. The right hand is drawn with the handbag so it lies
        // over the strap.
        if (side < 0) drawHand(p, skin, wrist - QPointF(0, 2), wrist + QPointF(side * 2, 20), 20, -side);
        castShadow(p, sleeve, QPointF(2, 3), 3, 0.35, &d.body);
        // The sleeve's check is tilted ±4 degrees, mirrored by side.
        checkFabric(p, rnd, sleeve, 15, side * 4.0, QPointF(X(60), t), {0.25, 0.55, 0.45, 10, 0.12});
        QPainterPath turn;
        // min picks the left edge of the turn-up on either side. On the right that is cx+half-30,
        // and on the left cx-half-4. Both give a 34 px box over the sleeve edge.
        turn.addRect(QRectF(std::min(X(d.half - 30), X(d.half + 4)), t + 84, 34, 22));
        const QPainterPath cuff = turn.intersected(sleeve);
        castShadow(p, cuff, QPointF(0, -2), 2, 0.4, &sleeve);
        // The cuff's check is set at 45 degrees, so the turned-up part reads as a separate piece
        // of cloth.
        checkFabric(p, rnd, cuff, 15, 45, QPointF(X(70), t + 86), {0.3, 0.6, 0.4, 5, 0.15});
    }
    {
        // The handbag hangs from the right hand.
        const double hx = cx + d.half - 2, hy = t + 182;
        const QPainterPath bag = smoothClosed({{hx - 14, hy + 28, true}, {hx + 28, hy + 26, true},
                                               {hx + 32, hy + 66, true}, {hx - 18, hy + 68, true}});
        p.setPen(QPen(rgb(70, 38, 24), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // The strap is stroked before the bag is filled, so the bag covers the strap's ends.
        p.drawPath(smoothOpen({{hx - 8, hy + 28}, {hx - 2, hy + 10}, {hx + 8, hy + 8}, {hx + 20, hy + 28}}));
        castShadow(p, bag, QPointF(3, 4), 3, 0.35);
        fillVolume(p, bag, rgb(96, 54, 32), {0.45, 0.5, 0.35, 6, 0.35});
        const QPainterPath flap = smoothClosed({{hx - 14, hy + 28, true}, {hx + 28, hy + 26, true}, {hx + 26, hy + 44},
                                                {hx + 7, hy + 48}, {hx - 12, hy + 45}});
        castShadow(p, flap, QPointF(0, 2), 2, 0.5, &bag);
        fillVolume(p, flap, rgb(106, 60, 36), {0.45, 0.55, 0.35, 4, 0.3});
        grain(p, rnd, 0.1, 0, &bag);
        // The hand is drawn last, over the top of the strap.
        drawHand(p, skin, QPointF(hx, hy), QPointF(hx + 2, hy + 22), 20, -1);
    }
    // The pointed shirt collar, cut on the bias.
    for (const QPainterPath& collar : d.collars) {
        castShadow(p, collar, QPointF(1, 3), 2, 0.45, &d.body);
        // The collars are painted after the dress, with the check at 45 degrees like the cuffs.
        checkFabric(p, rnd, collar, 15, 45, QPointF(cx, t + 8), {0.3, 0.65, 0.4, 5, 0.2});
    }

    // The head is painted last, so it covers the neck and the top of the collars.
    drawHead(p, rnd, head, false);
    p.end();
    return finish(photo, 202);
}

} // namespace artwork::photo
