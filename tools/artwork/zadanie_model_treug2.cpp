// ModTreug2: a golden-brown velvet dress, wide at the draped collar and narrowing to the hem.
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

} // namespace

QImage paintTreug2() {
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

} // namespace artwork::photo
