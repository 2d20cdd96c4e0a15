/*
 * Filters what Google Benchmark hands the console and, from the same runs, gathers one result per
 * click benchmark, keyed by its function name. Runs of unrepeated benchmarks, and aggregates other
 * than mean and stddev, go to the console table. printGoals only reads what ReportRuns gathered,
 * so it must be called after RunSpecifiedBenchmarks; it prints one row per click benchmark against
 * the 1 ms goal.
 */
#include "goal_reporter.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace bench {

namespace {

constexpr double kGoalUs = 1000.0;
const std::string kSlowestPrefix = "slowest: ";

// Whether the run ended through SkipWithError. Older Google Benchmark says so in error_occurred;
// newer ones replaced it with skipped, which also tells a plain skip (SkipWithMessage) apart.
template <typename Run>
bool endedInError(const Run& run) {
    if constexpr (requires { run.error_occurred; })
        return run.error_occurred;
    else
        return run.skipped == decltype(run.skipped)::SkippedWithError;
}

double counter(const benchmark::BenchmarkReporter::Run& run, const char* name) {
    auto it = run.counters.find(name);
    return it == run.counters.end() ? 0.0 : double(it->second.value);
}

} // namespace

GoalReporter::GoalReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

void GoalReporter::ReportRuns(const std::vector<Run>& runs) {
    std::vector<Run> shown;
    for (const Run& run : runs) {
        const bool aggregate = run.run_type == Run::RT_Aggregate;
        // With repetitions, the single runs and the mean and stddev aggregates are dropped, so the
        // median and the other aggregates remain.
        if (aggregate ? (run.aggregate_name != "mean" && run.aggregate_name != "stddev") : run.repetitions <= 1)
            shown.push_back(run);

        const std::string name = run.run_name.function_name;
        // Only benchmarks named "click/…" feed the goals; rfind at position 0 is a prefix test.
        if (name.rfind("click/", 0) != 0) continue;
        ClickResult& r = clicks_[name];
        if (!aggregate) {
            // The error sticks: one failed repetition marks the whole program as ERROR.
            r.error = r.error || endedInError(run);
            // Each repetition's label counts one vote for its slowest click.
            if (run.report_label.rfind(kSlowestPrefix, 0) == 0) ++r.slowestNames[run.report_label.substr(kSlowestPrefix.size())];
        }
        // The median where there are repetitions, or else the one run.
        if (aggregate ? run.aggregate_name == "median" : run.repetitions <= 1) {
            // Converts the time, given in the run's own unit, to microseconds; the click
            // benchmarks use manual time, so this is the handling time.
            r.meanUs = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
            r.slowestUs = counter(run, "slowest_us");
            r.repaintUs = counter(run, "repaint_us");
        }
    }
    // A batch left empty here, such as the single runs of a repeated benchmark, is not passed on.
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
}

void GoalReporter::printGoals() const {
    if (clicks_.empty()) return;
    std::printf("\nClick handling, from the mouse event to the controls updated (goal: well under 1 ms)\n");
    std::printf("%-10s %10s %13s  %-16s %13s  %s\n", "program", "mean (us)", "slowest (us)", "slowest click",
                "repaint (us)", "goal < 1 ms");
    for (const auto& [name, r] : clicks_) {
        const std::string program = name.substr(std::string("click/").size());
        if (r.error) {
            std::printf("%-10s %10s\n", program.c_str(), "ERROR");
            continue;
        }
        std::string slowest;
        int most = 0;
        // Ties keep the click that comes first in the map's alphabetical order, since only a
        // larger count replaces it.
        for (const auto& [click, times] : r.slowestNames)
            if (times > most) {
                most = times;
                slowest = click;
            }
        const bool pass = r.meanUs < kGoalUs && r.slowestUs < kGoalUs;
        // With slowest 250 us it passes at 1000 / 250 = 4.0x under; with mean 800 and slowest 1500
        // it misses at 1.5x over. The 1e-9 floor keeps a missing counter (0) from dividing by
        // zero.
        const double factor = pass ? kGoalUs / std::max(r.slowestUs, 1e-9) : std::max(r.meanUs, r.slowestUs) / kGoalUs;
        std::printf("%-10s %10.1f %13.1f  %-16s %13.1f  %s (%.1fx %s)\n", program.c_str(), r.meanUs, r.slowestUs,
                    slowest.c_str(), r.repaintUs, pass ? "PASS" : "MISS", factor, pass ? "under" : "over");
    }
}

} // namespace bench
