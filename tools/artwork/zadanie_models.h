#pragma once
// The six model photographs of the silhouette exercise, one file each. Each model wears a garment
// whose outline is the figure that is the right answer for it, placed where the exercise draws that
// figure over the picture; the outline is exposed so that tests can measure the fit.
#include <QImage>
#include <QPainterPath>

namespace artwork::photo {

// Every model picture is 412 x 553 pixels.
constexpr int kModelPictureWidth = 412, kModelPictureHeight = 553;

enum class Model { Kvadr, Pryamoug, Treug1, Treug2, Oval, Krug };

// The photograph, 412 x 553 pixels on its white margin.
QImage paintModel(Model model);
// The outline of the garment the photograph shows (body, sleeves and collar; not the head, hands,
// legs or what the model carries), in the picture's own pixels.
QPainterPath garmentOutline(Model model);

// Per model, in the photograph's coordinates (inside the white margin).
QPainterPath garmentKvadr();
QPainterPath garmentPryamoug();
QPainterPath garmentTreug1();
QPainterPath garmentTreug2();
QPainterPath garmentOval();
QPainterPath garmentKrug();
QImage paintKvadr();
QImage paintPryamoug();
QImage paintTreug1();
QImage paintTreug2();
QImage paintOval();
QImage paintKrug();

} // namespace artwork::photo
