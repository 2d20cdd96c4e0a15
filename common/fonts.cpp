#include "common/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

namespace forms {

bool loadEmbeddedFonts() {
    static const bool loaded = [] {
        bool all = true;
        for (const char* file : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                 "LiberationSansNarrow-Regular.ttf", "LiberationSansNarrow-Bold.ttf",
                                 "LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf"}) {
            if (QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + QLatin1String(file)) < 0)
                all = false;
        }
        return all;
    }();
    return loaded;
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
    loadEmbeddedFonts();
    QFont f(familyFor(face));
    f.setPixelSize(pointsToPixels(points));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

} // namespace forms
