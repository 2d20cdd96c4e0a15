// What each program must show on the screen, and the probes held against pictures of it: at the
// scaled places of its controls, and along the screen's edges.
#include "desktop_check_p.h"

#include <cstdlib>

namespace desktop_check {

namespace {

// Formats a colour as rgb(r,g,b) for failure messages; any alpha is left out.
QString name(const QColor& c) { return QString("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()); }

// Each of red, green and blue must lie within the tolerance, and alpha is ignored;
// rgb(250,200,100) is near rgb(240,205,110) at tolerance 12, since the widest gap is 10.
bool near(QRgb pixel, const QColor& colour, int tolerance) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// Every pixel along the screen's four edges shows the program's background: the scene or its
// margins reach every edge, and nothing else (desktop, panel, black) is seen there.
QStringList edgeProblems(const QImage& image, const Placement& place, const Program& program) {
    QStringList problems;
    const int w = image.width(), h = image.height();
    std::vector<QPoint> points;
    // There are forty-one steps along each side: i*w/40 runs from 0 to w, so the last one is
    // clamped to w-1. On an 800-wide screen x takes 0, 20, …, 780, 799. Each step adds one point
    // to each of the four edges, so the corners are tested more than once.
    for (int i = 0; i <= 40; ++i) {
        const int x = std::min(w - 1, i * w / 40), y = std::min(h - 1, i * h / 40);
        points.insert(points.end(), {QPoint(x, 0), QPoint(x, h - 1), QPoint(0, y), QPoint(w - 1, y)});
    }
    for (const QPoint& p : points) {
        // An edge point is skipped only if it falls inside the scene and its scene position lies
        // in the program's edgeExcluded rectangle. This lets a program draw its own content up to
        // the edge, such as otdelka's colour wheel in scene 0,0 300x300.
        if (place.inScene(p) && program.edgeExcluded.contains(place.toScene(p))) continue;
        // A fixed tolerance of 12 per channel is used here, whatever the tolerance of the
        // program's own probes.
        if (!near(image.pixel(p), program.back, 12))
            problems << QString("edge pixel %1,%2 is %3, not the background %4")
                            .arg(p.x()).arg(p.y()).arg(name(QColor(image.pixel(p))), name(program.back));
    }
    return problems;
}

} // namespace

// Each known name gets its expected scene, and every place in it is in scene coordinates, mapped
// to the screen later through Placement. An empty third field means no edge area is excluded, so
// every edge pixel must show the background.
Program programFor(const QString& name) {
    if (name == "zadanie") {
        return {name, kPeach, {},
                {pixel(176, 196, kWhite, "picture of the square button KnKvadr"),
                 pixel(616, 196, kWhite, "picture of the circle button KnKrug"),
                 pixel(716, 572, kButtonFace, "face of the exit button Vixod"),
                 lacks(QRect(144, 504, 121, 17), kGreen, "no verdict under ModKvadr yet")},
                {400, 270},
                {{"model ModKvadr, then the square button KnKvadr",
                  {{204, 416}, {176, 196}},
                  {has(QRect(144, 504, 121, 17), kGreen, "the green verdict \"Правильно\" under ModKvadr")}}},
                QPoint(752, 580)};
    }
    if (name == "komplekt") {
        return {name, kKomplektBack, {},
                {pixel(22, 430, kWhite, "apron part Fartuk1"),
                 pixel(566, 430, kWhite, "apron part Fartuk3"),
                 pixel(764, 12, kButtonFace, "face of the exit button Vixod"),
                 lacks(QRect(120, 560, 13, 13), kRed, "no mark under Fartuk1 yet")},
                {400, 320},
                {{"apron part Fartuk1",
                  {{124, 489}},
                  {has(QRect(120, 560, 13, 13), kRed, "the red mark TF1 under Fartuk1"),
                   drawn(QRect(80, 112, 70, 80), kKomplektBack, "the bib Grudka1 shown")}}},
                QPoint(772, 20)};
    }
    if (name == "otdelka") {
        return {name, kPeach, QRect(0, 0, 300, 300),
                {pixel(146, 80, kRed, "red sector of the colour wheel"),
                 pixel(230, 170, kYellow, "yellow sector of the colour wheel"),
                 pixel(400, 440, kFabricBlue, "blue apron F2"),
                 pixel(772, 12, kButtonFace, "face of the exit button Vixod"),
                 pixel(656, 96, kPeach, "no colour button above apron 3 yet")},
                {500, 200},
                {{"apron F3", {{663, 420}}, {pixel(656, 96, kRed, "the red button KK3 above apron 3")}},
                 {"the red button KK3",
                  {{656, 96}},
                  {drawn(QRect(552, 568, 222, 25), kPeach, "a verdict in Soob3 under apron 3")}}},
                QPoint(780, 20)};
    }
    // kontrol is the only program built with std::nullopt in the last field, where the others give
    // a point beside their exit button.
    if (name == "kontrol") {
        return {name, kPaleBlue, {},
                {pixel(126, 446, kButtonFace, "face of Test1"),
                 pixel(772, 12, kButtonFace, "face of the exit button Vixod"),
                 pixel(278, 558, kPaleBlue, "no results button Rez1 on the menu")},
                {400, 330},
                {{"Test1", {{216, 456}}, {pixel(278, 558, kButtonFace, "Uroven1 with its results button Rez1")}}},
                std::nullopt};
    }
    // Any other name gets a value-initialised Program, with an empty name and no probes.
    return {};
}

// Checks the probes against a screenshot; returns the failures (empty when all held).
QStringList unmet(const QImage& image, const Placement& place, const std::vector<Probe>& probes) {
    QStringList problems;
    for (const Probe& probe : probes) {
        if (probe.kind == Probe::Pixel) {
            // A pixel probe tests one screen point. A point outside the image reads as 0, which
            // passes only against near-black colours.
            const QPoint p = place.at(probe.scene.x(), probe.scene.y());
            const QRgb seen = image.valid(p) ? image.pixel(p) : 0;
            if (!near(seen, probe.colour, probe.tolerance))
                problems << QString("%1: %2 expected at scene %3,%4 = screen %5,%6, seen %7")
                                .arg(probe.what, name(probe.colour))
                                .arg(probe.scene.x()).arg(probe.scene.y()).arg(p.x()).arg(p.y())
                                .arg(name(QColor(seen)));
            continue;
        }
        // The scene rectangle is mapped to the screen and clipped to the image. If nothing is
        // left, nothing matches: RegionHas then fails and RegionLacks passes.
        const QRect r = place.inside(probe.scene).intersected(image.rect());
        // matching counts pixels within the probe's tolerance. far counts pixels more than 60 from
        // the colour in some channel, and only RegionNotAll reads it.
        int matching = 0, far = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (near(p, probe.colour, probe.tolerance)) ++matching;
                if (!near(p, probe.colour, 60)) ++far;
            }
        const QString where = QString("screen %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        // At least three matching pixels are needed; one or two do not satisfy RegionHas.
        if (probe.kind == Probe::RegionHas && matching < 3)
            problems << QString("%1: no %2 in %3").arg(probe.what, name(probe.colour), where);
        if (probe.kind == Probe::RegionLacks && matching > 0)
            problems << QString("%1: %2 pixels of %3 in %4").arg(probe.what).arg(matching).arg(name(probe.colour), where);
        // This fails only when every pixel in the region is within 60 of the colour, meaning
        // nothing else was drawn there.
        if (probe.kind == Probe::RegionNotAll && far == 0)
            problems << QString("%1: nothing but %2 in %3").arg(probe.what, name(probe.colour), where);
    }
    return problems;
}

// Polls the screen until the probes hold; reports what was missing at the end.
bool screenShows(const Desktop& desktop, const Program& program, const std::vector<Probe>& probes,
                 const QString& what, std::chrono::milliseconds limit, bool edges, QStringList* problemsSeen) {
    QStringList problems;
    QImage image;
    // The lambda is retried at 200 ms intervals until it holds or the limit passes. Each try
    // overwrites problems, so a failure reports the last screenshot, not the first.
    waitFor(limit, [&] {
        image = desktop.grab();
        if (image.isNull()) {
            problems = QStringList{"no screenshot could be taken"};
            return false;
        }
        // A fresh Placement is built from each screenshot's size, so the mapping follows a screen
        // that is resized between polls.
        const Placement place(image.size());
        problems = unmet(image, place, probes);
        if (edges) problems << edgeProblems(image, place, program);
        return problems.isEmpty();
    }, 200ms);
    if (problemsSeen) {  // the caller judges: nothing is reported here
        *problemsSeen = problems;
        return problems.isEmpty();
    }
    // All remaining problems are joined with "; " into one report for check, whose result is
    // returned.
    return check(problems.isEmpty(), what, problems.join("; "));
}

} // namespace desktop_check
