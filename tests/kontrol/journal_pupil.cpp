// One pupil's kontrol with the journal on, as a process of its own: the real screens under the
// offscreen platform, driven by real clicks and keys from inside, with the machine's settings
// taken from the file given. The lesson test starts many of these at once, as different accounts.
//
//   journal_pupil SETTINGS start                    started, delivers what waits, leaves by the menu
//   journal_pupil [--refused P]... [--password P] SETTINGS LEVEL SURNAME NAME CLASS [READY GO]
//       level 1 (mark 3) or level 2 (mark 5) answered; with READY and GO, the file READY is made
//       before the results button and the button pressed once the file GO is there; after the mark
//       the delivery is waited for (the pupil sits at the result), then the password ends it: each
//       --refused one must be refused first, and --password (else 5830) must end it.
//   journal_pupil SETTINGS LEVEL SURNAME NAME CLASS cut READY
//       the same answers, each saved as it is given; once they are delivered (or found
//       undeliverable) the file READY is made, and the program waits, never pressing the results
//       button, for the lesson to kill it.
// Exits 0 when the run went as a pupil's run goes: no message box but the refusals asked for, the
// program's own end.
#include "journal_run.h"

#include "journal/machine_settings.h"

#include <QApplication>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace kontrol_test;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "journal_pupil: %s\n", what);
    std::fflush(nullptr);
    std::_Exit(1);
}

void waitForFile(const QString& path) {
    for (int i = 0; i < 3000 && !QFile::exists(path); ++i) QThread::msleep(50);
    if (!QFile::exists(path)) fail("no go file");
}

// The program's own end, with nothing said to the pupil on the way but `refusals` wrong passwords.
[[noreturn]] void ended(Run& run, qsizetype refusals = 0) {
    if (run.fakes.messages.prompts.size() != refusals)
        fail(qPrintable(QStringLiteral("a message box: ") + run.fakes.messages.prompts.join(QStringLiteral(" / "))));
    if (run.fakes.end.calls != 1) fail("the program did not end by its own exit");
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace

int main(int argc, char** argv) {
    QString password = QStringLiteral("5830");
    QStringList refused;
    // The options first; what follows is read as before, from argv[1] on.
    int first = 1;
    while (first + 1 < argc && (std::strcmp(argv[first], "--password") == 0 || std::strcmp(argv[first], "--refused") == 0)) {
        if (argv[first][2] == 'p') password = QString::fromLocal8Bit(argv[first + 1]);
        else refused << QString::fromLocal8Bit(argv[first + 1]);
        first += 2;
    }
    argv[first - 1] = argv[0];
    argc -= first - 1;
    argv += first - 1;
    if (argc != 3 && argc != 6 && argc != 8) {
        std::fprintf(stderr, "usage: journal_pupil SETTINGS start | [--refused P]... [--password P] SETTINGS LEVEL "
                             "SURNAME NAME CLASS [READY GO | cut READY]\n");
        return 2;
    }
    journal::settings::testing::useFileForTesting(QString::fromLocal8Bit(argv[1]));
    const QString what = QString::fromLocal8Bit(argv[2]);
    QApplication app(argc, argv);
    forms::setUpApplication(app);
    Run run;
    if (!run.program().journal()) fail("the journal is off");

    if (what == QLatin1String("start")) {
        if (!settled(run)) fail("what waits was not delivered in time");
        click(control(run.glavn.get(), "Vixod"));
        ended(run);
    }

    const int level = what.toInt();
    kontrol::LevelForm* form = enterPupil(run, level, QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
                                          QString::fromLocal8Bit(argv[5]));
    const bool cut = argc == 8 && QString::fromLocal8Bit(argv[6]) == QLatin1String("cut");
    if (cut) journalOf(run).setProgressInterval(std::chrono::milliseconds(0));
    if (level == 1) answerLevel1(form);
    else answerLevel2(form);
    if (cut) {
        if (!settled(run)) fail("the answers were neither delivered nor found undeliverable in time");
        QFile ready(QString::fromLocal8Bit(argv[7]));
        if (!ready.open(QIODevice::WriteOnly)) fail("cannot make the ready file");
        ready.close();
        for (;;) QThread::sleep(1);
    }
    if (argc == 8) {
        QFile ready(QString::fromLocal8Bit(argv[6]));
        if (!ready.open(QIODevice::WriteOnly)) fail("cannot make the ready file");
        ready.close();
        waitForFile(QString::fromLocal8Bit(argv[7]));
    }
    click(control(form, level == 1 ? "Rez1" : "Rez2"));
    if (!run.program().rezalt()) fail("no mark shown");
    if (!settled(run)) fail("the record was neither delivered nor found undeliverable in time");
    endByPassword(run, password, refused);
    ended(run, refused.size());
}
