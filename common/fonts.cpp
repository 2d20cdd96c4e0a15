#include "common/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

namespace forms {

namespace {

// A face is registered the first time a screen asks for it, regular and bold together: a
// program pays only for the faces it draws with.
bool loadFace(Face face) {
    static bool loaded[4] = {};
    static bool ok[4] = {};
    const int index = int(face);
    if (loaded[index]) return ok[index];
    loaded[index] = true;
    const char* files[2] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"};
    if (face == Face::ArialNarrow) {
        files[0] = "LiberationSansNarrow-Regular.ttf";
        files[1] = "LiberationSansNarrow-Bold.ttf";
    } else if (face == Face::TimesNewRoman) {
        files[0] = "LiberationSerif-Regular.ttf";
        files[1] = "LiberationSerif-Bold.ttf";
    }
    ok[index] = true;
    for (const char* file : files) {
        if (QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + QLatin1String(file)) < 0) ok[index] = false;
    }
    // "MS Sans Serif" and "Arial" share their files.
    if (face == Face::MsSansSerif || face == Face::Arial) {
        loaded[int(Face::MsSansSerif)] = loaded[int(Face::Arial)] = true;
        ok[int(Face::MsSansSerif)] = ok[int(Face::Arial)] = ok[index];
    }
    return ok[index];
}

} // namespace

bool loadEmbeddedFonts() {
    bool all = true;
    for (Face face : {Face::MsSansSerif, Face::ArialNarrow, Face::TimesNewRoman}) all = loadFace(face) && all;
    return all;
}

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
    loadFace(face);
    QFont f(familyFor(face));
    f.setPixelSize(pointsToPixels(points));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

} // namespace forms
