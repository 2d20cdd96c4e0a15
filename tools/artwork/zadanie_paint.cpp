/*
 * Shared painting helpers for the model photographs: colour arithmetic, spline outlines, and
 * shading, texture, shadow and finishing effects on a kW x kH canvas. Most effects paint into a
 * transparent layer of that size, which layered() blurs with three box passes, masks to a path
 * with an antialiased edge and composites at an opacity, so a fold or shadow stays inside its
 * shape. Outlines come from Pt lists through smoothClosed, symmetric and tube; texture and scenery
 * helpers take their values from a caller's Random in call order. A picture is painted on
 * newPhoto's canvas, then passed through finish, which sets it on a white margin.
 */
#include "tools/artwork/zadanie_paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>

namespace artwork::photo {

// Maps a point given in twips into photograph pixels: subtract pictureLeft (or controlTop), divide
// by 15 to get control units, scale the 121 x 161 control to the picture size and drop the margin.
// For the Treug2 box, x = 6480 with pictureLeft 6000 gives 480 / 15 = 32 units, which is 32/121 of
// the picture width, less kMargin.
QPointF overlayPoint(int pictureLeft, int x, int y) {
    constexpr double twips = 15.0, controlW = 121.0, controlH = 161.0, controlTop = 5040.0;
    return QPointF((x - pictureLeft) / twips * kPictureW / controlW - kMargin,
                   (y - controlTop) / twips * kPictureH / controlH - kMargin);
}

// Both corners are mapped separately, so the size is scaled by the same factors; for Treug2 the
// 720 x 1440 twip box becomes 48/121 of the picture width by 96/161 of its height.
QRectF overlayBox(int pictureLeft, int left, int top, int width, int height) {
    return QRectF(overlayPoint(pictureLeft, left, top), overlayPoint(pictureLeft, left + width, top + height));
}

// Appends b to a, which is taken by value, so the caller's left operand is not modified.
std::vector<Pt> operator+(std::vector<Pt> a, const std::vector<Pt>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Linear interpolation of each channel, alpha included, in floating point: t = 0 gives a, t = 1
// gives b, and mixing black with (200, 100, 0) at 0.5 gives (100, 50, 0).
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// f < 1 darkens towards black, f > 1 lightens towards white.
QColor tone(const QColor& c, double f) {
    // Darkening mixes from a black that has the colour's own alpha, so alpha is kept: f = 0.3
    // keeps 30% of each channel.
    if (f <= 1.0) return mix(QColor(0, 0, 0, c.alpha()), c, f);
    // Lightening moves f - 1 of the way to white, capped at all the way; the velvet (178, 120, 40)
    // at 1.45 becomes about (213, 181, 137), and any f from 2 up gives white.
    return mix(c, QColor(255, 255, 255, c.alpha()), std::min(1.0, f - 1.0));
}

QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// Same size as the photograph, so a layer is drawn at (0, 0) and masked with paths in photo
// coordinates; the transparent fill means untouched pixels have no effect when the layer is
// composited.
QImage newLayer() {
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// SmoothPixmapTransform makes scaled or transformed image draws filter instead of picking the
// nearest pixels.
void antialias(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// One line of a box blur over premultiplied pixels, edges clamped.
void blurLine(QRgb* data, int count, int stride, int radius, std::vector<QRgb>& copy) {
    // The line is copied first because the averages are written back in place, and the sliding
    // window must still read the original values.
    for (int i = 0; i < count; ++i) copy[std::size_t(i)] = data[std::size_t(i) * std::size_t(stride)];
    // Indices past either end read the border pixel, so the edges neither darken nor fade towards
    // transparent.
    auto at = [&](int i) { return copy[std::size_t(std::clamp(i, 0, count - 1))]; };
    const int span = 2 * radius + 1;
    int a = 0, r = 0, g = 0, b = 0;
    // Primes the running sums with the window centred on index 0.
    for (int j = -radius; j <= radius; ++j) {
        const QRgb px = at(j);
        a += qAlpha(px), r += qRed(px), g += qGreen(px), b += qBlue(px);
    }
    for (int i = 0; i < count; ++i) {
        // Each channel is averaged over span pixels with integer division; averaging premultiplied
        // values keeps colour and alpha consistent. With radius 1 a lone opaque pixel spreads over
        // three pixels at alpha 85.
        data[std::size_t(i) * std::size_t(stride)] = qRgba(r / span, g / span, b / span, a / span);
        // Slides the window one step: the pixel leaving on the left is subtracted and the next one
        // on the right added, so each output costs the same whatever the radius.
        const QRgb out = at(i - radius), in = at(i + radius + 1);
        a += qAlpha(in) - qAlpha(out), r += qRed(in) - qRed(out), g += qGreen(in) - qGreen(out),
            b += qBlue(in) - qBlue(out);
    }
}

// Three box passes each way approximate a gaussian blur.
void blur(QImage& image, int radius) {
    // A radius below 1 leaves the image untouched, which is how softness 0 turns blurring off.
    if (radius < 1) return;
    // The pixels are read as QRgb below, so the image must be 32-bit premultiplied.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width(), h = image.height();
    // One scratch buffer, as long as the longer side, serves every row and column.
    std::vector<QRgb> copy(std::size_t(std::max(w, h)));
    auto* bits = reinterpret_cast<QRgb*>(image.bits());
    // Row length in pixels: the step from one pixel to the one below it in a column.
    const int stride = int(image.bytesPerLine() / 4);
    // Each pass blurs all rows, then all columns; three boxes of width 2r + 1 spread a single
    // pixel over 6r + 1 pixels along each axis, 7 for radius 1.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) blurLine(bits + std::size_t(y) * std::size_t(stride), w, 1, radius, copy);
        for (int x = 0; x < w; ++x) blurLine(bits + x, h, stride, radius, copy);
    }
}

// Keeps only what lies inside the path, with an antialiased edge.
void maskTo(QImage& layer, const QPainterPath& clip) {
    // The mask is a full-size layer, so the layer being masked must be kW x kH as well.
    QImage mask = newLayer();
    {
        QPainter m(&mask);
        antialias(m);
        // Only the mask's alpha matters; black is just an opaque fill, and antialiasing gives the
        // partial alpha along the edge.
        m.fillPath(clip, Qt::black);
    }
    QPainter l(&layer);
    // DestinationIn keeps the layer's pixels scaled by the mask's alpha: inside stays, outside
    // becomes transparent, edge pixels fade.
    l.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    l.drawImage(0, 0, mask);
}

// Draws into a separate layer, optionally softened and confined to a path, then lays it on.
void layered(QPainter& p, const std::function<void(QPainter&)>& draw, int softness, const QPainterPath* clip,
             double opacity, QPainter::CompositionMode mode) {
    // The inner painter is closed by its scope before blur reads the pixels, so all drawing has
    // reached the layer.
    QImage layer = newLayer();
    {
        QPainter l(&layer);
        antialias(l);
        draw(l);
    }
    // Blur comes before the mask, so the contents soften while the clip edge stays sharp.
    blur(layer, softness);
    if (clip) maskTo(layer, *clip);
    // save and restore keep the opacity and composition mode from leaking into the caller's
    // painter.
    p.save();
    p.setOpacity(opacity);
    p.setCompositionMode(mode);
    p.drawImage(0, 0, layer);
    p.restore();
}

// Fine light and dark speckles: wool, velvet, stone, film grain.
void grain(QPainter& p, Random& rnd, double strength, int softness, const QPainterPath* clip, QRect area) {
    // One value from rnd per pixel of area, row by row, so the grain depends on how much of rnd
    // earlier calls consumed. area must lie inside the layer, whose scan lines are indexed
    // directly.
    QImage layer = newLayer();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const double v = rnd.centred();
            const int a = std::clamp(int(std::abs(v) * strength * 255.0), 0, 255);
            // Premultiplied: (a, a, a, a) is white at alpha a, (0, 0, 0, a) black. With strength
            // 0.1 a value of 0.5 gives a = 12, a faint speck.
            line[x] = v > 0 ? qRgba(a, a, a, a) : qRgba(0, 0, 0, a);
        }
    }
    blur(layer, softness);
    if (clip) maskTo(layer, *clip);
    p.drawImage(0, 0, layer);
}


void wovenTexture(QPainter& p, Random& rnd, const QPainterPath& shape, const QColor& base, double strength) {
    // The shape's bounds, grown by 2 pixels and cut to the photograph, so the loops below stay
    // inside the layer.
    const QRect area = shape.boundingRect().toAlignedRect().adjusted(-2, -2, 2, 2) & QRect(0, 0, kW, kH);
    const QColor light = tone(base, 1.6), dark = tone(base, 0.3);
    // A thread's colour: lighter or darker than base by the sign of v, opaque in proportion to
    // |v|, strength and weight.
    auto thread = [&](double v, double weight) {
        const int a = std::clamp(int(255 * strength * weight * std::abs(v)), 0, 255);
        return withAlpha(v > 0 ? light : dark, a);
    };
    layered(
        p,
        [&](QPainter& l) {
            // Horizontal threads every 2 pixels, 1.2 pixels thick, each with one random value; the
            // vertical ones below are fainter at weight 0.45.
            for (int y = area.top(); y <= area.bottom(); y += 2)
                l.fillRect(QRectF(area.left(), y, area.width(), 1.2), thread(rnd.centred(), 0.7));
            for (int x = area.left(); x <= area.right(); x += 2)
                l.fillRect(QRectF(x, area.top(), 1.2, area.height()), thread(rnd.centred(), 0.45));
        },
        0, &shape);
    // Cloth never lies quite flat: broad, soft swells of light and shade over the whole piece.
    const int cell = 18;
    // A grid with one random value per 18-pixel cell, three cells more than the area needs each
    // way; an area 100 pixels wide gets 100 / 18 + 3 = 8 cells, 144 pixels after scaling.
    QImage coarse(area.width() / cell + 3, area.height() / cell + 3, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < coarse.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(coarse.scanLine(y));
        for (int x = 0; x < coarse.width(); ++x) {
            const double v = rnd.centred();
            const int a = std::clamp(int(std::abs(v) * strength * 1.1 * 255.0), 0, 255);
            line[x] = v > 0 ? qRgba(a, a, a, a) : qRgba(0, 0, 0, a);
        }
    }
    // Smooth scaling interpolates between cells, turning the grid into broad soft patches.
    const QImage swells = coarse.scaled(coarse.width() * cell, coarse.height() * cell, Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
    // Drawn one cell up and left of the area, so the enlarged grid covers it with room on every
    // side: for the 100-pixel area it spans -18 to 126. The shape clips it.
    layered(p, [&](QPainter& l) { l.drawImage(area.topLeft() - QPoint(cell, cell), swells); }, 0, &shape);
    // A finer grain at 0.8 of the strength, limited to area so only the shape's bounds draw random
    // values.
    grain(p, rnd, strength * 0.8, 0, &shape, area);
}

// A closed cubic spline through every point: each segment p1 to p2 gets control points one sixth
// of the neighbouring chord times tension away from its ends, as in a Catmull-Rom curve. With
// tension 1, p0 = (0, 0), p1 = (10, 0) and p2 = (20, 10) give c1 = (13.3, 1.7). A point marked
// corner is its own control point, leaving a sharp turn. pts must not be empty.
QPainterPath smoothClosed(const std::vector<Pt>& pts, double tension) {
    QPainterPath path;
    const std::size_t n = pts.size();
    path.moveTo(at(pts[0]));
    for (std::size_t i = 0; i < n; ++i) {
        // Indices wrap modulo n, so the last segment closes back to the first point with the same
        // smoothness.
        const Pt& p0 = pts[(i + n - 1) % n];
        const Pt& p1 = pts[i];
        const Pt& p2 = pts[(i + 1) % n];
        const Pt& p3 = pts[(i + 2) % n];
        const QPointF c1 = p1.corner ? at(p1) : at(p1) + (at(p2) - at(p0)) * (tension / 6.0);
        const QPointF c2 = p2.corner ? at(p2) : at(p2) - (at(p3) - at(p1)) * (tension / 6.0);
        path.cubicTo(c1, c2, at(p2));
    }
    path.closeSubpath();
    // Winding fill keeps overlapping loops of the outline filled instead of cut out.
    path.setFillRule(Qt::WindingFill);
    return path;
}

// The same spline, open: n points give n - 1 segments, and at each end the end point stands in for
// its missing neighbour, so the curve leaves and arrives along the end chord. A single point gives
// a path that only moves to it.
QPainterPath smoothOpen(const std::vector<Pt>& pts, double tension) {
    QPainterPath path;
    const std::size_t n = pts.size();
    path.moveTo(at(pts[0]));
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Pt& p0 = pts[i == 0 ? 0 : i - 1];
        const Pt& p1 = pts[i];
        const Pt& p2 = pts[i + 1];
        const Pt& p3 = pts[std::min(i + 2, n - 1)];
        const QPointF c1 = p1.corner ? at(p1) : at(p1) + (at(p2) - at(p0)) * (tension / 6.0);
        const QPointF c2 = p2.corner ? at(p2) : at(p2) - (at(p3) - at(p1)) * (tension / 6.0);
        path.cubicTo(c1, c2, at(p2));
    }
    return path;
}

// The mirror image of points about a vertical axis, in reverse order so an outline keeps its turn.
std::vector<Pt> mirrored(const std::vector<Pt>& pts, double axis) {
    std::vector<Pt> out;
    // Each x becomes 2 * axis - x, keeping its corner flag: with the axis at 100, a point at 130
    // goes to 70.
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) out.push_back({2 * axis - it->x, it->y, it->corner});
    return out;
}

