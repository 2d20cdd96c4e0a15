#pragma once
// The four typefaces the screens name, drawn with the embedded metric-compatible Liberation
// fonts (which carry Cyrillic). Sizes are points at 96 logical dpi, so a label's text fits its
// rectangle whatever dpi the screen reports.
#include <QFont>

namespace forms {

enum class Face { MsSansSerif, Arial, ArialNarrow, TimesNewRoman };

// Registers all the embedded font files (font() registers a face on its first use); returns false
// if any could not be loaded.
bool loadEmbeddedFonts();

// 8.25 pt -> 11 px, 9.75 -> 13, 12 -> 16, 14.25 -> 19, 18 -> 24.
int pointsToPixels(double points);

QFont font(Face face, double points, bool bold = false);

// The family that stands in for a face ("Liberation Sans" for "Arial", ...).
QString familyFor(Face face);

} // namespace forms
