#pragma once
// The two conversions every screen goes through: twips to logical pixels (15 twips a pixel, so
// a 12000 x 9000 twip form is 800 x 600) and &H00BBGGRR& colour numbers to QColor.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

namespace forms {

inline constexpr int kTwipsPerPixel = 15;

// Nearest pixel; every twip figure of the screens is a whole number of pixels anyway.
constexpr int pixels(int twips) {
    return (twips >= 0 ? twips + kTwipsPerPixel / 2 : twips - kTwipsPerPixel / 2) / kTwipsPerPixel;
}
QPoint twipsPoint(int x, int y);
QSize twipsSize(int width, int height);
QRect twipsRect(int left, int top, int width, int height);

// A colour as the screens write it: &H00BBGGRR& (blue, green, red bytes from high to low).
QColor bgr(std::uint32_t value);
// RGB(r, g, b) composition, as the screens' load handlers write it.
constexpr std::uint32_t rgb(int r, int g, int b) {
    return std::uint32_t(r & 0xFF) | (std::uint32_t(g & 0xFF) << 8) | (std::uint32_t(b & 0xFF) << 16);
}

} // namespace forms