// A half outline from the top centre down one side, completed by its mirror image.
QPainterPath symmetric(std::vector<Pt> right, double axis) {
    // right runs from the top centre down; its reversed mirror runs back up the other side,
    // closing one loop. In Treug2's body the points at (cx, t + 20) and (cx, b - 3) lie on the
    // axis and so appear once.
    std::vector<Pt> left = mirrored(right, axis);
    std::vector<Pt> all = right;
    // Skip the points that lie on the axis so they are not doubled.
    for (const Pt& p : left) {
        if (std::abs(p.x - axis) > 0.01) all.push_back(p);
    }
    return smoothClosed(all);
}

QPointF unitVector(QPointF v) {
    const double len = std::hypot(v.x(), v.y());
    // A zero vector, as from two equal spine points, yields straight down instead of dividing by
    // zero.
    return len > 0 ? v / len : QPointF(0, 1);
}

// A tapered, rounded tube along a spine: arms, legs, necks, umbrellas.
QPainterPath tube(const std::vector<QPointF>& spine, const std::vector<double>& widths, bool roundStart,
                  bool roundEnd) {
    // spine needs at least two points, and widths one entry per spine point.
    const std::size_t n = spine.size();
    std::vector<QPointF> left, right;
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at an inner point runs from its previous to its next neighbour; the ends
        // use their only segment.
        const QPointF dir = unitVector(i == 0 ? spine[1] - spine[0]
                                              : i == n - 1 ? spine[n - 1] - spine[n - 2] : spine[i + 1] - spine[i - 1]);
        // The normal is the direction turned a quarter turn; left and right lie half the local
        // width on either side of the spine.
        const QPointF normal(-dir.y(), dir.x());
        left.push_back(spine[i] + normal * widths[i] / 2);
        right.push_back(spine[i] - normal * widths[i] / 2);
    }
    const QPointF endDir = unitVector(spine[n - 1] - spine[n - 2]);
    const QPointF startDir = unitVector(spine[1] - spine[0]);
    std::vector<Pt> outline;
    // Outline order: the left side from start to end, the end cap, the right side back, then the
    // start cap. A square end marks its last left and right points as corners so the spline keeps
    // them sharp.
    for (std::size_t i = 0; i < n; ++i) outline.push_back({left[i].x(), left[i].y(), !roundEnd && i == n - 1});
    if (roundEnd) {
        // A rounded end is one extra point 0.42 of the end width beyond the last spine point.
        const QPointF tip = spine[n - 1] + endDir * widths[n - 1] * 0.42;
        outline.push_back({tip.x(), tip.y()});
    }
    for (std::size_t i = n; i-- > 0;)
        outline.push_back({right[i].x(), right[i].y(), (!roundEnd && i == n - 1) || (!roundStart && i == 0)});
    if (roundStart) {
        // The start tip lies 0.42 of the start width behind the first spine point: 12.6 pixels for
        // Treug2's 30-pixel shoulder.
        const QPointF tip = spine[0] - startDir * widths[0] * 0.42;
        outline.push_back({tip.x(), tip.y()});
    } else {
        // Without a start cap, the first left point is also a corner, so both corners of the
        // square start stay sharp.
        outline.front().corner = true;
    }
    return smoothClosed(outline);
}

