#pragma once
// The six model photographs of the silhouette exercise, one file each.
#include <QImage>
#include <QPainterPath>

namespace artwork::photo {

enum class Model { Kvadr, Pryamoug, Treug1, Treug2, Oval, Krug };

// The photograph, 412 x 553 pixels on its white margin.
QImage paintModel(Model model);


QImage paintKvadr();
QImage paintPryamoug();
QImage paintTreug1();
QImage paintTreug2();
QImage paintOval();
QImage paintKrug();

} // namespace artwork::photo
