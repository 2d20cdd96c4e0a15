// The pictures of the silhouette exercise: six figure buttons (plain black outlines) and six model
// photographs, painted as soft-shaded full-length illustrations. Each garment is drawn as the large,
// high-contrast shape of its figure, so that the silhouette still reads when the picture is shown at
// 121 x 161 pixels on the screen.
#include "tools/artwork/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

namespace artwork {
namespace {

// ---------------------------------------------------------------------------------------------
// Figure buttons

// Black outlines, two colours only, centred on an 85 x 84 white picture.
QImage figureButton(const std::function<void(QPainter&)>& draw) {
    QImage image = canvas(85, 84);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    draw(p);
    return image;
}

QImage triangleApexUp() {
    // 48 wide, 61 high, apex at the top, horizontal base.
    return figureButton([](QPainter& p) {
        const int left = (85 - 48) / 2, top = (84 - 61) / 2;
        const QPoint apex(left + 24, top), baseLeft(left, top + 60), baseRight(left + 47, top + 60);
        p.drawLine(apex, baseLeft);
        p.drawLine(apex, baseRight);
        p.drawLine(baseLeft, baseRight);
    });
}

// ---------------------------------------------------------------------------------------------
// Photographic toolkit

// The photograph lies on a white margin; everything below is drawn in the photograph's own
// coordinates.
constexpr int kPictureW = 412, kPictureH = 553, kMargin = 12;
constexpr int kW = kPictureW - 2 * kMargin, kH = kPictureH - 2 * kMargin;

// mt19937's sequence is fixed by the language; the mapping to [0, 1) is our own, so the pictures
// come out the same with every library.
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    double unit() { return double(engine_() >> 5) / 134217728.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // Roughly bell-shaped in (-1, 1).
    double centred() { return (unit() + unit() + unit()) / 1.5 - 1.0; }
    bool chance(double p) { return unit() < p; }

private:
    std::mt19937 engine_;
};

QColor rgb(int r, int g, int b, int a = 255) { return QColor(r, g, b, a); }

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// f < 1 darkens towards black, f > 1 lightens towards white.
QColor tone(const QColor& c, double f) {
    if (f <= 1.0) return mix(QColor(0, 0, 0, c.alpha()), c, f);
    return mix(c, QColor(255, 255, 255, c.alpha()), std::min(1.0, f - 1.0));
}

QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

QImage newLayer() {
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void antialias(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// One line of a box blur over premultiplied pixels, edges clamped.
void blurLine(QRgb* data, int count, int stride, int radius, std::vector<QRgb>& copy) {
    for (int i = 0; i < count; ++i) copy[std::size_t(i)] = data[std::size_t(i) * std::size_t(stride)];
    auto at = [&](int i) { return copy[std::size_t(std::clamp(i, 0, count - 1))]; };
    const int span = 2 * radius + 1;
    int a = 0, r = 0, g = 0, b = 0;
    for (int j = -radius; j <= radius; ++j) {
        const QRgb px = at(j);
        a += qAlpha(px), r += qRed(px), g += qGreen(px), b += qBlue(px);
    }
    for (int i = 0; i < count; ++i) {
        data[std::size_t(i) * std::size_t(stride)] = qRgba(r / span, g / span, b / span, a / span);
        const QRgb out = at(i - radius), in = at(i + radius + 1);
        a += qAlpha(in) - qAlpha(out), r += qRed(in) - qRed(out), g += qGreen(in) - qGreen(out),
            b += qBlue(in) - qBlue(out);
    }
}

// Three box passes each way approximate a gaussian blur.
void blur(QImage& image, int radius) {
    if (radius < 1) return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width(), h = image.height();
    std::vector<QRgb> copy(std::size_t(std::max(w, h)));
    auto* bits = reinterpret_cast<QRgb*>(image.bits());
    const int stride = int(image.bytesPerLine() / 4);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) blurLine(bits + std::size_t(y) * std::size_t(stride), w, 1, radius, copy);
        for (int x = 0; x < w; ++x) blurLine(bits + x, h, stride, radius, copy);
    }
}

// Keeps only what lies inside the path, with an antialiased edge.
void maskTo(QImage& layer, const QPainterPath& clip) {
    QImage mask = newLayer();
    {
        QPainter m(&mask);
        antialias(m);
        m.fillPath(clip, Qt::black);
    }
    QPainter l(&layer);
    l.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    l.drawImage(0, 0, mask);
}

// Draws into a separate layer, optionally softened and confined to a path, then lays it on.
void layered(QPainter& p, const std::function<void(QPainter&)>& draw, int softness = 0,
             const QPainterPath* clip = nullptr, double opacity = 1.0,
             QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver) {
    QImage layer = newLayer();
    {
        QPainter l(&layer);
        antialias(l);
        draw(l);
    }
    blur(layer, softness);
    if (clip) maskTo(layer, *clip);
    p.save();
    p.setOpacity(opacity);
    p.setCompositionMode(mode);
    p.drawImage(0, 0, layer);
    p.restore();
}

// Fine light and dark speckles: wool, velvet, stone, film grain.
void grain(QPainter& p, Random& rnd, double strength, int softness, const QPainterPath* clip = nullptr,
           QRect area = QRect(0, 0, kW, kH)) {
    QImage layer = newLayer();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const double v = rnd.centred();
            const int a = std::clamp(int(std::abs(v) * strength * 255.0), 0, 255);
            line[x] = v > 0 ? qRgba(a, a, a, a) : qRgba(0, 0, 0, a);
        }
    }
    blur(layer, softness);
    if (clip) maskTo(layer, *clip);
    p.drawImage(0, 0, layer);
}

// Smooth outlines through points (Catmull-Rom); a corner point keeps a sharp corner.
struct Pt {
    double x, y;
    bool corner = false;
};

QPointF at(const Pt& p) { return QPointF(p.x, p.y); }

QPainterPath smoothClosed(const std::vector<Pt>& pts, double tension = 1.0) {
    QPainterPath path;
    const std::size_t n = pts.size();
    path.moveTo(at(pts[0]));
    for (std::size_t i = 0; i < n; ++i) {
        const Pt& p0 = pts[(i + n - 1) % n];
        const Pt& p1 = pts[i];
        const Pt& p2 = pts[(i + 1) % n];
        const Pt& p3 = pts[(i + 2) % n];
        const QPointF c1 = p1.corner ? at(p1) : at(p1) + (at(p2) - at(p0)) * (tension / 6.0);
        const QPointF c2 = p2.corner ? at(p2) : at(p2) - (at(p3) - at(p1)) * (tension / 6.0);
        path.cubicTo(c1, c2, at(p2));
    }
    path.closeSubpath();
    path.setFillRule(Qt::WindingFill);
    return path;
}

QPainterPath smoothOpen(const std::vector<Pt>& pts, double tension = 1.0) {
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
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) out.push_back({2 * axis - it->x, it->y, it->corner});
    return out;
}