QPainterPath ellipse(QPointF centre, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

// Light comes from the upper left in every picture.
const QPointF kLight = unitVector(QPointF(-0.55, -0.85));


// Fills a shape so that it reads as a rounded solid: a gradient across it, darker edges and a
// soft highlight towards the light. With opaque false only the shading is laid over what is already
// there (a printed or woven pattern).
void fillVolume(QPainter& p, const QPainterPath& path, const QColor& base, const Volume& v, bool opaque) {
    // The gradient runs through the box centre along the light direction, from the lit corner to
    // the far one, reaching half the larger side each way.
    const QRectF box = path.boundingRect();
    const double extent = std::max(box.width(), box.height()) * 0.5;
    const QPointF c = box.center();
    QLinearGradient g(c + kLight * extent, c - kLight * extent);
    if (opaque) {
        // Lit side lightened by v.light, base colour at 0.45, shaded side darkened to v.shadow of
        // the colour.
        g.setColorAt(0.0, tone(base, 1.0 + v.light));
        g.setColorAt(0.45, base);
        g.setColorAt(1.0, tone(base, v.shadow));
        p.fillPath(path, g);
    } else {
        // Without opacity the same ramp becomes a white overlay fading out by 0.45 and a black one
        // from 0.5; v.shadow 0.36 gives black at alpha 163 on the dark side.
        g.setColorAt(0.0, rgb(255, 255, 255, int(255 * std::min(1.0, v.light))));
        g.setColorAt(0.45, rgb(255, 255, 255, 0));
        g.setColorAt(0.5, rgb(0, 0, 0, 0));
        g.setColorAt(1.0, rgb(0, 0, 0, int(255 * (1.0 - v.shadow))));
        layered(p, [&](QPainter& l) { l.fillRect(box, g); }, 0, &path);
    }
    if (v.edge > 0) {
        // The rim stroke is v.edgeWidth wide, or when that is 0, 22% of the smaller side but at
        // least 3: a 60 x 200 box gives 13.2 pixels, blurred by 4. Clipped to the path, only its
        // inner half shows, darkening the rim at opacity v.edge.
        const double w = v.edgeWidth > 0 ? v.edgeWidth : std::max(3.0, std::min(box.width(), box.height()) * 0.22);
        layered(
            p,
            [&](QPainter& l) {
                l.setPen(QPen(tone(base, 0.35), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                l.drawPath(path);
            },
            int(std::max(1.0, w / 3)), &path, v.edge);
    }
    if (v.highlight > 0) {
        // The highlight sits 22% of the box's width and height from the centre towards the light,
        // with a radius of 45% of the larger side, fading from tone 1.6 at v.highlight opacity to
        // nothing.
        const QPointF h = c + QPointF(kLight.x() * box.width() * 0.22, kLight.y() * box.height() * 0.22);
        QRadialGradient rg(h, std::max(box.width(), box.height()) * 0.45);
        rg.setColorAt(0.0, withAlpha(tone(base, 1.6), int(255 * v.highlight)));
        rg.setColorAt(1.0, withAlpha(tone(base, 1.6), 0));
        layered(p, [&](QPainter& l) { l.fillRect(box, rg); }, 0, &path);
    }
}


void folds(QPainter& p, const QPainterPath& clip, const QColor& base, const std::vector<Stroke>& strokes,
           int softness) {
    // All strokes go into one layer, blurred together by softness and clipped to clip. Light
    // strokes use tone 1.55 of base, dark ones tone 0.3, each at alpha strength: 0.55 gives 140.
    layered(
        p,
        [&](QPainter& l) {
            for (const Stroke& s : strokes) {
                const QColor c = s.light ? withAlpha(tone(base, 1.55), int(255 * s.strength))
                                         : withAlpha(tone(base, 0.3), int(255 * s.strength));
                l.setPen(QPen(c, s.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                l.setBrush(Qt::NoBrush);
                l.drawPath(smoothOpen(s.points));
            }
        },
        softness, &clip);
}

// A soft shadow cast by a shape onto what lies behind or below it.
void castShadow(QPainter& p, const QPainterPath& shape, QPointF offset, int softness, double opacity,
                const QPainterPath* onto, const QColor& colour) {
    // The shape is moved by offset, filled with colour, blurred by softness and clipped to onto
    // when it is given; with onto null the shadow may fall anywhere on the canvas.
    layered(p, [&](QPainter& l) { l.fillPath(shape.translated(offset), colour); }, softness, onto, opacity);
}


// ---------------------------------------------------------------------------------------------
// Finishing

// A gentle vignette and film grain, then the photograph is laid on its white margin.
void sunShadow(QPainter& p, const QPainterPath& silhouette, double feet, double squash, double lean, int softness,
               double opacity, const QPainterPath& ground) {
    // Heights above the feet become depths behind them: y' = feet - squash * (feet - y), and the
    // shadow shears sideways in proportion to that height.
    const QTransform lay(1, 0, 0, -lean, squash, 0, lean * feet, feet * (1 - squash), 1);
    // The transform also gives x' = x + lean * (feet - y). With feet 500, squash 0.3 and lean 0.5,
    // a point at (100, 300) lands at (200, 440). The offset is zero because the transform already
    // places the shadow; ground clips it.
    castShadow(p, lay.map(silhouette), QPointF(0, 0), softness, opacity, &ground);
}

// Runs after all painting, in order: a softening pass, an overall light and vignette, grain, a
// glow from the brightest parts, a film tone curve, then the photo is set on the white picture.
QImage finish(QImage photo, std::uint32_t seed) {
    // No lens draws an edge quite sharp: a softened copy is laid over the drawing at half strength.
    {
        // photo.copy() gives a separate image, so blurring it leaves the original intact
        // underneath the half-strength composite.
        QImage soft = photo.copy();
        blur(soft, 1);
        QPainter p(&photo);
        p.setOpacity(0.5);
        p.drawImage(0, 0, soft);
    }
    {
        QPainter p(&photo);
        antialias(p);
        // One light over the whole scene: warmer and brighter towards the upper left.
        QLinearGradient key(QPointF(0, 0), QPointF(kW, kH));
        key.setColorAt(0, rgb(255, 244, 222, 30));
        key.setColorAt(0.5, rgb(128, 128, 128, 0));
        key.setColorAt(1, rgb(10, 10, 20, 40));
        p.fillRect(QRect(0, 0, kW, kH), key);
        // Vignette: no change inside 55% of a radius of 0.75 kH around a point a little above the
        // centre, darkening to alpha 70 at the radius and beyond.
        QRadialGradient v(QPointF(kW / 2.0, kH * 0.45), kH * 0.75);
        v.setColorAt(0.55, rgb(0, 0, 0, 0));
        v.setColorAt(1.0, rgb(0, 0, 0, 70));
        p.fillRect(QRect(0, 0, kW, kH), v);
        // A fresh Random seeded with seed, so each picture can get its own grain.
        Random rnd(seed);
        grain(p, rnd, 0.05, 0);
    }
    // Bright light spreads a little in the lens.
    {
        QImage glow(photo.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < photo.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(photo.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(glow.scanLine(y));
            for (int x = 0; x < photo.width(); ++x) {
                const QRgb px = in[x];
                // Luma weights 0.3, 0.6, 0.1; only pixels above 190 glow, their strength rising
                // linearly to 255 at luma 255: luma 223 gives 33 * 255 / 65 = 129.
                const int luma = (qRed(px) * 3 + qGreen(px) * 6 + qBlue(px)) / 10;
                const int over = std::max(0, luma - 190) * 255 / 65;
                // Premultiplied by over, so dim pixels contribute nothing and the brightest
                // contribute their own colour at full strength.
                out[x] = qRgba(qRed(px) * over / 255, qGreen(px) * over / 255, qBlue(px) * over / 255, over);
            }
        }
        blur(glow, 7);
        QPainter p(&photo);
        // Screen only lightens, so the blurred glow spreads brightness around highlights without
        // darkening anything.
        p.setCompositionMode(QPainter::CompositionMode_Screen);
        p.setOpacity(0.45);
        p.drawImage(0, 0, glow);
    }
    // The response of film: a gentle S-curve, the blacks lifted a little, the light a shade warm.
    {
        std::array<int, 256> curve{};
        for (int i = 0; i < 256; ++i) {
            const double x = i / 255.0;
            // The S-curve is fixed at 0, 0.5 and 1, darkens below the middle and lightens above
            // it.
            const double s = x + 0.6 * x * (1 - x) * (x - 0.5);
            // The output range is squeezed to 0.035 to 0.985, so black becomes 9 and white 251.
            curve[std::size_t(i)] = std::clamp(int(std::lround(255.0 * (0.035 + 0.95 * s))), 0, 255);
        }
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x) {
                const QRgb px = line[x];
                const int r = curve[std::size_t(qRed(px))], g = curve[std::size_t(qGreen(px))],
                          b = curve[std::size_t(qBlue(px))];
                // Red gains 3 and blue loses 4 for warmth, clamped to 0..255; alpha is written as
                // 255.
                line[x] = qRgba(std::min(255, r + 3), g, std::max(0, b - 4), 255);
            }
        }
    }
    // The photograph is drawn kMargin in from the top left of a white picture of kPictureW x
    // kPictureH.
    QImage picture(kPictureW, kPictureH, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.drawImage(kMargin, kMargin, photo);
    return picture;
}

// Opaque white, in the same size and format as newLayer, so layers and the photo align pixel for
// pixel.
QImage newPhoto() {
    QImage photo(kW, kH, QImage::Format_ARGB32_Premultiplied);
    photo.fill(Qt::white);
    return photo;
}


// ---------------------------------------------------------------------------------------------
// Shared scenery

// Trees far behind, out of focus: soft masses of leaves over a pale sky, darker low down.
void foliage(QPainter& l, Random& rnd, double groundTop, const std::vector<QColor>& leaves, const QColor& skyTop,
             const QColor& skyLow, int count) {
    // The sky fills down to groundTop; trunks, leaves and sun flecks follow, each taking values
    // from rnd in that order.
    QLinearGradient sky(QPointF(0, 0), QPointF(0, groundTop));
    sky.setColorAt(0, skyTop);
    sky.setColorAt(1, skyLow);
    l.fillRect(QRectF(0, 0, kW, groundTop), sky);
    l.setPen(Qt::NoPen);
    // Nine dark trunks, each 240 pixels tall starting 120 to 220 above groundTop, so their feet
    // run 20 to 120 pixels below it.
    for (int i = 0; i < 9; ++i) {
        const double x = rnd.range(-10, kW);
        l.setBrush(withAlpha(rgb(58, 44, 36), 160));
        l.drawRect(QRectF(x, groundTop - rnd.range(120, 220), rnd.range(5, 13), 240));
    }
    for (int i = 0; i < count; ++i) {
        const double x = rnd.range(-50, kW + 50), y = rnd.range(-40, groundTop - 10);
        const double r = rnd.range(16, 52);
        // A leaf colour picked from the list, the modulo bounding the index to its size; leaves
        // must not be empty.
        const QColor c = leaves[std::size_t(rnd.unit() * double(leaves.size())) % leaves.size()];
        // Leaves are 1.08 of their colour at the top and 0.68 at groundTop, darker low down; those
        // centred above the top edge come out slightly lighter still.
        l.setBrush(withAlpha(tone(c, 1.08 - 0.4 * (y / groundTop)), 215));
        l.drawEllipse(QPointF(x, y), r, r * 0.82);
    }
    // Sun through the leaves.
    for (int i = 0; i < 45; ++i) {
        // Forty-five flecks in the upper 80% of the sky area, all a lightened tone of the first
        // leaf colour.
        const double x = rnd.range(0, kW), y = rnd.range(0, groundTop * 0.8), r = rnd.range(3, 9);
        l.setBrush(withAlpha(tone(leaves[0], 1.7), 110));
        l.drawEllipse(QPointF(x, y), r, r);
    }
}

// A path running from the viewer into the distance.
QPainterPath pathInto(double groundTop, double farLeft, double farRight) {
    // A trapezoid from the far edge between farLeft and farRight at groundTop, widening to 160
    // pixels past each side of the canvas at the bottom.
    QPainterPath path;
    path.moveTo(farLeft, groundTop);
    path.lineTo(farRight, groundTop);
    path.lineTo(kW + 160, kH);
    path.lineTo(-160, kH);
    path.closeSubpath();
    return path;
}

} // namespace artwork::photo
