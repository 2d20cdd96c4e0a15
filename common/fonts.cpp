/*
 * Maps each face to an embedded Liberation family and font file, registers each file with Qt's
 * font database at most once per run, and builds fonts sized in pixels from points. font()
 * registers its own file before naming the family, so a screen that only calls it still gets the
 * embedded face; loadEmbeddedFonts() registers all six files up front.
 */
#include "common/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <cmath>

namespace forms {

namespace {

// A font file is registered the first time a screen asks for its face and weight: a program pays
// only for the files it draws with.
const char* fileOf(Face face, bool bold) {
    switch (face) {
    case Face::ArialNarrow: return bold ? "LiberationSansNarrow-Bold.ttf" : "LiberationSansNarrow-Regular.ttf";
    case Face::TimesNewRoman: return bold ? "LiberationSerif-Bold.ttf" : "LiberationSerif-Regular.ttf";
    case Face::MsSansSerif:
    case Face::Arial: break;  // they share their files
    }
    return bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf";
}

bool loadFile(Face face, bool bold) {
    // Keeps each file's outcome, failures included, so a file that failed to load is never tried
    // again.
    static QHash<QLatin1String, bool> loaded;
    const QLatin1String file(fileOf(face, bold));
    const auto known = loaded.constFind(file);
    if (known != loaded.cend()) return *known;
    const bool ok = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + file) >= 0;
    loaded.insert(file, ok);
    return ok;
}

} // namespace

bool loadEmbeddedFonts() {
    bool all = true;
    for (Face face : {Face::Arial, Face::ArialNarrow, Face::TimesNewRoman}) {
        // loadFile comes before the && so that every file is tried even after one has failed.
        for (bool bold : {false, true}) all = loadFile(face, bold) && all;
    }
    return all;
}

// Rounds to the nearest pixel, so 10 pt gives 13.33 px and becomes 13.
int pointsToPixels(double points) { return int(std::lround(points * 96.0 / 72.0)); }

QString familyFor(Face face) {
    switch (face) {
    case Face::ArialNarrow: return QStringLiteral("Liberation Sans Narrow");
    case Face::TimesNewRoman: return QStringLiteral("Liberation Serif");
    case Face::MsSansSerif:
    case Face::Arial: break;
    }
    return QStringLiteral("Liberation Sans");
}

QFont font(Face face, double points, bool bold) {
    // The result is not checked: a file that fails to load leaves Qt to match the family name as
    // best it can.
    loadFile(face, bold);
    QFont f(familyFor(face));
    f.setPixelSize(pointsToPixels(points));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

} // namespace forms
