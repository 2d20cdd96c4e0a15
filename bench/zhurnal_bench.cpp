// The journal program with a large folder: 10,000 records (a school's years of lessons) read from
// their files, opened in the window (read on its thread, put in the table, sorted, summed up), and
// then filtered and sorted as the teacher does it, each change with the summary of the rows shown.
// Goal: opening and each filtering well under a second. Offscreen platform, in process; the files
// are in the system's page cache after the first reading, as they are for a teacher who opens the
// same folder again (a cold first reading from a disk or a share takes longer).
#include "class_records.h"
#include "zhurnal/journal_source.h"
#include "zhurnal/journal_window.h"
#include "zhurnal/teacher_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRecords = 10000;

class NoDialogs final : public zhurnal::TeacherDialogs {
public:
    QString chooseFolder(QWidget*, const QString&) override { return {}; }
    QString chooseCsvFile(QWidget*, const QString&) override { return {}; }
    QString choosePdfFile(QWidget*, const QString&) override { return {}; }
    void printPreview(QWidget*, const std::function<void(QPrinter&)>&) override {}
    void problem(QWidget*, const QString&) override {}
};

const QString& folder() {
    static QTemporaryDir dir;
    static const QString path = [] {
        class_records::write(dir.path(), class_records::manyRecords(kRecords));
        return dir.path();
    }();
    return path;
}

// Opens the folder in a new window and waits until every file is read and shown.
std::unique_ptr<zhurnal::JournalWindow> opened(NoDialogs& dialogs) {
    auto window = std::make_unique<zhurnal::JournalWindow>(dialogs);
    window->show();
    QSignalSpy finished(&window->source(), &zhurnal::JournalSource::scanFinished);
    window->openFolder(folder());
    if (!finished.wait(60000)) qFatal("the folder was not read");
    if (window->rows().rowCount() != kRecords) qFatal("%d records shown", window->rows().rowCount());
    return window;
}

void readFiles(benchmark::State& state) {
    for (auto _ : state) {
        const zhurnal::ScanBatch all = zhurnal::JournalSource::readAll(folder());
        if (int(all.added.size()) != kRecords) state.SkipWithError("not every record was read");
        benchmark::DoNotOptimize(all.added.data());
    }
    state.counters["records"] = kRecords;
}
BENCHMARK(readFiles)->Name("zhurnal/read 10000 record files")->Unit(benchmark::kMillisecond)->UseRealTime();

void openWindow(benchmark::State& state) {
    NoDialogs dialogs;
    for (auto _ : state) {
        auto window = opened(dialogs);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(openWindow)->Name("zhurnal/open a folder of 10000 in the window")->Unit(benchmark::kMillisecond)->UseRealTime();

// One change of the rows shown, made on the window's own widget, and undone outside the timing.
template <typename Change, typename Undo> void change(benchmark::State& state, Change change, Undo undo) {
    NoDialogs dialogs;
    auto window = opened(dialogs);
    int shown = 0;
    for (auto _ : state) {
        change(*window);
        shown = window->rows().rowCount();
        state.PauseTiming();
        undo(*window);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows shown"] = shown;
}

void filterByClass(benchmark::State& state) {
    change(
        state,
        [](QWidget& w) { w.findChild<QComboBox*>(QStringLiteral("classFilter"))->setCurrentIndex(4); },
        [](QWidget& w) { w.findChild<QComboBox*>(QStringLiteral("classFilter"))->setCurrentIndex(0); });
}
BENCHMARK(filterByClass)->Name("zhurnal/filter 10000 by class")->Unit(benchmark::kMillisecond)->UseRealTime();

// The name field filters at every letter typed: the first letter leaves the most rows.
void filterByName(benchmark::State& state) {
    change(
        state,
        [](QWidget& w) { w.findChild<QLineEdit*>(QStringLiteral("nameFilter"))->setText(QStringLiteral("е")); },
        [](QWidget& w) { w.findChild<QLineEdit*>(QStringLiteral("nameFilter"))->clear(); });
}
BENCHMARK(filterByName)->Name("zhurnal/filter 10000 by a letter of the name")->Unit(benchmark::kMillisecond)->UseRealTime();

void filterBack(benchmark::State& state) {
    change(
        state,
        [](QWidget& w) { w.findChild<QLineEdit*>(QStringLiteral("nameFilter"))->clear(); },
        [](QWidget& w) { w.findChild<QLineEdit*>(QStringLiteral("nameFilter"))->setText(QStringLiteral("ёлкина")); });
}
BENCHMARK(filterBack)->Name("zhurnal/show all 10000 again")->Unit(benchmark::kMillisecond)->UseRealTime();

void sortByPupil(benchmark::State& state) {
    change(
        state,
        [](QWidget& w) { w.findChild<QTableView*>(QStringLiteral("records"))->sortByColumn(zhurnal::Pupil, Qt::AscendingOrder); },
        [](QWidget& w) { w.findChild<QTableView*>(QStringLiteral("records"))->sortByColumn(zhurnal::When, Qt::DescendingOrder); });
}
BENCHMARK(sortByPupil)->Name("zhurnal/sort 10000 by pupil")->Unit(benchmark::kMillisecond)->UseRealTime();

void sortByClass(benchmark::State& state) {
    change(
        state,
        [](QWidget& w) { w.findChild<QTableView*>(QStringLiteral("records"))->sortByColumn(zhurnal::Class, Qt::AscendingOrder); },
        [](QWidget& w) { w.findChild<QTableView*>(QStringLiteral("records"))->sortByColumn(zhurnal::When, Qt::DescendingOrder); });
}
BENCHMARK(sortByClass)->Name("zhurnal/sort 10000 by class")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);  // the folder opened is not remembered for the teacher
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    folder();  // written once, before anything is timed
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
