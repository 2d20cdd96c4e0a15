// The pictures of the silhouette exercise: six figure buttons (plain black outlines, drawn by the
// program's own drawings) and the six model photographs (zadanie_model_*.cpp).
#include "tools/artwork/artwork.h"
#include "tools/artwork/zadanie_models.h"
#include "zadanie/zadanie_pictures.h"

namespace artwork {

std::vector<Picture> zadaniePictures() {
    std::vector<Picture> pictures;
    auto add = [&](const QString& file, QImage image, Format format = Format::Bmp24) {
        pictures.push_back({QStringLiteral("zadanie"), file, format, std::move(image)});
    };
    for (const auto& [file, drawing] : zadanie::figureDrawings()) add(file, drawing.image());

    add(QStringLiteral("ModKvadr.bmp"), photo::paintModel(photo::Model::Kvadr));
    add(QStringLiteral("ModPryamoug.jpg"), photo::paintModel(photo::Model::Pryamoug), Format::JpegBaseline);
    add(QStringLiteral("ModTreug1.bmp"), photo::paintModel(photo::Model::Treug1));
    add(QStringLiteral("ModTreug2.bmp"), photo::paintModel(photo::Model::Treug2));
    add(QStringLiteral("ModOval.bmp"), photo::paintModel(photo::Model::Oval));
    add(QStringLiteral("ModKrug.bmp"), photo::paintModel(photo::Model::Krug));
    return pictures;
}

} // namespace artwork
