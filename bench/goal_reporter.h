#pragma once
// The console table of Google Benchmark, followed by the click handling against its goal: each
// exercise's clicks must be handled well under a millisecond. With repetitions the table shows
// each benchmark's median and its coefficient of variation, and the goals are read from the medians.
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace bench {

class GoalReporter final : public benchmark::ConsoleReporter {
public:
    GoalReporter();
    void ReportRuns(const std::vector<Run>& runs) override;
    void printGoals() const;

private:
    struct ClickResult {
        double meanUs = 0;
        double slowestUs = 0;
        double repaintUs = 0;
        std::map<std::string, int> slowestNames; // how often each click was the slowest
        bool error = false;
    };
    std::map<std::string, ClickResult> clicks_;
};

} // namespace bench
