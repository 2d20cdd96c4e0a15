// The chapter «Силуэты одежды» (zadanie): the photographs and figure buttons of the answer table,
// each grabbed from the screen, and the exercise part-way through.
#define QTEST_QPA_MOUSE_HANDLING
#include "tools/guide/answers.h"
#include "tools/guide/page.h"
#include "zadanie/zadanie_form.h"

#include <algorithm>
#include <vector>

namespace guide {
namespace {

// Ties a silhouette kind to the suffix shared by its photograph Mod<suffix>, its figure button
// Kn<suffix> and its verdict label Otv<suffix>, and to the texts of the table.
struct Kind {
    zadanie::SilhouetteKind kind;
    const char* suffix;  // of the control names: KnKvadr, ModKvadr
    QString figure;      // the figure, as the teacher names it
    QString model;       // what the photograph of that slot shows
};

// Built once on first call; its order only sets the order in which the pictures are saved, as the
// table rows are sorted separately.
const std::vector<Kind>& kinds() {
    using K = zadanie::SilhouetteKind;
    static const std::vector<Kind> all = {
        {K::Kvadr, "Kvadr", "квадрат", "свободное короткое пальто, почти такое же широкое, как длинное"},
        {K::Pryamoug, "Pryamoug", "прямоугольник", "прямое платье-рубашка в клетку"},
        {K::Treug1, "Treug1", "треугольник вершиной вверх", "пальто, расширенное от плеч к низу"},
        {K::Treug2, "Treug2", "треугольник вершиной вниз",
         "длинное платье с широким воротником на плечах, сужается книзу"},
        {K::Oval, "Oval", "овал", "объемная куртка, собранная внизу в поясе"},
        {K::Krug, "Krug", "круг", "детский карнавальный костюм в форме шара"},
    };
    return all;
}

// The result of find_if is dereferenced without a check, so every kind passed in must have an
// entry; all six kinds of SilhouetteKind have one.
const Kind& kind(zadanie::SilhouetteKind k) {
    return *std::find_if(kinds().begin(), kinds().end(), [k](const Kind& x) { return x.kind == k; });
}

} // namespace

// Saves a picture of every photograph and figure button before any click, drives the form to a
// half-done state, and returns the answer table with one row per photograph.
QString silhouettes(Folder& out, QMap<QString, QString>& values) {
    const std::vector<guide::SilhouetteAnswer> answers = guide::silhouetteAnswers();
    // Dereferences the search result without a check, so the rules must give a figure for every
    // model asked about.
    auto rightFor = [&](zadanie::SilhouetteKind model) {
        return std::find_if(answers.begin(), answers.end(), [model](const auto& a) { return a.model == model; })->figure;
    };

    fakes::Services fakes;
    zadanie::ZadanieForm form(fakes.services());
    showAndWait(form);

    // The pictures of the answer table, before anything is chosen.
    for (const Kind& k : kinds()) {
        // File names use the lower-cased suffix, so "Treug1" gives "zadanie-model-treug1.png".
        const QString name = QString::fromLatin1(k.suffix).toLower();
        out.save(control(&form, QStringLiteral("Mod%1").arg(k.suffix))->grab().toImage(), "zadanie-model-" + name + ".png");
        out.save(control(&form, QStringLiteral("Kn%1").arg(k.suffix))->grab().toImage(), "zadanie-figure-" + name + ".png");
    }

    // Part-way through: two models matched right, one wrong, a fourth picked.
    using K = zadanie::SilhouetteKind;
    // The rules are checked before the click: the figure must be the right one exactly when a
    // Right verdict is wanted, so Kvadr given Oval's figure is only accepted while Oval's figure
    // is not Kvadr's; then the form's Otv label must show the same verdict text.
    auto place = [&](K model, K figure, zadanie::SilhouetteVerdict verdict) {
        if ((figure == rightFor(model)) != (verdict == zadanie::SilhouetteVerdict::Right))
            fail(QStringLiteral("zadanie: the picture needs another figure for model %1").arg(kind(model).suffix));
        click(&form, QStringLiteral("Mod%1").arg(kind(model).suffix));
        click(&form, QStringLiteral("Kn%1").arg(kind(figure).suffix));
        expectText(&form, QStringLiteral("Otv%1").arg(kind(model).suffix), QString::fromStdString(zadanie::verdictText(verdict)));
    };
    // Two models get their right figures and Kvadr gets Oval's, which must be wrong; Oval is then
    // only selected, with no figure placed.
    place(K::Krug, rightFor(K::Krug), zadanie::SilhouetteVerdict::Right);
    place(K::Treug1, rightFor(K::Treug1), zadanie::SilhouetteVerdict::Right);
    place(K::Kvadr, rightFor(K::Oval), zadanie::SilhouetteVerdict::Wrong);
    click(&form, QStringLiteral("Mod%1").arg(kind(K::Oval).suffix));
    out.save(scene(), "zadanie.png");

    // Rows in the order the photographs stand on the screen.
    std::vector<Kind> models = kinds();
    // Rows are numbered by the left-to-right position of the photographs, so "Модель 1" is the
    // leftmost one on the screen.
    std::sort(models.begin(), models.end(), [&](const Kind& a, const Kind& b) {
        return control(&form, QStringLiteral("Mod%1").arg(a.suffix))->x() <
               control(&form, QStringLiteral("Mod%1").arg(b.suffix))->x();
    });
    // Every row's images take the size of the leftmost photograph and of its figure button.
    const QSize photo = control(&form, QStringLiteral("Mod%1").arg(models.front().suffix))->size();
    const QSize button = control(&form, QStringLiteral("Kn%1").arg(models.front().suffix))->size();
    QString rows;
    int number = 0;
    for (const Kind& m : models) {
        // The figure column shows the button picture of the right figure, saved earlier under that
        // figure's own suffix, not the model's.
        const Kind& figure = kind(rightFor(m.kind));
        const QString file = QString::fromLatin1(m.suffix).toLower();
        const QString figureFile = QString::fromLatin1(figure.suffix).toLower();
        ++number;
        rows += QStringLiteral("<tr><td class=\"number\">%1</td><td>%2</td><td>%3</td><td class=\"figure\">%4 %5</td></tr>\n")
                    .arg(number)
                    .arg(img("zadanie-model-" + file + ".png", photo, QStringLiteral("Модель %1").arg(number)),
                         html(m.model), img("zadanie-figure-" + figureFile + ".png", button, QString()),
                         html(figure.figure));
    }
    // Escaped here because fill inserts values unchanged.
    values["ZADANIE_RIGHT"] = html(zadanie::verdictText(zadanie::SilhouetteVerdict::Right));
    values["ZADANIE_WRONG"] = html(zadanie::verdictText(zadanie::SilhouetteVerdict::Wrong));
    return QStringLiteral("<table class=\"answers zadanie\">\n<thead><tr><th>№</th><th>Модель</th><th>Что на фотографии</th>"
                          "<th>Верная фигура</th></tr></thead>\n<tbody>\n%1</tbody>\n</table>")
        .arg(rows);
}

} // namespace guide
