/*
 * Builds the silhouette exercise's single screen and ties it to a SilhouetteExercise: clicks on
 * figure buttons and model pictures call PlaceFigure or SelectModel, and apply replays the list of
 * Change values each call returns onto the widgets. Each kind owns one Slot in slots_, reached
 * through slot() at index number(kind) - 1, which holds that model's picture, its verdict label
 * and its overlays. The constructor fills every slot's model and verdict, and createFigures fills
 * its overlays, before any click can reach apply. Overlays start hidden, and only a FigureShown
 * change reveals one. Positions and sizes are given in twips.
 */
#include "zadanie/zadanie_form.h"

#include "common/picture.h"
#include "common/units.h"
#include "zadanie/zadanie_pictures.h"

namespace zadanie {
namespace {

using forms::Face;
using forms::Label;

constexpr std::uint32_t kPeach = 0x0080C0FF;
constexpr std::uint32_t kBrown = 0x00004080;
constexpr std::uint32_t kBlack = 0x00000000;

// Gives the suffix used to build control names and picture file names; an enum value outside the
// switch gives an empty suffix.
const char* kindName(SilhouetteKind kind) {
    switch (kind) {
    case SilhouetteKind::Kvadr: return "Kvadr";
    case SilhouetteKind::Pryamoug: return "Pryamoug";
    case SilhouetteKind::Treug1: return "Treug1";
    case SilhouetteKind::Treug2: return "Treug2";
    case SilhouetteKind::Oval: return "Oval";
    case SilhouetteKind::Krug: return "Krug";
    }
    return "";
}

// Example: named("Kn", SilhouetteKind::Oval) gives "KnOval", which is the button's object name
// and, with ".bmp" added, its picture file.
QString named(const char* prefix, SilhouetteKind kind) {
    return QLatin1String(prefix) + QLatin1String(kindName(kind));
}

// What assistive tools call the controls a pupil acts on.
QString figureAccessibleName(SilhouetteKind kind) {
    switch (kind) {
    case SilhouetteKind::Kvadr: return QStringLiteral("Квадрат");
    case SilhouetteKind::Pryamoug: return QStringLiteral("Прямоугольник");
    case SilhouetteKind::Treug1: return QStringLiteral("Треугольник вершиной вверх");
    case SilhouetteKind::Treug2: return QStringLiteral("Треугольник вершиной вниз");
    case SilhouetteKind::Oval: return QStringLiteral("Овал");
    case SilhouetteKind::Krug: return QStringLiteral("Круг");
    }
    return {};
}

// Gives the accessible names of the model pictures; a kind outside the switch gets an empty name.
QString modelAccessibleName(SilhouetteKind kind) {
    switch (kind) {
    case SilhouetteKind::Kvadr: return QStringLiteral("Модель в синем пальто");
    case SilhouetteKind::Pryamoug: return QStringLiteral("Модель в платье-рубашке");
    case SilhouetteKind::Treug1: return QStringLiteral("Модель в расклешённом пальто");
    case SilhouetteKind::Treug2: return QStringLiteral("Модель в бархатном платье");
    case SilhouetteKind::Oval: return QStringLiteral("Модель в зелёной куртке");
    case SilhouetteKind::Krug: return QStringLiteral("Модель в карнавальном костюме");
    }
    return {};
}

// A figure button's picture, with the drawing it is drawn from where the scene is enlarged.
QPixmap figurePicture(const QString& file) {
    // Looks the file name up among the figure drawings; on a match the drawing is moved into the
    // picture, otherwise only the stored file is loaded.
    for (auto& [name, drawing] : figureDrawings()) {
        if (name == file) return forms::picture(QStringLiteral("zadanie"), file, std::move(drawing));
    }
    return forms::picture(QStringLiteral("zadanie"), file);
}
// A model's photograph, only ever shown in its picture.
QPixmap photograph(const QString& file, int widthTwips, int heightTwips) {
    // Passes the same 1815 by 2415 twips size that the Image holding this photograph is created
    // with.
    return forms::picture(QStringLiteral("zadanie"), file, forms::twipsSize(widthTwips, heightTwips));
}

// Shape index of a one-shape kind within a slot's shapes.
int shapeIndex(SilhouetteKind kind) {
    switch (kind) {
    case SilhouetteKind::Kvadr: return 0;
    case SilhouetteKind::Pryamoug: return 1;
    case SilhouetteKind::Oval: return 2;
    case SilhouetteKind::Krug: return 3;
    default: return -1;
    }
}

} // namespace

// The form is 12000 by 9000 twips and opens maximised; the window colour is set before any control
// is created.
ZadanieForm::ZadanieForm(forms::Services services)
    : Form(QStringLiteral("Zadanie"), QStringLiteral("Zadanie"), 12000, 9000, forms::Placement::Maximised),
      services_(services) {
    setBackColor(kPeach);

    new Label(this, "NadpZadanie", 240, 360, 11775, 975,
              QStringLiteral("Выберите модель и подберите к ней силуэт в виде геометрической фигуры "),
              forms::font(Face::MsSansSerif, 18), kPeach, kBrown, Label::Align::Centre);
    new Label(this, "NadpGeomFig", 4200, 1920, 3615, 375, QStringLiteral("Геометрические фигуры:"),
              forms::font(Face::MsSansSerif, 12), kPeach, kBrown, Label::Align::Centre);

    // The figure buttons stand in the order of the kinds, 1320 twips apart.
    std::array<forms::CommandButton*, 6> buttons{};
    for (SilhouetteKind kind : kSlotOrder) {
        // The horizontal place follows number(kind), not the loop order. Number 1 sits at 2040 and
        // number 6 at 2040 + 5 × 1320 = 8640.
        auto* button = new forms::CommandButton(this, named("Kn", kind), 2040 + 1320 * (number(kind) - 1), 2400,
                                                1215, 1095);
        button->setGraphical(std::nullopt, figurePicture(named("Kn", kind) + QStringLiteral(".bmp")));
        button->setAccessibleName(figureAccessibleName(kind));
        // kind is captured by value, so each button reports its own kind, and the changes the
        // exercise returns are applied at once.
        connect(button, &QPushButton::clicked, this, [this, kind] { apply(exercise_.PlaceFigure(kind)); });
        // Buttons are stored by number, so the tab order below runs in number order whatever order
        // kSlotOrder lists them in.
        buttons[std::size_t(number(kind) - 1)] = button;
    }

    new Label(this, "NadpMod", 4200, 4560, 3615, 375, QStringLiteral("Модели:"), forms::font(Face::MsSansSerif, 12),
              kPeach, kBrown, Label::Align::Centre);

    // The model pictures stand 1920 twips apart in their own order, each with its verdict below.
    const std::array<SilhouetteKind, 6> modelsLeftToRight = {SilhouetteKind::Treug1, SilhouetteKind::Kvadr,
                                                             SilhouetteKind::Krug,   SilhouetteKind::Treug2,
                                                             SilhouetteKind::Oval,   SilhouetteKind::Pryamoug};
    for (std::size_t i = 0; i < modelsLeftToRight.size(); ++i) {
        const SilhouetteKind kind = modelsLeftToRight[i];
        // Example: the sixth picture (Pryamoug) has left 240 + 1920 × 5 = 9840 and, at 1815 wide,
        // ends at 11655, inside the 12000-wide form.
        const int left = 240 + 1920 * int(i);
        // Only the Pryamoug photograph is a JPEG file; all the others are bitmaps.
        const QString file = named("Mod", kind) + (kind == SilhouetteKind::Pryamoug ? ".jpg" : ".bmp");
        Slot& s = slot(kind);
        s.model = new forms::Image(this, named("Mod", kind), left, 5040, 1815, 2415, photograph(file, 1815, 2415));
        s.model->setAccessibleName(modelAccessibleName(kind));
        connect(s.model, &forms::Image::clicked, this, [this, kind] { apply(exercise_.SelectModel(kind)); });
        // The verdict starts empty at top 7560, just under the picture's bottom edge at 5040 +
        // 2415 = 7455; its text and colour come later from apply.
        s.verdict = new Label(this, named("Otv", kind), left, 7560, 1815, 255, QString(),
                              forms::font(Face::MsSansSerif, 8.25), kPeach, kBlack, Label::Align::Centre);
    }

    // The overlays lie in front of the pictures: square, rectangle, oval, circle box, triangle left.
    createFigures(SilhouetteKind::Treug1, 600, 5760, 840, 5640, 960, 5760, 720, 5760, 840);
    createFigures(SilhouetteKind::Kvadr, 2520, 5880, 2640, 5760, 2760, 5880, 2520, 6000, 2640);
    createFigures(SilhouetteKind::Krug, 4440, 5520, 4680, 5640, 4680, 5640, 4440, 5640, 4560);
    createFigures(SilhouetteKind::Treug2, 6360, 5520, 6480, 5520, 6600, 5520, 6360, 5520, 6480);
    createFigures(SilhouetteKind::Oval, 8280, 5520, 8400, 5400, 8520, 5400, 8280, 5400, 8400);
    createFigures(SilhouetteKind::Pryamoug, 10200, 5520, 10320, 5520, 10440, 5520, 10200, 5640, 10320);

    auto* vixod = new forms::CommandButton(this, "Vixod", 10680, 8520, 1215, 375, QStringLiteral("Закончить"),
                                           forms::font(Face::MsSansSerif, 8.25, true));
    // Both this button and a close request end the program through services_.end.
    connect(vixod, &QPushButton::clicked, this, [this] { services_.end.end(); });

    // Tab order: Vixod, then the figure buttons; the focus starts on Vixod.
    QWidget* previous = vixod;
    for (auto* button : buttons) {
        setTabOrder(previous, button);
        previous = button;
    }
    vixod->setFocus();

    // Nothing outside the program was changed, so a close request simply ends it.
    setCloseRequestHandler([this] { services_.end.end(); });
}

// Called once per slot from the constructor. It fills only that slot's shapes and triangles and
// leaves model and verdict untouched.
void ZadanieForm::createFigures(SilhouetteKind kind, int squareLeft, int squareTop, int rectLeft, int rectTop,
                                int ovalLeft, int ovalTop, int circleLeft, int circleTop, int triangleLeft) {
    Slot& s = slot(kind);
    const QString slotNumber = QString::number(number(kind));
    // The squares' outline is set to black; the others use the window-text colour, black as well.
    auto shape = [&](int figure, int left, int top, int width, int height, forms::Shape::Kind shapeKind) {
        // Names follow "Fig<figure><slot>", with figures 1, 2, 5 and 6 for square, rectangle, oval
        // and circle, so the circle of slot 3 is Fig63. Every overlay has width 2.
        auto* sh = new forms::Shape(this, QStringLiteral("Fig%1%2").arg(figure).arg(slotNumber), left, top, width,
                                    height, shapeKind, 2, kBlack);
        sh->hide();
        return sh;
    };
    // The order of indices 0 to 3 must match shapeIndex: square, rectangle, oval, circle.
    s.shapes[0] = shape(1, squareLeft, squareTop, 1095, 1095, forms::Shape::Rectangle);
    s.shapes[1] = shape(2, rectLeft, rectTop, 735, 1215, forms::Shape::Rectangle);
    s.shapes[2] = shape(5, ovalLeft, ovalTop, 615, 1095, forms::Shape::Oval);
    s.shapes[3] = shape(6, circleLeft, circleTop, 975, 855, forms::Shape::Circle);

    // Each triangle is 720 wide from L and runs from y 5520 to y 6960, with its point at L + 360.
    // Only the left edge differs between slots.
    const int L = triangleLeft;
    auto line = [&](int figure, int lineNumber, int x1, int y1, int x2, int y2) {
        // Line names put the line number between figure and slot, so the apex-up base of slot 2 is
        // Fig312.
        auto* ln = new forms::Line(this, QStringLiteral("Fig%1%2%3").arg(figure).arg(lineNumber).arg(slotNumber), x1,
                                   y1, x2, y2, 2, kBlack);
        ln->hide();
        return ln;
    };
    // Apex up: base, left side, right side.
    s.triangles[0] = {line(3, 1, L, 6960, L + 720, 6960), line(3, 2, L + 360, 5520, L, 6960),
                      line(3, 3, L + 360, 5520, L + 720, 6960)};
    // Apex down: top, left side, right side.
    s.triangles[1] = {line(4, 1, L, 5520, L + 720, 5520), line(4, 2, L, 5520, L + 360, 6960),
                      line(4, 3, L + 720, 5520, L + 360, 6960)};
}

// Treug1 shows all three lines of the apex-up triangle and Treug2 those of the apex-down one;
// every other kind shows its single shape through shapeIndex. Nothing here hides an overlay again,
// so shown figures add up.
void ZadanieForm::showFigure(Slot& s, SilhouetteKind figure) {
    if (isTriangle(figure)) {
        for (forms::Line* line : s.triangles[figure == SilhouetteKind::Treug1 ? 0 : 1]) line->show();
    } else {
        s.shapes[std::size_t(shapeIndex(figure))]->show();
    }
}

// Changes are applied in the order given, and a Change alternative not handled below is ignored. A
// frame that is on sets border style 1; off sets 0.
void ZadanieForm::apply(const std::vector<Change>& changes) {
    for (const Change& change : changes) {
        if (const auto* frame = std::get_if<FrameSet>(&change)) {
            slot(frame->slot).model->setBorderStyle(frame->on ? 1 : 0);
        } else if (const auto* figure = std::get_if<FigureShown>(&change)) {
            showFigure(slot(figure->slot), figure->figure);
        } else if (const auto* colour = std::get_if<VerdictColourSet>(&change)) {
            slot(colour->slot).verdict->setForeColor(colour->colour);
        } else if (const auto* text = std::get_if<VerdictTextSet>(&change)) {
            slot(text->slot).verdict->setText(QString::fromStdString(text->text));
        }
    }
}

} // namespace zadanie
