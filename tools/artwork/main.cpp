// artwork <assets-dir> [program]: draws the pictures of all programs (or one) into
// <assets-dir>/<program>/.
#include "tools/artwork/artwork.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // Set before QGuiApplication is constructed, so that Qt starts on its offscreen platform and
    // drawing works without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: artwork <assets-dir> [zadanie|komplekt|otdelka|icons]\n");
        // Exit code 2 marks a usage error, apart from the 1 used for write failures.
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    std::vector<artwork::Picture> all;
    // Every program's pictures are drawn, even when only one is asked for; the filter comes
    // afterwards. A name that matches no program leaves the list empty and exits with 0.
    for (auto* pictures : {&artwork::zadaniePictures, &artwork::komplektPictures, &artwork::otdelkaPictures,
                          &artwork::iconPictures}) {
        for (auto& p : pictures()) {
            // Each picture is moved out of its temporary list rather than copied.
            if (only.isEmpty() || p.program == only) all.push_back(std::move(p));
        }
    }
    int failed = 0;
    for (const auto& p : all) {
        if (!artwork::save(p, dir)) {
            std::fprintf(stderr, "cannot write %s/%s\n", qPrintable(p.program), qPrintable(p.file));
            ++failed;
        }
    }
    // Pictures that were not written are counted but not retried; the run continues after a
    // failure.
    std::printf("%zu pictures written, %d failed\n", all.size() - std::size_t(failed), failed);
    return failed == 0 ? 0 : 1;
}
