// The in-process benchmarks: one QApplication under the offscreen platform, set up as the programs
// set it up, then Google Benchmark with the click goals printed after its table.
#include "common/application.h"
#include "goal_reporter.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QtMessageHandler qtDefault = nullptr;

// The offscreen platform cannot raise windows and says so at every form shown; nothing else is hidden.
void quietRaise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1String("This plugin does not support raise()")) return;
    qtDefault(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen"); // no display server: the forms draw into memory
    qtDefault = qInstallMessageHandler(quietRaise);
    QApplication app(argc, argv);
    forms::setUpApplication(app);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printGoals();
    benchmark::Shutdown();
    return 0;
}
