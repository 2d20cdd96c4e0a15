// Each model photograph against the six figures a pupil can place on it, measured where the pupil
// sees them: the figures are taken from the overlay controls of the real form, the garment from the
// outline the generator paints the photograph around, both laid over the picture's control at its
// on-screen size. The right figure must trace the garment, and clearly better than any other.
#include "common/application.h"
#include "fakes.h"
#include "tools/artwork/zadanie_models.h"
#include "zadanie/zadanie_form.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <memory>

using forms::Image;
using forms::Line;
using forms::Shape;
using zadanie::SilhouetteKind;

namespace {

struct ModelCase {
    const char* name;
    SilhouetteKind kind;
    artwork::photo::Model model;
};

const ModelCase kModels[] = {
    {"Kvadr", SilhouetteKind::Kvadr, artwork::photo::Model::Kvadr},
    {"Pryamoug", SilhouetteKind::Pryamoug, artwork::photo::Model::Pryamoug},
    {"Treug1", SilhouetteKind::Treug1, artwork::photo::Model::Treug1},
    {"Treug2", SilhouetteKind::Treug2, artwork::photo::Model::Treug2},
    {"Oval", SilhouetteKind::Oval, artwork::photo::Model::Oval},
    {"Krug", SilhouetteKind::Krug, artwork::photo::Model::Krug},
};

constexpr double kLeast = 0.7;    // overlap of the right figure with its garment
constexpr double kMargin = 0.15;  // by which it beats every other figure on that model

// Coverage of a region over the picture's control, one value in [0, 1] per screen pixel.
using Coverage = std::vector<double>;

Coverage rasterise(const QPainterPath& onForm, const QRect& control) {
    QImage mask(control.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-control.topLeft());
        p.fillPath(onForm, Qt::black);
    }
    Coverage out;
    out.reserve(std::size_t(control.width() * control.height()));
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) out.push_back(qAlpha(mask.pixel(x, y)) / 255.0);
    return out;
}

double area(const Coverage& a) {
    double sum = 0;
    for (double v : a) sum += v;
    return sum;
}

// Intersection over union of two soft masks.
double overlap(const Coverage& a, const Coverage& b) {
    double both = 0, either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        both += std::min(a[i], b[i]);
        either += std::max(a[i], b[i]);
    }
    return either > 0 ? both / either : 0.0;
}

} // namespace

class ModelSilhouetteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        forms::setUpApplication(*qApp);
        form_ = std::make_unique<zadanie::ZadanieForm>(fakes_.services());
    }
    void cleanupTestCase() { form_.reset(); }

    void figureRegionsAreTheFiguresOnTheScreen();
    void rightFigureTracesTheGarment_data();
    void rightFigureTracesTheGarment();

private:
    template <typename T> T* control(const QString& name) {
        T* c = form_->findChild<T*>(name);
        if (!c) qFatal("no control %s", qPrintable(name));
        return c;
    }
    QRect picture(SilhouetteKind slot) { return control<Image>(QStringLiteral("Mod") + nameOf(slot))->geometry(); }
    static QString nameOf(SilhouetteKind kind) {
        for (const ModelCase& m : kModels)
            if (m.kind == kind) return QLatin1String(m.name);
        return {};
    }

    // The region inside a figure of a kind as it is drawn over the model of a slot, in form pixels:
    // a shape's own rectangle, oval or circle, or the area inside a triangle's three lines.
    QPainterPath figureRegion(SilhouetteKind figure, SilhouetteKind slot) {
        const int f = zadanie::number(figure), s = zadanie::number(slot);
        QPainterPath region;
        if (zadanie::isTriangle(figure)) {
            QPolygonF corners;
            for (int line = 1; line <= 3; ++line) {
                const Line* l = control<Line>(QStringLiteral("Fig%1%2%3").arg(f).arg(line).arg(s));
                for (QPointF end : {QPointF(l->p1()), QPointF(l->p2())})
                    if (!corners.contains(end)) corners << end;
            }
            if (corners.size() != 3) qFatal("triangle %d over slot %d has %d corners", f, s, int(corners.size()));
            region.addPolygon(corners);
            region.closeSubpath();
            return region;
        }
        const Shape* shape = control<Shape>(QStringLiteral("Fig%1%2").arg(f).arg(s));
        const QRectF box(shape->figureRect());
        if (shape->kind() == Shape::Rectangle) region.addRect(box);
        else region.addEllipse(box);
        return region;
    }

    // The garment's outline, from the picture's own pixels to where the stretched picture shows it.
    QPainterPath garmentOnScreen(const ModelCase& m) {
        const QRect control = picture(m.kind);
        QTransform toScreen;
        toScreen.translate(control.left(), control.top());
        toScreen.scale(double(control.width()) / artwork::photo::kModelPictureWidth,
                       double(control.height()) / artwork::photo::kModelPictureHeight);
        return toScreen.map(artwork::photo::garmentOutline(m.model));
    }

    fakes::Services fakes_;
    std::unique_ptr<zadanie::ZadanieForm> form_;
};