// A half outline from the top centre down one side, completed by its mirror image.
QPainterPath symmetric(std::vector<Pt> right, double axis) {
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
    return len > 0 ? v / len : QPointF(0, 1);
}

// A tapered, rounded tube along a spine: arms, legs, necks, umbrellas.
QPainterPath tube(const std::vector<QPointF>& spine, const std::vector<double>& widths, bool roundStart = true,
                  bool roundEnd = true) {
    const std::size_t n = spine.size();
    std::vector<QPointF> left, right;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF dir = unitVector(i == 0 ? spine[1] - spine[0]
                                              : i == n - 1 ? spine[n - 1] - spine[n - 2] : spine[i + 1] - spine[i - 1]);
        const QPointF normal(-dir.y(), dir.x());
        left.push_back(spine[i] + normal * widths[i] / 2);
        right.push_back(spine[i] - normal * widths[i] / 2);
    }
    const QPointF endDir = unitVector(spine[n - 1] - spine[n - 2]);
    const QPointF startDir = unitVector(spine[1] - spine[0]);
    std::vector<Pt> outline;
    for (std::size_t i = 0; i < n; ++i) outline.push_back({left[i].x(), left[i].y(), !roundEnd && i == n - 1});
    if (roundEnd) {
        const QPointF tip = spine[n - 1] + endDir * widths[n - 1] * 0.42;
        outline.push_back({tip.x(), tip.y()});
    }
    for (std::size_t i = n; i-- > 0;)
        outline.push_back({right[i].x(), right[i].y(), (!roundEnd && i == n - 1) || (!roundStart && i == 0)});
    if (roundStart) {
        const QPointF tip = spine[0] - startDir * widths[0] * 0.42;
        outline.push_back({tip.x(), tip.y()});
    } else {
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

struct Volume {
    double light = 0.22;       // how much the lit side brightens
    double shadow = 0.62;      // factor of the shadow side
    double edge = 0.35;        // darkening along the outline, 0 for none
    double edgeWidth = 0.0;    // 0: taken from the size of the shape
    double highlight = 0.18;   // soft sheen on the lit side
};

// Fills a shape so that it reads as a rounded solid: a gradient across it, darker edges and a
// soft highlight towards the light. With opaque false only the shading is laid over what is already
// there (a printed or woven pattern).
void fillVolume(QPainter& p, const QPainterPath& path, const QColor& base, const Volume& v = {}, bool opaque = true) {
    const QRectF box = path.boundingRect();
    const double extent = std::max(box.width(), box.height()) * 0.5;
    const QPointF c = box.center();
    QLinearGradient g(c + kLight * extent, c - kLight * extent);
    if (opaque) {
        g.setColorAt(0.0, tone(base, 1.0 + v.light));
        g.setColorAt(0.45, base);
        g.setColorAt(1.0, tone(base, v.shadow));
        p.fillPath(path, g);
    } else {
        g.setColorAt(0.0, rgb(255, 255, 255, int(255 * std::min(1.0, v.light))));
        g.setColorAt(0.45, rgb(255, 255, 255, 0));
        g.setColorAt(0.5, rgb(0, 0, 0, 0));
        g.setColorAt(1.0, rgb(0, 0, 0, int(255 * (1.0 - v.shadow))));
        layered(p, [&](QPainter& l) { l.fillRect(box, g); }, 0, &path);
    }
    if (v.edge > 0) {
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
        const QPointF h = c + QPointF(kLight.x() * box.width() * 0.22, kLight.y() * box.height() * 0.22);
        QRadialGradient rg(h, std::max(box.width(), box.height()) * 0.45);
        rg.setColorAt(0.0, withAlpha(tone(base, 1.6), int(255 * v.highlight)));
        rg.setColorAt(1.0, withAlpha(tone(base, 1.6), 0));
        layered(p, [&](QPainter& l) { l.fillRect(box, rg); }, 0, &path);
    }
}

// Soft folds and creases inside a garment: dark and light strokes, blurred and confined to it.
struct Stroke {
    std::vector<Pt> points;
    double width;
    bool light;  // a lit ridge rather than a shadowed hollow
    double strength = 0.5;
};

void folds(QPainter& p, const QPainterPath& clip, const QColor& base, const std::vector<Stroke>& strokes,
           int softness) {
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
                const QPainterPath* onto = nullptr, const QColor& colour = QColor(20, 12, 8)) {
    layered(p, [&](QPainter& l) { l.fillPath(shape.translated(offset), colour); }, softness, onto, opacity);
}

// ---------------------------------------------------------------------------------------------
// People

struct Skin {
    QColor base, blush, lips;
};

const Skin kFair{rgb(238, 196, 170), rgb(226, 140, 130), rgb(186, 72, 80)};
const Skin kLightSkin{rgb(232, 186, 152), rgb(218, 128, 110), rgb(170, 70, 70)};
const Skin kWarm{rgb(212, 158, 118), rgb(196, 110, 88), rgb(150, 64, 62)};
const Skin kChild{rgb(244, 204, 178), rgb(236, 146, 136), rgb(200, 96, 96)};

enum class Hair { Bob, Long, Updo, Short, Ponytail };

struct Head {
    QPointF centre;     // middle of the face
    double size;        // forehead to chin
    Skin skin;
    Hair hair;
    QColor hairColour;
    bool sunglasses = false;
    double turn = 0.0;  // -1 .. 1: how far the face is turned to the picture's right
    bool smile = false;
    QColor facePaint = QColor();  // painted over the face, under the features
};

QPainterPath faceOutline(const Head& h) {
    const double s = h.size, t = h.turn * 0.08 * s;
    const double cx = h.centre.x(), cy = h.centre.y();
    std::vector<Pt> half = {{0, -0.5},     {0.26, -0.46}, {0.37, -0.28}, {0.385, -0.05},
                            {0.34, 0.15},  {0.25, 0.34},  {0.135, 0.465}, {0, 0.515}};
    std::vector<Pt> pts;
    for (const Pt& q : half) pts.push_back({cx + q.x * s + t * (1 - std::abs(q.y)), cy + q.y * s});
    std::vector<Pt> left;
    for (auto it = half.rbegin() + 1; it != half.rend() - 1; ++it)
        left.push_back({cx - it->x * s + t * (1 - std::abs(it->y)), cy + it->y * s});
    pts.insert(pts.end(), left.begin(), left.end());
    return smoothClosed(pts);
}

void drawFeatures(QPainter& p, const Head& h) {
    const double s = h.size;
    const double cx = h.centre.x() + h.turn * 0.07 * s, cy = h.centre.y();
    auto P = [&](double x, double y) { return QPointF(cx + x * s, cy + y * s); };
    // Brows.
    p.setBrush(Qt::NoBrush);
    for (int side : {-1, 1}) {
        QPainterPath brow;
        brow.moveTo(P(side * 0.08, -0.115));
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
            p.drawLine(P(side * 0.12 - 0.05, -0.07), P(side * 0.12 - 0.02, -0.085));
        }
        p.setPen(QPen(rgb(15, 12, 14), std::max(1.0, s * 0.03)));
        p.drawLine(P(-0.05, -0.07), P(0.05, -0.07));
    } else {
        for (int side : {-1, 1}) {
            const QPointF e = P(side * 0.175, -0.045);
            QPainterPath eye;
            eye.moveTo(e + QPointF(-0.075 * s, 0));
            eye.quadTo(e + QPointF(0, -0.06 * s), e + QPointF(0.075 * s, 0));
            eye.quadTo(e + QPointF(0, 0.045 * s), e + QPointF(-0.075 * s, 0));
            p.fillPath(eye, rgb(244, 238, 232));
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
    p.fillPath(lower, tone(h.skin.lips, 1.08));
    p.fillPath(upper, tone(h.skin.lips, 0.85));
    p.setPen(QPen(withAlpha(tone(h.skin.lips, 0.45), 160), std::max(0.8, s * 0.012)));
    p.drawLine(P(-0.11, my + 0.003), P(0.11, my + 0.003));
    // Blush.
    p.setPen(Qt::NoPen);
    for (int side : {-1, 1}) {
        QRadialGradient b(P(side * 0.2, 0.14), 0.13 * s);
        b.setColorAt(0, withAlpha(h.skin.blush, 80));
        b.setColorAt(1, withAlpha(h.skin.blush, 0));
        p.setBrush(b);
        p.drawEllipse(P(side * 0.2, 0.14), 0.13 * s, 0.13 * s);
    }
}

// Points along an elliptical arc, in head units; angles in degrees, 0 to the right, 90 straight up.
std::vector<Pt> arc(double cx, double cy, double rx, double ry, double from, double to, int steps) {
    std::vector<Pt> pts;
    for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * std::numbers::pi / 180.0;
        pts.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
    }
    return pts;
}

std::vector<Pt> operator+(std::vector<Pt> a, const std::vector<Pt>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Hair behind the face (drawn first) and in front of it (drawn after the face), in head units.
std::vector<Pt> hairBackShape(Hair hair) {
    switch (hair) {
    case Hair::Bob:
        return arc(0, -0.2, 0.55, 0.57, 90, 0, 5) +
               std::vector<Pt>{{0.56, 0.2}, {0.55, 0.42}, {0.5, 0.5, true}, {0.3, 0.46}, {0, 0.4}};
    case Hair::Long:
        return arc(0, -0.2, 0.54, 0.56, 90, 0, 5) +
               std::vector<Pt>{{0.56, 0.15}, {0.6, 0.6}, {0.66, 1.15}, {0.5, 1.22, true}, {0.3, 0.9}, {0, 0.7}};
    case Hair::Updo:
    case Hair::Ponytail:
        return arc(0, -0.22, 0.47, 0.52, 90, 0, 5) + std::vector<Pt>{{0.46, 0.02}, {0.4, 0.2}, {0, 0.2}};
    case Hair::Short:
        return arc(0, -0.2, 0.51, 0.55, 90, 0, 5) + std::vector<Pt>{{0.5, 0.02}, {0.44, 0.12}, {0, 0.1}};
    }
    return {};
}

std::vector<Pt> hairFrontShape(Hair hair) {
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
    fillVolume(p, hair, h.hairColour, {0.35, 0.55, 0.45, 0, 0.25});
    // Strands: thin lit and dark curves following the fall of the hair.
    const QRectF box = hair.boundingRect();
    layered(
        p,
        [&](QPainter& l) {
            for (int i = 0; i < 70; ++i) {
                const double x = box.left() + rnd.unit() * box.width();
                const double y0 = box.top() + rnd.unit() * box.height() * 0.5;
                const double len = box.height() * rnd.range(0.3, 0.8);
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

void drawHead(QPainter& p, Random& rnd, const Head& h, bool backHair = true) {
    if (backHair) paintHair(p, rnd, hairBack(h), h);
    const QPainterPath face = faceOutline(h);
    // Ears peep out beside the face.
    for (int side : {-1, 1}) {
        const QPainterPath ear = ellipse(h.centre + QPointF(side * 0.385 * h.size + h.turn * 0.03 * h.size, 0.02 * h.size),
                                         0.06 * h.size, 0.11 * h.size);
        fillVolume(p, ear, tone(h.skin.base, 0.92), {0.1, 0.7, 0.3, 0, 0});
    }
    fillVolume(p, face, h.skin.base, {0.12, 0.78, 0.32, h.size * 0.12, 0.2});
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
        fillVolume(p, face, h.facePaint, {0.25, 0.7, 0.25, h.size * 0.1, 0.25}, false);
    }
    drawFeatures(p, h);
    // Shadow of the hair on the forehead.
    const QPainterPath front = hairFront(h);
    castShadow(p, front, QPointF(1.5, 2.5), 2, 0.35, &face);
    paintHair(p, rnd, front, h);
}

// A neck from below the chin down into the collar, shadowed under the jaw.
void drawNeck(QPainter& p, const Head& h, double bottom, double width) {
    const double top = h.centre.y() + h.size * 0.3;
    const QPainterPath neck =
        tube({QPointF(h.centre.x(), top), QPointF(h.centre.x(), bottom)}, {width, width * 1.15}, false, false);
    fillVolume(p, neck, tone(h.skin.base, 0.92), {0.1, 0.7, 0.4, width * 0.3, 0.05});
    layered(p, [&](QPainter& l) { l.fillPath(faceOutline(h).translated(0, h.size * 0.12), rgb(60, 30, 20)); }, 3,
            &neck, 0.45);
}

// A hand hanging from a wrist towards a direction: a palm with fingers together and a thumb.
QPainterPath handShape(QPointF wrist, QPointF towards, double size, int thumbSide) {
    const QPointF d = unitVector(towards - wrist);
    const QPointF n(-d.y(), d.x());
    auto P = [&](double along, double across) { return wrist + d * along * size + n * across * size; };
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
              const QColor& glove = QColor()) {
    const QPainterPath hand = handShape(wrist, towards, size, thumbSide);
    const QColor c = glove.isValid() ? glove : skin.base;
    fillVolume(p, hand, c, {0.2, 0.68, 0.35, size * 0.2, glove.isValid() ? 0.3 : 0.1});
    // Finger creases.
    const QPointF d = unitVector(towards - wrist), n(-d.y(), d.x());
    p.setPen(QPen(withAlpha(tone(c, 0.55), 120), std::max(0.7, size * 0.04)));
    for (double a : {-0.12, 0.05, 0.2}) p.drawLine(wrist + d * size * 0.62 + n * a * size, wrist + d * size * 0.98 + n * a * size);
}

enum class Shoe { Pump, Flat, Sandal, Boot };

// A foot and its shoe seen from the front, the toe turned a little outwards. The foot colour is
// the skin or the stockings that show above the shoe.
void drawShoe(QPainter& p, QPointF ankle, double size, int side, const QColor& colour, Shoe style,
              const QColor& foot = QColor()) {
    const double s = size;
    auto P = [&](double x, double y, bool c = false) {
        return Pt{ankle.x() + side * (x + 0.14 * std::max(0.0, y)) * s, ankle.y() + y * s, c};
    };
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
        const double vamp = style == Shoe::Pump ? 0.26 : style == Shoe::Flat ? 0.36 : -0.3;
        const QPainterPath shoe = smoothClosed({P(-0.42, vamp - 0.04), P(0.0, vamp + 0.1), P(0.44, vamp - 0.04),
                                                P(0.54, 0.52), P(0.42, 0.82), P(0.0, 0.9), P(-0.42, 0.82),
                                                P(-0.52, 0.52)});
        fillVolume(p, shoe, colour, {0.3, 0.5, 0.35, s * 0.14, 0.22});
        const QPainterPath sole = smoothClosed({P(-0.44, 0.8), P(0.0, 0.88), P(0.46, 0.8), P(0.44, 0.9),
                                                P(0.0, 0.98), P(-0.42, 0.9)});
        p.fillPath(sole, tone(colour, 0.5));
        return;
    }
    }
}

// A leg from hip to ankle with the knee, the swell of the calf and a slim ankle.
QPainterPath legShape(QPointF hip, QPointF knee, QPointF ankle, double thigh) {
    const QPointF calf = knee + (ankle - knee) * 0.3;
    const QPointF shin = knee + (ankle - knee) * 0.7;
    return tube({hip, (hip + knee) / 2, knee, calf, shin, ankle},
                {thigh, thigh * 0.82, thigh * 0.64, thigh * 0.68, thigh * 0.5, thigh * 0.4});
}

// A soft shadow on the ground under the feet.
void groundShadow(QPainter& p, QPointF centre, double rx, double ry, double opacity) {
    layered(p, [&](QPainter& l) { l.fillPath(ellipse(centre, rx, ry), rgb(25, 18, 12)); }, int(ry * 0.6), nullptr,
            opacity);
}

// ---------------------------------------------------------------------------------------------
// Finishing

// A gentle vignette and film grain, then the photograph is laid on its white margin.
QImage finish(QImage photo, std::uint32_t seed) {
    {
        QPainter p(&photo);
        antialias(p);
        QRadialGradient v(QPointF(kW / 2.0, kH * 0.45), kH * 0.75);
        v.setColorAt(0.55, rgb(0, 0, 0, 0));
        v.setColorAt(1.0, rgb(0, 0, 0, 70));
        p.fillRect(QRect(0, 0, kW, kH), v);
        Random rnd(seed);
        grain(p, rnd, 0.05, 0);
    }
    QImage picture = canvas(kPictureW, kPictureH);
    QPainter p(&picture);
    p.drawImage(kMargin, kMargin, photo);
    return picture;
}

QImage newPhoto() {
    QImage photo(kW, kH, QImage::Format_ARGB32_Premultiplied);
    photo.fill(Qt::white);
    return photo;
}

// ---------------------------------------------------------------------------------------------
// ModKvadr: a boxy royal-blue coat before a brick wall.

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

QImage modelKvadr() {
    QImage photo = newPhoto();
    QPainter p(&photo);
    antialias(p);
    Random rnd(0x4b564144u);

    const double wallBase = 452;
    const QRectF wall(0, 0, kW, wallBase);
    // The wall, slightly out of focus.
    layered(
        p,
        [&](QPainter& l) {
            brickWall(l, rnd, wall, 50, 17, 3.2);
            Random noise(11);
            grain(l, noise, 0.12, 0);
            // Pavement: grey flags in perspective.
            const QRectF ground(0, wallBase, kW, kH - wallBase);
            QLinearGradient g(ground.topLeft(), ground.bottomLeft());
            g.setColorAt(0, rgb(128, 124, 118));
            g.setColorAt(1, rgb(168, 162, 152));
            l.fillRect(ground, g);
            l.setPen(QPen(rgb(92, 88, 84), 1.3));
            const QPointF vanish(kW * 0.5, 250);
            for (double x = -400; x < kW + 400; x += 70) {
                const QPointF base(x, kH);
                const QPointF top = vanish + (base - vanish) * ((wallBase - vanish.y()) / (kH - vanish.y()));
                l.drawLine(top, base);
            }
            for (double y : {462.0, 478.0, 500.0, 528.0}) l.drawLine(QPointF(0, y), QPointF(kW, y));
            // The foot of the wall is darker.
            QLinearGradient foot(QPointF(0, wallBase - 30), QPointF(0, wallBase));
            foot.setColorAt(0, rgb(0, 0, 0, 0));
            foot.setColorAt(1, rgb(20, 10, 5, 90));
            l.fillRect(QRectF(0, wallBase - 30, kW, 30), foot);
        },
        1);
    // Warm light from the upper left over the wall.
    {
        QRadialGradient light(QPointF(60, 40), 520);
        light.setColorAt(0, rgb(255, 230, 190, 60));
        light.setColorAt(0.6, rgb(0, 0, 0, 0));
        light.setColorAt(1, rgb(0, 0, 0, 80));
        p.fillRect(wall, light);
    }

    const double cx = 196;
    const Skin skin = kLightSkin;
    const Head head{QPointF(cx, 121), 60, skin, Hair::Bob, rgb(46, 30, 24), true, 0.0, false};

    // The coat: a box as wide as it is long, shoulders dropped, sleeves part of the box.
    const double top = 178, hem = 402, left = cx - 114, right = cx + 114;
    const QPainterPath coat = smoothClosed({{cx - 26, top - 8},
                                            {cx - 70, top - 2},
                                            {left + 8, top + 10},
                                            {left - 2, top + 40},
                                            {left - 3, hem - 60},
                                            {left - 2, hem, true},
                                            {cx, hem + 3},
                                            {right + 2, hem, true},
                                            {right + 3, hem - 60},
                                            {right + 2, top + 40},
                                            {right - 8, top + 10},
                                            {cx + 70, top - 2},
                                            {cx + 26, top - 8}});

    // Legs in black trousers, then shoes.
    const QColor trousers = rgb(28, 28, 32);
    const double ankle = 488;
    groundShadow(p, QPointF(cx, ankle + 18), 70, 9, 0.55);
    for (int side : {-1, 1}) drawShoe(p, QPointF(cx + side * 28, ankle - 6), 28, side, rgb(22, 20, 22), Shoe::Boot);
    for (int side : {-1, 1}) {
        const QPainterPath leg = tube({QPointF(cx + side * 24, hem - 30), QPointF(cx + side * 25, 440),
                                       QPointF(cx + side * 27, ankle)},
                                      {46, 38, 30});
        fillVolume(p, leg, trousers, {0.6, 0.6, 0.3, 10, 0.15});
        folds(p, leg, trousers,
              {{{{cx + side * 20, 430}, {cx + side * 26, 460}, {cx + side * 22, 485}}, 2, true, 0.5}}, 2);
    }

    // The coat's shadow on the wall.
    castShadow(p, coat, QPointF(26, 10), 10, 0.35);
    drawNeck(p, head, top + 10, 24);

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
    grain(p, rnd, 0.16, 1, &coat);
    // Cuffs, where the hands come out of the wide sleeves.
    for (int side : {-1, 1}) {
        const double x = side < 0 ? left + 17 : right - 17;
        drawHand(p, skin, QPointF(x, hem - 8), QPointF(x + side * 2, hem + 30), 30, side);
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
    drawNeck(p, head, top + 6, 24);

    // The very wide collar lies over the shoulders on both sides.
    for (int side : {-1, 1}) {
        std::vector<Pt> collar = {{cx + side * 24, top - 12},
                                  {cx + side * 60, top - 7},
                                  {cx + side * 104, top + 8},
                                  {cx + side * 112, top + 28, true},
                                  {cx + side * 80, top + 52},
                                  {cx + side * 44, top + 80},
                                  {cx + side * 6, top + 112, true},
                                  {cx + side * 14, top + 60},
                                  {cx + side * 20, top + 20}};
        const QPainterPath c = smoothClosed(collar);
        castShadow(p, c, QPointF(3, 6), 5, 0.55, &coat);
        fillVolume(p, c, tone(blue, 1.04), {0.3, 0.6, 0.45, 12, 0.25});
        grain(p, rnd, 0.14, 1, &c);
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

// ---------------------------------------------------------------------------------------------
// Shared scenery

// Trees far behind, out of focus: soft masses of leaves over a pale sky, darker low down.
void foliage(QPainter& l, Random& rnd, double groundTop, const std::vector<QColor>& leaves, const QColor& skyTop,
             const QColor& skyLow, int count) {
    QLinearGradient sky(QPointF(0, 0), QPointF(0, groundTop));
    sky.setColorAt(0, skyTop);
    sky.setColorAt(1, skyLow);
    l.fillRect(QRectF(0, 0, kW, groundTop), sky);
    l.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        const double x = rnd.range(-10, kW);
        l.setBrush(withAlpha(rgb(58, 44, 36), 160));
        l.drawRect(QRectF(x, groundTop - rnd.range(120, 220), rnd.range(5, 13), 240));
    }
    for (int i = 0; i < count; ++i) {
        const double x = rnd.range(-50, kW + 50), y = rnd.range(-40, groundTop - 10);
        const double r = rnd.range(16, 52);
        const QColor c = leaves[std::size_t(rnd.unit() * double(leaves.size())) % leaves.size()];
        l.setBrush(withAlpha(tone(c, 1.08 - 0.4 * (y / groundTop)), 215));
        l.drawEllipse(QPointF(x, y), r, r * 0.82);
    }
    // Sun through the leaves.
    for (int i = 0; i < 45; ++i) {
        const double x = rnd.range(0, kW), y = rnd.range(0, groundTop * 0.8), r = rnd.range(3, 9);
        l.setBrush(withAlpha(tone(leaves[0], 1.7), 110));
        l.drawEllipse(QPointF(x, y), r, r);
    }
}

// A path running from the viewer into the distance.
QPainterPath pathInto(double groundTop, double farLeft, double farRight) {
    QPainterPath path;
    path.moveTo(farLeft, groundTop);
    path.lineTo(farRight, groundTop);
    path.lineTo(kW + 160, kH);
    path.lineTo(-160, kH);
    path.closeSubpath();
    return path;
}

// ---------------------------------------------------------------------------------------------
// ModPryamoug: a walking woman in a straight pink-and-brown check shirt dress.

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

QImage modelPryamoug() {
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

// ---------------------------------------------------------------------------------------------
// ModTreug1: a grey-brown swing coat, narrow at the shoulders and flaring to the hem.

QImage modelTreug1() {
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

// ---------------------------------------------------------------------------------------------
// ModTreug2: a golden-brown velvet dress, wide at the draped collar and narrowing to the hem.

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

QImage modelTreug2() {
    QImage photo = newPhoto();
    QPainter p(&photo);
    antialias(p);
    Random rnd(0x54524732u);

    // A seamless grey studio backdrop sweeping down into the floor.
    {
        QRadialGradient back(QPointF(kW * 0.45, 230), 420);
        back.setColorAt(0, rgb(196, 196, 194));
        back.setColorAt(0.6, rgb(158, 158, 158));
        back.setColorAt(1, rgb(112, 112, 114));
        p.fillRect(QRect(0, 0, kW, kH), back);
        QLinearGradient sweep(QPointF(0, 420), QPointF(0, kH));
        sweep.setColorAt(0, rgb(168, 168, 166, 0));
        sweep.setColorAt(0.4, rgb(176, 176, 174, 160));
        sweep.setColorAt(1, rgb(186, 186, 184, 220));
        p.fillRect(QRect(0, 420, kW, kH - 420), sweep);
        Random noise(7);
        grain(p, noise, 0.05, 1);
    }

    const double cx = 194;
    const Skin skin = kWarm;
    const Head head{QPointF(cx, 100), 54, skin, Hair::Updo, rgb(44, 28, 20), false, 0.05, false};
    // The studio light throws her shadow onto the floor behind her.
    groundShadow(p, QPointF(cx + 20, 508), 80, 9, 0.45);
    drawHead(p, rnd, head, true);
    drawNeck(p, head, 158, 22);

    const QColor velvet = rgb(178, 120, 40);
    const Volume pile{0.5, 0.36, 0.6, 20, 0.35};
    // Shoes peep out under the hem.
    for (int side : {-1, 1}) drawShoe(p, QPointF(cx + side * 13, 486), 22, side, rgb(120, 84, 36), Shoe::Pump, skin.base);
    const QPainterPath dress = smoothClosed({{cx + 24, 150},
                                             {cx + 62, 176},
                                             {cx + 60, 222},
                                             {cx + 42, 276},
                                             {cx + 47, 320},
                                             {cx + 40, 402},
                                             {cx + 28, 494, true},
                                             {cx, 497},
                                             {cx - 28, 494, true},
                                             {cx - 40, 402},
                                             {cx - 47, 320},
                                             {cx - 42, 276},
                                             {cx - 60, 222},
                                             {cx - 62, 176},
                                             {cx - 24, 150},
                                             {cx, 156}});
    castShadow(p, dress, QPointF(10, 4), 10, 0.3);
    fillVolume(p, dress, velvet, pile);
    // Velvet: deep hollows and bright sheen on the ridges of the folds.
    folds(p, dress, velvet,
          {{{{cx - 20, 320}, {cx - 18, 410}, {cx - 12, 494}}, 7, false, 0.55},
           {{{cx + 12, 320}, {cx + 12, 410}, {cx + 10, 494}}, 6, false, 0.45},
           {{{cx - 6, 322}, {cx - 4, 410}, {cx - 2, 494}}, 5, true, 0.55},
           {{{cx - 34, 330}, {cx - 28, 410}, {cx - 20, 490}}, 5, true, 0.5},
           {{{cx + 28, 330}, {cx + 24, 410}, {cx + 20, 490}}, 4, true, 0.35},
           {{{cx - 30, 240}, {cx - 16, 290}}, 6, false, 0.4},
           {{{cx + 30, 240}, {cx + 16, 290}}, 6, false, 0.4}},
          4);
    velvetRim(p, dress, velvet);
    grain(p, rnd, 0.1, 1, &dress);

    // Arms in long sleeves, elbows out, hands on the hips.
    for (int side : {-1, 1}) {
        const QPainterPath arm = tube({QPointF(cx + side * 92, 204), QPointF(cx + side * 100, 250),
                                       QPointF(cx + side * 97, 284), QPointF(cx + side * 56, 304)},
                                      {30, 27, 23, 18}, true, false);
        castShadow(p, arm, QPointF(3, 4), 4, 0.45, &dress);
        fillVolume(p, arm, velvet, pile);
        folds(p, arm, velvet,
              {{{{cx + side * 88, 262}, {cx + side * 94, 280}, {cx + side * 84, 294}}, 4, false, 0.6},
               {{{cx + side * 92, 222}, {cx + side * 96, 262}}, 4, true, 0.6},
               {{{cx + side * 80, 292}, {cx + side * 64, 300}}, 3, true, 0.5}},
              2);
        velvetRim(p, arm, velvet);
        grain(p, rnd, 0.1, 1, &arm);
        drawHand(p, skin, QPointF(cx + side * 57, 302), QPointF(cx + side * 42, 318), 21, side);
    }

    // The wide draped collar lies around the shoulders; the cloth falls from the neckline in soft
    // folds that end in a rippled edge.
    const std::vector<Pt> edge = {{122, 206}, {121, 228}, {104, 230}, {92, 245}, {74, 240},
                                  {56, 256},  {38, 250},  {18, 264},  {0, 259}};
    std::vector<Pt> right = {{0, 153}, {24, 147}, {56, 155}, {92, 169}, {114, 186}};
    right.insert(right.end(), edge.begin(), edge.end());
    for (Pt& q : right) q.x += cx;
    const QPainterPath collar = symmetric(right, cx);
    castShadow(p, collar, QPointF(2, 7), 5, 0.55, &dress);
    fillVolume(p, collar, tone(velvet, 1.04), pile);
    {
        std::vector<Stroke> drape;
        for (std::size_t k = 1; k < edge.size(); ++k) {
            for (int side : {-1, 1}) {
                const double dx = edge[k].x * side;
                const bool ridge = k % 2 == 1;  // the low points of the edge bulge towards us
                const QPointF from(cx + dx * 0.3, 154 + std::abs(dx) * 0.12);
                const QPointF to(cx + dx, edge[k].y + (ridge ? -3 : 2));
                const QPointF mid = (from + to) / 2 + QPointF(dx * 0.06, 0);
                drape.push_back({{{from.x(), from.y()}, {mid.x(), mid.y()}, {to.x(), to.y()}},
                                 ridge ? 5.0 : 8.0,
                                 ridge,
                                 ridge ? 0.6 : 0.65});
            }
        }
        folds(p, collar, velvet, drape, 3);
    }
    velvetRim(p, collar, velvet);
    grain(p, rnd, 0.1, 1, &collar);
    // The neckline of the collar.
    p.setPen(QPen(withAlpha(tone(velvet, 0.3), 180), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(smoothOpen({{cx - 28, 148}, {cx, 156}, {cx + 28, 148}}));

    drawHead(p, rnd, head, false);
    p.end();
    return finish(photo, 404);
}

// ---------------------------------------------------------------------------------------------
// ModOval: a sea-green jacket ballooning into an oval, on a cobbled street.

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

QImage modelOval() {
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
        2);
    // Light falling along the street.
    {
        QLinearGradient light(QPointF(0, 0), QPointF(kW, kH));
        light.setColorAt(0, rgb(255, 240, 210, 50));
        light.setColorAt(1, rgb(0, 0, 0, 60));
        p.fillRect(QRect(0, 0, kW, kH), light);
    }

    const double cx = 194;
    const Skin skin = kFair;
    const Head head{QPointF(cx, 98), 52, skin, Hair::Ponytail, rgb(120, 52, 30), false, 0.1, true};
    paintHair(p, rnd, hairBack(head), head);
    // Black leggings and flat shoes.
    groundShadow(p, QPointF(cx + 6, 506), 60, 8, 0.5);
    for (int side : {-1, 1}) {
        const QPainterPath leg =
            legShape(QPointF(cx + side * 21, 330), QPointF(cx + side * 19, 420), QPointF(cx + side * 18, 492), 34);
        fillVolume(p, leg, rgb(26, 26, 30), {0.7, 0.6, 0.3, 6, 0.2});
        folds(p, leg, rgb(26, 26, 30), {{{{cx + side * 15, 360}, {cx + side * 13, 420}}, 2, true, 0.45}}, 1);
        drawShoe(p, QPointF(cx + side * 18, 486), 26, side, rgb(28, 28, 30), Shoe::Flat, rgb(26, 26, 30));
    }
    drawNeck(p, head, 140, 20);

    const QColor green = rgb(38, 158, 138);
    const QPainterPath jacket = smoothClosed({{cx + 24, 150},
                                              {cx + 62, 166},
                                              {cx + 88, 196},
                                              {cx + 99, 244},
                                              {cx + 93, 290},
                                              {cx + 72, 326},
                                              {cx + 48, 344},
                                              {cx, 349},
                                              {cx - 48, 344},
                                              {cx - 72, 326},
                                              {cx - 93, 290},
                                              {cx - 99, 244},
                                              {cx - 88, 196},
                                              {cx - 62, 166},
                                              {cx - 24, 150},
                                              {cx, 154}});
    castShadow(p, jacket, QPointF(10, 8), 9, 0.3);
    fillVolume(p, jacket, green, {0.35, 0.5, 0.5, 24, 0.25});
    // Full sleeves, and the fullness gathered into the band.
    {
        std::vector<Stroke> s;
        for (int side : {-1, 1}) {
            s.push_back({{{cx + side * 48, 176}, {cx + side * 56, 240}, {cx + side * 58, 300}, {cx + side * 62, 326}},
                         7,
                         false,
                         0.55});
            s.push_back({{{cx + side * 56, 178}, {cx + side * 64, 240}, {cx + side * 66, 300}}, 4, true, 0.4});
            s.push_back({{{cx + side * 80, 210}, {cx + side * 86, 260}, {cx + side * 78, 300}}, 6, true, 0.35});
        }
        for (int i = -5; i <= 5; ++i) {
            const double x = cx + i * 8.5;
            s.push_back({{{x + i * 4.5, 282}, {x + i * 1.5, 320}, {x, 340}}, 3, i % 2 == 0, 0.55});
        }
        for (int i = 0; i < 6; ++i) {
            const double x = cx + 60 + i * 3.5;
            s.push_back({{{x + 6, 296}, {x + 3, 318}, {x, 328}}, 2.5, i % 2 == 0, 0.45});
            s.push_back({{{2 * cx - x - 6, 296}, {2 * cx - x - 3, 318}, {2 * cx - x, 328}}, 2.5, i % 2 == 0, 0.45});
        }
        s.push_back({{{cx - 20, 190}, {cx - 28, 250}}, 8, true, 0.3});
        folds(p, jacket, green, s, 2);
    }
    grain(p, rnd, 0.1, 1, &jacket);
    // Cuffs gathered at the wrists; hands.
    for (int side : {-1, 1}) {
        drawHand(p, skin, QPointF(cx + side * 70, 330), QPointF(cx + side * 74, 356), 20, -side);
        QPainterPath band;
        band.addRoundedRect(QRectF(cx + side * 70 - 13, 318, 26, 14), 5, 5);
        fillVolume(p, band, tone(green, 0.9), {0.3, 0.55, 0.4, 4, 0.2});
    }
    // The band at the hips.
    {
        QPainterPath band;
        band.addRoundedRect(QRectF(cx - 52, 336, 104, 20), 8, 8);
        castShadow(p, band, QPointF(0, -3), 3, 0.4, &jacket);
        fillVolume(p, band, tone(green, 0.92), {0.3, 0.55, 0.4, 5, 0.2});
        p.setPen(QPen(withAlpha(tone(green, 0.5), 110), 1.2));
        for (double x = cx - 48; x < cx + 50; x += 4) p.drawLine(QPointF(x, 339), QPointF(x, 353));
    }
    // Centre front and the high collar.
    p.setPen(QPen(withAlpha(tone(green, 0.35), 170), 2.2));
    p.drawLine(QPointF(cx + 2, 160), QPointF(cx + 2, 340));
    {
        const QPainterPath collar = smoothClosed({{cx - 24, 124}, {cx, 128}, {cx + 24, 124}, {cx + 32, 160, true},
                                                  {cx, 166}, {cx - 32, 160, true}});
        castShadow(p, collar, QPointF(1, 4), 3, 0.45, &jacket);
        fillVolume(p, collar, green, {0.35, 0.5, 0.45, 6, 0.25});
        folds(p, collar, green,
              {{{{cx - 20, 132}, {cx - 24, 158}}, 3, false, 0.5}, {{{cx + 14, 132}, {cx + 18, 158}}, 3, false, 0.5},
               {{{cx - 4, 132}, {cx - 4, 160}}, 3, true, 0.5}},
              1);
    }
    drawHead(p, rnd, head, false);
    p.end();
    return finish(photo, 505);
}

// ---------------------------------------------------------------------------------------------
// ModKrug: a child in a ball-shaped furry purple carnival costume.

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
        l.setBrush(colours[std::size_t(i + int(rnd.unit() * 2)) % colours.size()]);
        l.drawPath(flag);
    }
}

QImage modelKrug() {
    QImage photo = newPhoto();
    QPainter p(&photo);
    antialias(p);
    Random rnd(0x4b525547u);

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
                l.drawLine(vanish + (base - vanish) * ((floor - vanish.y()) / (kH - vanish.y())), base);
            }
            l.fillRect(QRectF(0, floor - 10, kW, 10), rgb(200, 180, 150));
        },
        3);

    // The other child, a shark, stands at the right edge of the picture.
    {
        const double sx = 372;
        const QColor shark = rgb(98, 124, 150);
        for (int side : {-1, 1}) {
            const QPainterPath leg = tube({QPointF(sx + side * 18, 330), QPointF(sx + side * 18, 440)}, {26, 20});
            fillVolume(p, leg, rgb(70, 80, 96), {0.4, 0.6, 0.3, 5, 0.2});
            drawShoe(p, QPointF(sx + side * 18, 440), 24, side, rgb(40, 60, 120), Shoe::Boot);
        }
        const QPainterPath body = smoothClosed({{sx - 30, 150}, {sx - 58, 190}, {sx - 62, 280}, {sx - 50, 345},
                                                {sx, 352}, {sx + 60, 340}, {sx + 62, 190}, {sx + 30, 150}});
        fillVolume(p, body, shark, {0.3, 0.55, 0.45, 14, 0.25});
        const QPainterPath belly = smoothClosed({{sx - 24, 180}, {sx - 34, 260}, {sx - 20, 330}, {sx + 20, 330},
                                                 {sx + 34, 260}, {sx + 24, 180}});
        fillVolume(p, belly, rgb(226, 230, 234), {0.2, 0.7, 0.3, 8, 0.1});
        const QPainterPath arm = tube({QPointF(sx - 54, 186), QPointF(sx - 66, 250), QPointF(sx - 62, 300)}, {26, 22, 20});
        fillVolume(p, arm, shark, {0.3, 0.55, 0.45, 8, 0.2});
        // The hood: a shark's head with the face showing through its open jaws.
        const QPainterPath hood = smoothClosed({{sx - 56, 130}, {sx - 50, 80}, {sx, 52}, {sx + 50, 80},
                                                {sx + 56, 140}, {sx + 30, 168}, {sx - 30, 168}});
        const QPainterPath fin = smoothClosed({{sx - 16, 60}, {sx + 6, 14, true}, {sx + 18, 58}});
        fillVolume(p, fin, shark, {0.3, 0.55, 0.4, 5, 0.2});
        fillVolume(p, hood, shark, {0.3, 0.55, 0.45, 14, 0.25});
        const Head other{QPointF(sx, 118), 50, kLightSkin, Hair::Short, rgb(150, 100, 50), false, -0.3, true};
        const QPainterPath opening = ellipse(QPointF(sx, 116), 32, 36);
        p.fillPath(opening, rgb(150, 30, 40));
        drawHead(p, rnd, other, false);
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(250, 250, 246));
        for (int i = 0; i < 10; ++i) {
            const double a = -3.1 + i * 0.62;
            const QPointF base = QPointF(sx, 116) + QPointF(std::cos(a) * 38, std::sin(a) * 40);
            const QPointF inwards = unitVector(QPointF(sx, 116) - base);
            const QPointF across(-inwards.y(), inwards.x());
            QPainterPath tooth;
            tooth.moveTo(base + across * 5);
            tooth.lineTo(base - across * 5);
            tooth.lineTo(base + inwards * 9);
            tooth.closeSubpath();
            p.drawPath(tooth);
        }
        for (int side : {-1, 1}) {
            const QPainterPath eye = ellipse(QPointF(sx + side * 40, 88), 5, 6);
            fillVolume(p, eye, rgb(20, 20, 24), {0.8, 0.5, 0.2, 2, 0.5});
        }
    }

    const double cx = 176, cy = 236, r = 104;
    const Skin skin = kChild;
    Head head{QPointF(cx, 97), 70, skin, Hair::Short, rgb(104, 66, 38), false, 0.0, true};
    head.facePaint = rgb(86, 140, 226);
    // Legs in purple tights and green rubber boots.
    groundShadow(p, QPointF(cx + 8, 476), 70, 8, 0.45);
    const QColor boot = rgb(48, 150, 66);
    for (int side : {-1, 1}) {
        const QPainterPath leg = tube({QPointF(cx + side * 24, 320), QPointF(cx + side * 25, 420)}, {28, 22});
        fillVolume(p, leg, rgb(76, 46, 96), {0.4, 0.6, 0.3, 6, 0.2});
        const QPainterPath shaft = tube({QPointF(cx + side * 25, 404), QPointF(cx + side * 25, 456)}, {34, 32}, false, true);
        drawShoe(p, QPointF(cx + side * 26, 452), 32, side, tone(boot, 0.9), Shoe::Boot);
        fillVolume(p, shaft, boot, {0.6, 0.5, 0.35, 8, 0.5});
        p.setPen(QPen(withAlpha(Qt::white, 150), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx + side * 25 - 9, 412), QPointF(cx + side * 25 - 9, 444));
    }
    drawHead(p, rnd, head);

    // The furry ball.
    const QColor purple = rgb(124, 52, 168);
    const QPainterPath ball = ellipse(QPointF(cx, cy), r, r);
    castShadow(p, ball, QPointF(8, 8), 10, 0.3);
    // Short arms in the costume's sleeves stick out at the sides.
    for (int side : {-1, 1}) {
        const QPainterPath arm =
            tube({QPointF(cx + side * 84, 226), QPointF(cx + side * 108, 262)}, {30, 26}, false, false);
        fillVolume(p, arm, purple, {0.3, 0.5, 0.4, 8, 0.2});
        drawHand(p, skin, QPointF(cx + side * 106, 262), QPointF(cx + side * 114, 284), 20, -side);
    }
    // Fur sticks out all round the edge, so the outline is soft.
    layered(
        p,
        [&](QPainter& l) {
            for (int i = 0; i < 900; ++i) {
                const double a = rnd.unit() * 2 * std::numbers::pi;
                const double inner = r - rnd.range(2, 8), outer = r + rnd.range(1, 7);
                const double twist = rnd.centred() * 0.05;
                const QPointF a0 = QPointF(cx, cy) + QPointF(std::cos(a), std::sin(a)) * inner;
                const QPointF a1 = QPointF(cx, cy) + QPointF(std::cos(a + twist), std::sin(a + twist)) * outer;
                const double lit = 0.5 - 0.5 * (std::cos(a) * kLight.x() + std::sin(a) * kLight.y()) * -1;
                l.setPen(QPen(tone(purple, 0.6 + 0.7 * (1 - lit) * 0.4 + 0.3 * rnd.unit()), rnd.range(1.2, 2.4),
                              Qt::SolidLine, Qt::RoundCap));
                l.drawLine(a0, a1);
            }
        },
        0);
    fillVolume(p, ball, purple, {0.4, 0.45, 0.5, 30, 0.3});
    layered(
        p,
        [&](QPainter& l) {
            for (int i = 0; i < 2600; ++i) {
                const double a = rnd.unit() * 2 * std::numbers::pi, d = std::sqrt(rnd.unit()) * (r - 3);
                const QPointF at = QPointF(cx, cy) + QPointF(std::cos(a), std::sin(a)) * d;
                const double dir = a + rnd.centred() * 0.8;
                const double len = rnd.range(2.5, 6);
                const bool lit = rnd.chance(0.5);
                l.setPen(QPen(lit ? withAlpha(tone(purple, 1.35), 90) : withAlpha(tone(purple, 0.45), 110), 1.1,
                              Qt::SolidLine, Qt::RoundCap));
                l.drawLine(at, at + QPointF(std::cos(dir), std::sin(dir)) * len);
            }
        },
        0, &ball);

    // Big eyes and a wide mouth on the front.
    for (int side : {-1, 1}) {
        const QPointF e(cx + side * 36, cy - 44);
        const QPainterPath white = ellipse(e, 25, 28);
        castShadow(p, white, QPointF(2, 4), 3, 0.5, &ball);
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
        const QPainterPath tongue = ellipse(QPointF(cx + 4, cy + 44), 18, 9).intersected(mouth);
        fillVolume(p, tongue, rgb(230, 100, 120), {0.3, 0.6, 0.2, 3, 0.3});
        p.setPen(QPen(tone(purple, 0.4), 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(mouth);
    }
    // The green bow at the waist.
    {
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
            castShadow(p, loop, QPointF(2, 3), 2, 0.45, &ball);
            fillVolume(p, tail, tone(bow, 0.85), {0.4, 0.55, 0.3, 3, 0.2});
            fillVolume(p, loop, bow, {0.5, 0.5, 0.35, 6, 0.4});
        }
        fillVolume(p, ellipse(knot, 8, 9), tone(bow, 0.95), {0.5, 0.5, 0.3, 3, 0.4});
    }
    p.end();
    return finish(photo, 606);
}

} // namespace

std::vector<Picture> zadaniePictures() {
    std::vector<Picture> pictures;
    auto add = [&](const char* file, QImage image, Format format = Format::Bmp24) {
        pictures.push_back({QStringLiteral("zadanie"), QString::fromLatin1(file), format, std::move(image)});
    };
    add("KnKvadr.bmp", figureButton([](QPainter& p) { p.drawRect((85 - 54) / 2, (84 - 54) / 2, 53, 53); }));
    add("KnPryamoug.bmp", figureButton([](QPainter& p) { p.drawRect((85 - 37) / 2, (84 - 54) / 2, 36, 53); }));
    const QImage up = triangleApexUp();
    add("KnTreug1.bmp", up);
    add("KnTreug2.bmp", up.mirrored(false, true));
    add("KnOval.bmp", figureButton([](QPainter& p) { p.drawEllipse((85 - 41) / 2, (84 - 65) / 2, 40, 64); }));
    add("KnKrug.bmp", figureButton([](QPainter& p) { p.drawEllipse((85 - 61) / 2, (84 - 61) / 2, 60, 60); }));

    add("ModKvadr.bmp", modelKvadr());
    add("ModPryamoug.jpg", modelPryamoug(), Format::JpegBaseline);
    add("ModTreug1.bmp", modelTreug1());
    add("ModTreug2.bmp", modelTreug2());
    add("ModOval.bmp", modelOval());
    add("ModKrug.bmp", modelKrug());
    return pictures;
}

} // namespace artwork
