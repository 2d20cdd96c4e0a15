#pragma once
// The painting toolkit of the model photographs: colours, layers with blur and masks, grain,
// smooth outlines, shading of rounded solids, folds and shadows, the finishing of a photograph and
// the scenery several pictures share. Everything is deterministic: noise comes from a fixed-seed
// generator of our own.
#include "tools/artwork/zadanie_models.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace artwork::photo {

// The photograph lies on a white margin inside its 412 x 553 picture; the models are drawn in the
// photograph's own coordinates.
constexpr int kPictureW = kModelPictureWidth, kPictureH = kModelPictureHeight, kMargin = 12;
constexpr int kW = kPictureW - 2 * kMargin, kH = kPictureH - 2 * kMargin;

// Where the exercise draws a figure over a picture: the screen shows the 412 x 553 picture
// stretched to its 1815 x 2415 twips control (121 x 161 pixels). Takes the control's left edge and
// a box on the form in twips (the control's top is 5040), gives the box in photograph coordinates.
QRectF overlayBox(int pictureLeft, int left, int top, int width, int height);
QPointF overlayPoint(int pictureLeft, int x, int y);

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

inline QColor rgb(int r, int g, int b, int a = 255) { return QColor(r, g, b, a); }
QColor mix(const QColor& a, const QColor& b, double t);
// f < 1 darkens towards black, f > 1 lightens towards white.
QColor tone(const QColor& c, double f);
QColor withAlpha(QColor c, int alpha);

// A transparent layer of the photograph's size.
QImage newLayer();
void antialias(QPainter& p);
// Three box passes each way approximate a gaussian blur.
void blur(QImage& image, int radius);
// Keeps only what lies inside the path, with an antialiased edge.
void maskTo(QImage& layer, const QPainterPath& clip);
// Draws into a separate layer, optionally softened and confined to a path, then lays it on.
void layered(QPainter& p, const std::function<void(QPainter&)>& draw, int softness = 0,
             const QPainterPath* clip = nullptr, double opacity = 1.0,
             QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver);
// Fine light and dark speckles: wool, velvet, stone, film grain.
void grain(QPainter& p, Random& rnd, double strength, int softness, const QPainterPath* clip = nullptr,
           QRect area = QRect(0, 0, kW, kH));

// Woven cloth seen from close by: threads both ways, each a little lighter or darker than its
// neighbours, over fine grain; laid over a garment that is already shaded.
void wovenTexture(QPainter& p, Random& rnd, const QPainterPath& shape, const QColor& base, double strength);

// Smooth outlines through points (Catmull-Rom); a corner point keeps a sharp corner.
struct Pt {
    double x, y;
    bool corner = false;
};

inline QPointF at(const Pt& p) { return QPointF(p.x, p.y); }
QPainterPath smoothClosed(const std::vector<Pt>& pts, double tension = 1.0);
QPainterPath smoothOpen(const std::vector<Pt>& pts, double tension = 1.0);
// The mirror image of points about a vertical axis, in reverse order so an outline keeps its turn.
std::vector<Pt> mirrored(const std::vector<Pt>& pts, double axis);
// A half outline from the top centre down one side, completed by its mirror image.
QPainterPath symmetric(std::vector<Pt> right, double axis);
std::vector<Pt> operator+(std::vector<Pt> a, const std::vector<Pt>& b);
QPointF unitVector(QPointF v);
// A tapered, rounded tube along a spine: arms, legs, necks, umbrellas.
QPainterPath tube(const std::vector<QPointF>& spine, const std::vector<double>& widths, bool roundStart = true,
                  bool roundEnd = true);
QPainterPath ellipse(QPointF centre, double rx, double ry);

// Light comes from the upper left in every picture.
extern const QPointF kLight;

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
void fillVolume(QPainter& p, const QPainterPath& path, const QColor& base, const Volume& v = {}, bool opaque = true);

// Soft folds and creases inside a garment: dark and light strokes, blurred and confined to it.
struct Stroke {
    std::vector<Pt> points;
    double width;
    bool light;  // a lit ridge rather than a shadowed hollow
    double strength = 0.5;
};

void folds(QPainter& p, const QPainterPath& clip, const QColor& base, const std::vector<Stroke>& strokes,
           int softness);
// A soft shadow cast by a shape onto what lies behind or below it.
void castShadow(QPainter& p, const QPainterPath& shape, QPointF offset, int softness, double opacity,
                const QPainterPath* onto = nullptr, const QColor& colour = QColor(20, 12, 8));

// The shadow a figure casts on the ground in low sunlight from behind the camera's left: its
// silhouette laid down behind it from the line of its feet, squashed by the angle of the ground
// and leaning away from the light.
void sunShadow(QPainter& p, const QPainterPath& silhouette, double feet, double squash, double lean, int softness,
               double opacity, const QPainterPath& ground);

// A white photograph to paint on, and the finishing: vignette and film grain, then the photograph
// laid on its white margin.
QImage newPhoto();
QImage finish(QImage photo, std::uint32_t seed);

// Shared scenery. Trees far behind: soft masses of leaves over a pale sky, darker low down.
void foliage(QPainter& l, Random& rnd, double groundTop, const std::vector<QColor>& leaves, const QColor& skyTop,
             const QColor& skyLow, int count);
// A path running from the viewer into the distance.
QPainterPath pathInto(double groundTop, double farLeft, double farRight);

} // namespace artwork::photo