void ModelSilhouetteTest::figureRegionsAreTheFiguresOnTheScreen() {
    // The regions measured below are the figures' areas in screen pixels: square 73 x 73, rectangle
    // 49 x 81, oval 41 x 73, circle 57 across, triangles 48 wide and 96 high.
    const double pi = 3.14159265358979;
    const std::pair<SilhouetteKind, double> expected[] = {
        {SilhouetteKind::Kvadr, 73.0 * 73.0},          {SilhouetteKind::Pryamoug, 49.0 * 81.0},
        {SilhouetteKind::Treug1, 48.0 * 96.0 / 2},     {SilhouetteKind::Treug2, 48.0 * 96.0 / 2},
        {SilhouetteKind::Oval, pi * 20.5 * 36.5},      {SilhouetteKind::Krug, pi * 28.5 * 28.5},
    };
    for (const ModelCase& m : kModels) {
        const QRect control = picture(m.kind);
        QCOMPARE(control.size(), QSize(121, 161));
        for (const auto& [figure, figureArea] : expected) {
            const double measured = area(rasterise(figureRegion(figure, m.kind), control));
            QVERIFY2(std::abs(measured - figureArea) < 0.02 * figureArea,
                     qPrintable(QStringLiteral("figure %1 over Mod%2: %3 pixels, expected %4")
                                    .arg(zadanie::number(figure))
                                    .arg(m.name)
                                    .arg(measured)
                                    .arg(figureArea)));
        }
    }
}

void ModelSilhouetteTest::rightFigureTracesTheGarment_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < 6; ++i) QTest::newRow(kModels[i].name) << i;
}

void ModelSilhouetteTest::rightFigureTracesTheGarment() {
    QFETCH(int, index);
    const ModelCase& m = kModels[index];
    const QRect control = picture(m.kind);
    const QPainterPath garment = garmentOnScreen(m);
    QVERIFY2(QRectF(control).contains(garment.boundingRect()), "the garment lies inside its picture");
    const Coverage silhouette = rasterise(garment, control);

    const double right = overlap(silhouette, rasterise(figureRegion(m.kind, m.kind), control));
    double bestWrong = 0;
    QString bestWrongName;
    for (const ModelCase& other : kModels) {
        if (other.kind == m.kind) continue;
        const double wrong = overlap(silhouette, rasterise(figureRegion(other.kind, m.kind), control));
        if (wrong > bestWrong) bestWrong = wrong, bestWrongName = QLatin1String(other.name);
    }
    qInfo("Mod%s: right figure %.3f, best wrong figure %s %.3f, margin %.3f", m.name, right,
          qPrintable(bestWrongName), bestWrong, right - bestWrong);
    QVERIFY2(right >= kLeast, qPrintable(QStringLiteral("the right figure overlaps only %1").arg(right)));
    QVERIFY2(right - bestWrong >= kMargin,
             qPrintable(QStringLiteral("%1 overlaps %2, the right figure %3").arg(bestWrongName).arg(bestWrong).arg(right)));
}

QTEST_MAIN(ModelSilhouetteTest)
#include "model_silhouette_test.moc"
