// The pictures the exercise embeds: their format and sizes, that each is its own picture, and that
// the navy of the ring dots is found exactly where the ring-dot fabric is.
#include "picture_format.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

namespace {

struct Asset {
    const char* file;
    int width;
    int height;
    bool navy; // ring dots in navy, or drawn in navy throughout
};

const Asset kAssets[] = {
    {"Fartuk1", 290, 204, true},  {"Fartuk2", 288, 201, false}, {"Fartuk3", 288, 198, false},
    {"Grudka1", 217, 249, false}, {"Grudka2", 232, 248, true},  {"Grudka3", 180, 253, false},
    {"Grudka4", 229, 249, false}, {"Grudka5", 219, 251, false}, {"Grudka6", 221, 251, false},
    {"Karman1", 170, 173, false}, {"Karman2", 172, 181, false}, {"Karman3", 166, 176, true},
    {"Karman4", 171, 173, false}, {"Karman5", 166, 169, true},  {"Karman6", 184, 181, false},
};

QString path(const Asset& a) { return QStringLiteral(":/assets/komplekt/%1.bmp").arg(QLatin1String(a.file)); }

QImage load(const Asset& a) {
    QImage image(path(a));
    return image.convertToFormat(QImage::Format_RGB32);
}

int navyPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 80 && c.blue() - c.red() > 60 && c.blue() - c.green() > 60) ++count;
        }
    return count;
}

class Assets : public ::testing::TestWithParam<Asset> {};

TEST_P(Assets, IsAnUncompressed24BitBmpOfItsSizeInBlackAndNavyOnWhite) {
    const Asset& a = GetParam();
    const QByteArray data = picture_format::readAll(path(a));
    ASSERT_FALSE(data.isEmpty()) << a.file;
    const auto header = picture_format::bmpHeader(data);
    ASSERT_TRUE(header.valid);
    EXPECT_EQ(header.bitCount, 24);
    EXPECT_EQ(header.compression, 0);
    EXPECT_EQ(header.width, a.width);
    EXPECT_EQ(header.height, a.height);

    const QImage image = load(a);
    ASSERT_EQ(image.size(), QSize(a.width, a.height));
    // White background at the corners; navy only where the fabric or the drawing is navy.
    EXPECT_EQ(image.pixelColor(0, image.height() - 1), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::white));
    if (a.navy) EXPECT_GT(navyPixels(image), 200);
    else EXPECT_EQ(navyPixels(image), 0);
}

INSTANTIATE_TEST_SUITE_P(Komplekt, Assets, ::testing::ValuesIn(kAssets),
                         [](const auto& info) { return std::string(info.param.file); });

TEST(KomplektAssets, EveryPictureIsDistinct) {
    for (std::size_t i = 0; i < std::size(kAssets); ++i)
        for (std::size_t j = i + 1; j < std::size(kAssets); ++j)
            EXPECT_NE(load(kAssets[i]), load(kAssets[j])) << kAssets[i].file << " and " << kAssets[j].file;
}

} // namespace
