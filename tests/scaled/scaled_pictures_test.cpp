// The exercises' line art on a 3840 x 2160 screen, where the scene is shown 3.6 times larger: a
// figure's edge is as sharp as a line drawn there (at most about two device pixels from one colour
// to the next), and a slanting line runs straight instead of in steps a scene pixel high.
#include "common/application.h"
#include "common/stage.h"
#include "fakes.h"
#include "komplekt/komplekt_form.h"
#include "komplekt/komplekt_pictures.h"
#include "otdelka/otdelka_form.h"
#include "otdelka/otdelka_pictures.h"
#include "zadanie/zadanie_form.h"
#include "zadanie/zadanie_pictures.h"

#include <QApplication>
#include <QTest>
#include <cmath>
#include <memory>

namespace {

constexpr QSize kScreen(3840, 2160);
constexpr qreal kScale = 3.6;

// How far a colour lies from another, 0 to 1 (the largest of the channels).
double apart(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) /
           255.0;
}

// The pixels along a scan from a point in one colour to a point in another that are neither: the
// width of the transition between them, in device pixels.
int transitionWidth(const QImage& image, QPoint from, QPoint to) {
    const QRgb start = image.pixel(from);
    const QRgb end = image.pixel(to);
    const double step = apart(start, end);
    const int length = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    int between = 0;
    for (int i = 0; i <= length; ++i) {
        const QPoint p(from.x() + (to.x() - from.x()) * i / length, from.y() + (to.y() - from.y()) * i / length);
        const QRgb c = image.pixel(p);
        if (apart(c, start) > 0.1 * step && apart(c, end) > 0.1 * step) ++between;
    }
    return between;
}

// A dark slanting line on white, followed row by row: the darkness-weighted centre of the line in
// each row, and how far the farthest row lies from the straight line fitted through them all.
double largestStep(const QImage& image, int firstRow, int lastRow, int left, int right) {
    std::vector<double> rows, centres;
    for (int y = firstRow; y <= lastRow; ++y) {
        double weight = 0, sum = 0;
        for (int x = left; x <= right; ++x) {
            const double dark = 1.0 - qGray(image.pixel(x, y)) / 255.0;
            weight += dark;
            sum += dark * x;
        }
        if (weight <= 0) return 1e9;
        rows.push_back(y);
        centres.push_back(sum / weight);
    }
    const double n = double(rows.size());
    double sy = 0, sx = 0, syy = 0, sxy = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        sy += rows[i];
        sx += centres[i];
        syy += rows[i] * rows[i];
        sxy += rows[i] * centres[i];
    }
    const double slope = (n * sxy - sy * sx) / (n * syy - sy * sy);
    const double offset = (sx - slope * sy) / n;
    double largest = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) largest = std::max(largest, std::abs(centres[i] - (slope * rows[i] + offset)));
    return largest;
}

// A point of a picture (in its own pixels) in the grab of the control that shows it stretched into
// `shown` (logical pixels of the control).
QPoint onDevice(QPointF picturePoint, QSize pictureSize, QRectF shown) {
    const QPointF logical(shown.left() + picturePoint.x() * shown.width() / pictureSize.width(),
                          shown.top() + picturePoint.y() * shown.height() / pictureSize.height());
    return (logical * kScale).toPoint();
}

} // namespace

class ScaledPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        forms::setUpApplication(*qApp);
        forms::fitSceneToScreen(kScreen);
    }

    void figureButtonEdgesAreSharp_data();
    void figureButtonEdgesAreSharp();
    void slantingFigureLineRunsStraight();
    void apronOutlinesAreSharp_data();
    void apronOutlinesAreSharp();
    void enlargedDrawingsLookLikeTheStoredPictures();

private:
    fakes::Services fakes_;
};

// Each scan runs from the white of the button picture into the middle of a figure's 1-pixel line,
// in the picture's own pixels (85 x 84, centred on the 81 x 73 button: its pixel (x, y) lies at
// button point (x - 2, y - 5)).
void ScaledPicturesTest::figureButtonEdgesAreSharp_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::newRow("square, left side") << "KnKvadr" << QPointF(9.5, 42.5) << QPointF(15.5, 42.5);
    QTest::newRow("square, top side") << "KnKvadr" << QPointF(42.5, 10.5) << QPointF(42.5, 15.5);
    QTest::newRow("rectangle, right side") << "KnPryamoug" << QPointF(58.5, 42.5) << QPointF(60.5, 42.5);
    QTest::newRow("triangle, base") << "KnTreug1" << QPointF(42.5, 74.5) << QPointF(42.5, 71.5);
    QTest::newRow("circle, leftmost") << "KnKrug" << QPointF(9.5, 42.5) << QPointF(12.5, 42.5);
}

