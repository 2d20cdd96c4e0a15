// The display mode switch visits every mode of the display at every call, so its cost grows with
// the number of modes: measured against a display of 10, 100 and 1000 modes.
#include "common/display_mode.h"

#include <benchmark/benchmark.h>

namespace {

// A display with `count` modes that describes each into the record as the real service does and
// keeps only what the check below needs, so the measurement is the switch and not bookkeeping.
class ModeListDisplay final : public display::DisplaySettingsService {
public:
    explicit ModeListDisplay(std::int32_t count) : count_(count) {}

    bool enumDisplaySettings(const char*, std::int32_t index, display::DevModeA& record) override {
        ++enumCalls;
        if (index < 0 || index >= count_) return false;
        record.dmSize = sizeof(display::DevModeA);
        record.dmFields = display::DM_BITSPERPEL | display::DM_PELSWIDTH | display::DM_PELSHEIGHT |
                          display::DM_DISPLAYFREQUENCY;
        record.dmBitsPerPel = 32;
        record.dmPelsWidth = 640 + std::uint32_t(index);
        record.dmPelsHeight = 480 + std::uint32_t(index);
        record.dmDisplayFrequency = 60;
        return true;
    }
    long changeDisplaySettings(display::DevModeA& record, std::uint32_t) override {
        ++changeCalls;
        lastWidth = record.dmPelsWidth;
        lastHeight = record.dmPelsHeight;
        return 0;
    }

    std::int64_t enumCalls = 0;
    std::int64_t changeCalls = 0;
    std::uint32_t lastWidth = 0;
    std::uint32_t lastHeight = 0;

private:
    std::int32_t count_;
};

void setDisplayMode(benchmark::State& state) {
    const auto modes = std::int32_t(state.range(0));
    ModeListDisplay display(modes);
    const float width = 800.0f;
    const float height = 600.0f;
    for (auto _ : state) {
        display::setDisplayMode(display, width, height);
        benchmark::ClobberMemory();
    }
    // Every call walks all modes and the one index past them, then asks once for 800 x 600.
    const auto calls = std::int64_t(state.iterations());
    if (display.enumCalls != calls * (modes + 1) || display.changeCalls != calls || display.lastWidth != 800 ||
        display.lastHeight != 600)
        state.SkipWithError("the switch did not walk every mode and ask for 800 x 600");
    state.SetComplexityN(modes);
    state.counters["per_mode"] =
        benchmark::Counter(double(calls) * double(modes + 1), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(setDisplayMode)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

} // namespace
