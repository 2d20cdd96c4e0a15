/*
 * Turns twip figures into pixel points, sizes and rectangles, rounding each coordinate on its own,
 * and colour numbers into QColor.
 */
#include "common/units.h"

namespace forms {

QPoint twipsPoint(int x, int y) { return {pixels(x), pixels(y)}; }

QSize twipsSize(int width, int height) { return {pixels(width), pixels(height)}; }

QRect twipsRect(int left, int top, int width, int height) {
    return {twipsPoint(left, top), twipsSize(width, height)};
}

QColor bgr(std::uint32_t value) {
    // Red is the low byte, so 0x0000FF gives pure red.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace forms