void ScaledPicturesTest::figureButtonEdgesAreSharp() {
    QFETCH(QString, button);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    zadanie::ZadanieForm form(fakes_.services());
    form.showForm();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget* control = form.findChild<QWidget*>(button);
    QVERIFY(control);
    const QImage shot = control->grab().toImage();
    QCOMPARE(shot.size(), (QSizeF(control->size()) * kScale).toSize());
    const QRectF picture(QPointF(-2, -5), QSizeF(85, 84));
    const int width = transitionWidth(shot, onDevice(from, QSize(85, 84), picture), onDevice(to, QSize(85, 84), picture));
    QVERIFY2(width <= 2, qPrintable(QStringLiteral("%1 device pixels from white to the line").arg(width)));
}

void ScaledPicturesTest::slantingFigureLineRunsStraight() {
    // The left side of the apex-up triangle, from its apex (42, 11) to the left end of its base
    // (18, 71): followed over its middle half.
    zadanie::ZadanieForm form(fakes_.services());
    form.showForm();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage shot = form.findChild<QWidget*>("KnTreug1")->grab().toImage();
    const QRectF picture(QPointF(-2, -5), QSizeF(85, 84));
    const QPoint upper = onDevice(QPointF(36.5, 26.5), QSize(85, 84), picture);
    const QPoint lower = onDevice(QPointF(24.5, 56.5), QSize(85, 84), picture);
    const double step = largestStep(shot, upper.y(), lower.y(), lower.x() - 12, upper.x() + 12);
    QVERIFY2(step <= 1.0, qPrintable(QStringLiteral("a row of the line lies %1 device pixels off its course").arg(step)));
}

// The aprons' outlines: from the white around a picture into its black outline.
void ScaledPicturesTest::apronOutlinesAreSharp_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    // Trim apron 1: the left end of the waistband, a 1-pixel outline at x = 14 (rows 63 to 73).
    QTest::newRow("otdelka apron 1, waistband end") << "otdelka" << "F1" << QSize(144, 159) << QPointF(6.5, 68.5)
                                                    << QPointF(14.5, 68.5);
    // Apron part 3: the left end of the waistband, a 4-pixel outline centred on x = 74.
    QTest::newRow("komplekt apron part 3, waistband end") << "komplekt" << "Fartuk3" << QSize(288, 198)
                                                          << QPointF(64, 15) << QPointF(74, 15);
}

void ScaledPicturesTest::apronOutlinesAreSharp() {
    QFETCH(QString, program);
    QFETCH(QString, image);
    QFETCH(QSize, pictureSize);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    std::unique_ptr<forms::Form> form;
    if (program == "otdelka") form = std::make_unique<otdelka::OtdelkaForm>(fakes_.services());
    else form = std::make_unique<komplekt::KomplektForm>(fakes_.services());
    form->showForm();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QWidget* control = form->findChild<QWidget*>(image);
    QVERIFY(control);
    const QImage shot = control->grab().toImage();
    const QRectF shown(QPointF(0, 0), QSizeF(control->size()));
    const int width = transitionWidth(shot, onDevice(from, pictureSize, shown), onDevice(to, pictureSize, shown));
    QVERIFY2(width <= 2, qPrintable(QStringLiteral("%1 device pixels from white to the outline").arg(width)));
}

// Every drawn picture, drawn four times larger and brought back to its own size by averaging,
// looks like the stored picture: the same outlines, bands, dots and colours in the same places. The
// stored pictures' slanting and curved lines are set pixel by pixel and the enlarged ones drawn
// smooth, which puts the figure buttons and the trim aprons a few levels apart on average; a part
// left out, a band of another colour or a figure out of place puts a picture much further.
void ScaledPicturesTest::enlargedDrawingsLookLikeTheStoredPictures() {
    std::vector<std::pair<QString, forms::Drawing>> all = zadanie::figureDrawings();
    for (auto&& list : {komplekt::drawings(), otdelka::drawings()}) all.insert(all.end(), list.begin(), list.end());
    QCOMPARE(all.size(), std::size_t(6 + 15 + 22));
    QStringList apartFromStored;
    for (const auto& [file, drawing] : all) {
        const QImage stored = drawing.image();
        QImage large(drawing.size * 4, QImage::Format_RGB32);
        large.fill(drawing.background);
        {
            QPainter painter(&large);
            painter.scale(4, 4);
            drawing.paint(painter, true);
        }
        const QImage back = large.scaled(drawing.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        qint64 difference = 0;
        for (int y = 0; y < stored.height(); ++y) {
            for (int x = 0; x < stored.width(); ++x) {
                const QRgb a = stored.pixel(x, y), b = back.pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        }
        const double perChannel = double(difference) / (3.0 * stored.width() * stored.height());
        if (perChannel >= 8.0) apartFromStored << QStringLiteral("%1: %2 levels").arg(file).arg(perChannel, 0, 'f', 1);
    }
    QVERIFY2(apartFromStored.isEmpty(), qPrintable(apartFromStored.join(", ")));
}

QTEST_MAIN(ScaledPicturesTest)
#include "scaled_pictures_test.moc"
