// The 22 pictures embedded in the program: format and size, all different, the wheel's sectors,
// and the seven pictures of an apron differing only at the trim, which carries the button's colour.
#include "common/units.h"
#include "otdelka/trim_exercise.h"
#include "picture_format.h"

#include <QImage>
#include <QSet>
#include <QTest>
#include <cmath>

namespace {

const QString kLetters = QStringLiteral("KOGZSF");

QImage load(const QString& file) {
    QImage image(QStringLiteral(":/assets/otdelka/") + file);
    return image.convertToFormat(QImage::Format_RGB32);
}

QString pictureFile(int apron, int trim) { // trim 0 plain, 1..6 the colour order
    return trim == 0 ? QStringLiteral("F%1.bmp").arg(apron)
                     : QStringLiteral("F%1%2.bmp").arg(kLetters[trim - 1]).arg(apron);
}

} // namespace

class OtdelkaAssetsTest : public QObject {
    Q_OBJECT

private slots:
    void everyPictureIsA24BitBmpOfItsSize();
    void wheelHasSixSectorsClockwiseFromRedFillingTheSquare();
    void apronPicturesDifferOnlyAtTheTrim_data();
    void apronPicturesDifferOnlyAtTheTrim();
    void apronFabrics();
};

void OtdelkaAssetsTest::everyPictureIsA24BitBmpOfItsSize() {
    const QSize sizes[] = {{144, 159}, {144, 167}, {145, 162}};
    QList<QPair<QString, QSize>> expected{{"Zadanie.bmp", {292, 294}}};
    for (int apron = 1; apron <= 3; ++apron)
        for (int t = 0; t <= 6; ++t) expected.append({pictureFile(apron, t), sizes[apron - 1]});

    QSet<QByteArray> distinct;
    for (const auto& [file, size] : expected) {
        const QByteArray data = picture_format::readAll(":/assets/otdelka/" + file);
        QVERIFY2(!data.isEmpty(), qPrintable(file));
        const auto header = picture_format::bmpHeader(data);
        QVERIFY2(header.valid, qPrintable(file));
        QCOMPARE(header.bitCount, 24);
        QCOMPARE(header.compression, 0);
        QCOMPARE(QSize(header.width, header.height), size);
        const QImage image = load(file);
        QCOMPARE(image.size(), size);
        distinct.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    QCOMPARE(distinct.size(), 22);
}

void OtdelkaAssetsTest::wheelHasSixSectorsClockwiseFromRedFillingTheSquare() {
    const QImage wheel = load("Zadanie.bmp");
    const QColor square(255, 216, 125);
    for (QPoint corner : {QPoint(2, 2), QPoint(289, 2), QPoint(2, 291), QPoint(289, 291)})
        QCOMPARE(wheel.pixelColor(corner), square);

    // Clockwise from the top, the middle of each sector, half-way out and near the rim.
    const QColor sectors[] = {{255, 0, 0}, {255, 128, 64}, {255, 255, 0}, {0, 128, 0}, {0, 128, 255}, {128, 0, 128}};
    const QPointF centre(146, 147);
    for (int i = 0; i < 6; ++i) {
        const double angle = i * 60 * M_PI / 180;
        for (double r : {70.0, 138.0}) {
            const QPoint at = (centre + r * QPointF(std::sin(angle), -std::cos(angle))).toPoint();
            QCOMPARE(wheel.pixelColor(at), sectors[i]);
        }
        // A dark outline between this sector and the next.
        const double border = (i * 60 + 30) * M_PI / 180;
        const QPoint on = (centre + 100 * QPointF(std::sin(border), -std::cos(border))).toPoint();
        int darkest = 255 * 3;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QColor c = wheel.pixelColor(on + QPoint(dx, dy));
                darkest = std::min(darkest, c.red() + c.green() + c.blue());
            }
        QVERIFY2(darkest < 200, qPrintable(QString::number(darkest)));
    }
    // The circle reaches the square's sides.
    QCOMPARE(wheel.pixelColor(3, 140), sectors[5]);
    QCOMPARE(wheel.pixelColor(3, 155), sectors[4]);
    QCOMPARE(wheel.pixelColor(288, 140), sectors[1]);
    QCOMPARE(wheel.pixelColor(288, 155), sectors[2]);
}

void OtdelkaAssetsTest::apronPicturesDifferOnlyAtTheTrim_data() {
    QTest::addColumn<int>("apron");
    QTest::newRow("apron 1, red fabric") << 1;
    QTest::newRow("apron 2, blue fabric with ornament") << 2;
    QTest::newRow("apron 3, dotted white fabric") << 3;
}

void OtdelkaAssetsTest::apronPicturesDifferOnlyAtTheTrim() {
    QFETCH(int, apron);
    const QImage plain = load(pictureFile(apron, 0));

    // The trim's pixels: those where the red picture differs from the plain one.
    const QImage red = load(pictureFile(apron, 1));
    QList<QPoint> trim;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != red.pixel(x, y)) trim.append({x, y});
    QVERIFY2(trim.size() > 150, qPrintable(QString::number(trim.size())));

    for (const QPoint& p : trim) QCOMPARE(plain.pixelColor(p), QColor(Qt::white));
    for (int t = 1; t <= 6; ++t) {
        const QImage coloured = load(pictureFile(apron, t));
        const QColor colour = forms::bgr(otdelka::displayColour(otdelka::kColourOrder[t - 1]));
        QImage expected = plain;
        for (const QPoint& p : trim) expected.setPixelColor(p, colour);
        QVERIFY2(coloured == expected, qPrintable(pictureFile(apron, t)));
    }

    // The trim runs along the top of the bib, the tops of the pockets and the hem.
    const int h = plain.height();
    auto rowsBetween = [&](double from, double to) {
        return std::count_if(trim.begin(), trim.end(), [&](QPoint p) { return p.y() >= from * h && p.y() < to * h; });
    };
    QVERIFY(rowsBetween(0.1, 0.3) > 20);  // bib
    QVERIFY(rowsBetween(0.5, 0.7) > 20);  // pockets
    QVERIFY(rowsBetween(0.8, 1.0) > 50);  // hem
    QCOMPARE(rowsBetween(0.0, 0.1), 0);   // not on the straps
}

void OtdelkaAssetsTest::apronFabrics() {
    auto share = [](const QImage& image, QColor colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
        return double(n) / (image.width() * image.height());
    };
    const QImage red = load("F1.bmp"), blue = load("F2.bmp"), dotted = load("F3.bmp");
    QVERIFY(share(red, QColor(255, 0, 0)) > 0.3);
    QVERIFY(share(blue, QColor(0, 102, 255)) > 0.3);
    // Apron 2's ornament band is black; apron 3 is white with blue dots and a grey waistband outline.
    QVERIFY(share(blue, Qt::black) > share(red, Qt::black) * 1.5);
    QVERIFY(share(dotted, QColor(0, 192, 192)) > 0.015);
    QVERIFY(share(dotted, QColor(128, 128, 128)) > 0.005);
    for (const QImage* image : {&red, &blue, &dotted}) QVERIFY(share(*image, Qt::black) > 0.02);
}

QTEST_MAIN(OtdelkaAssetsTest)
#include "otdelka_assets_test.moc"
