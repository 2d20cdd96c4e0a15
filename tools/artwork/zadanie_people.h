#pragma once
// The people of the model photographs: heads with faces and hair, necks, hands, legs and shoes, and
// the shadow they cast on the ground. Sizes are in photograph pixels.
#include "tools/artwork/zadanie_paint.h"

namespace artwork::photo {

struct Skin {
    QColor base, blush, lips;
};

extern const Skin kFair, kLightSkin, kWarm, kChild;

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

QPainterPath faceOutline(const Head& h);
// Hair behind the face (drawn first) and in front of it (drawn after the face).
QPainterPath hairBack(const Head& h);
QPainterPath hairFront(const Head& h);
void paintHair(QPainter& p, Random& rnd, const QPainterPath& hair, const Head& h);
// The whole head: hair behind (unless already drawn), ears, face, features, hair in front.
void drawHead(QPainter& p, Random& rnd, const Head& h, bool backHair = true);
// A neck from below the chin down into the collar, shadowed under the jaw.
void drawNeck(QPainter& p, const Head& h, double bottom, double width);

// A hand hanging from a wrist towards a direction: a palm with fingers together and a thumb.
QPainterPath handShape(QPointF wrist, QPointF towards, double size, int thumbSide);
void drawHand(QPainter& p, const Skin& skin, QPointF wrist, QPointF towards, double size, int thumbSide,
              const QColor& glove = QColor());

enum class Shoe { Pump, Flat, Sandal, Boot };

// A foot and its shoe seen from the front, the toe turned a little outwards. The foot colour is
// the skin or the stockings that show above the shoe.
void drawShoe(QPainter& p, QPointF ankle, double size, int side, const QColor& colour, Shoe style,
              const QColor& foot = QColor());
// A leg from hip to ankle with the knee, the swell of the calf and a slim ankle.
QPainterPath legShape(QPointF hip, QPointF knee, QPointF ankle, double thigh);
// A soft shadow on the ground under the feet.
void groundShadow(QPainter& p, QPointF centre, double rx, double ry, double opacity);

} // namespace artwork::photo
