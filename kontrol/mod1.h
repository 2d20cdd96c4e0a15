#pragma once
// Module Mod1: the program-wide values that all forms of the test share, the screen size noted at
// start-up among them.
#include "common/display_mode.h"
#include "journal/questions.h"

#include <cstdint>

namespace kontrol {

struct Mod1 {
    explicit Mod1(display::DisplaySettingsService& display) : guard(display) {}

    // SW and SH, the screen size noted at start-up, live in the guard that switches and restores.
    display::DisplayModeGuard guard;
    std::int16_t RightAnswerCount = 0;
    std::int16_t Mark = 0;
    // 0 or 1: whether a control of that question has had the focus since its level was loaded.
    float Level1Question1Entered = 0.0f;
    float Level1Question2Entered = 0.0f;
    float Level2Question1Entered = 0.0f;
    float Level2Question2Entered = 0.0f;
};

// Reads RightAnswerCount and writes Mark by the grade table.
inline void ComputeMark(Mod1& mod) { mod.Mark = journal::MarkFor(mod.RightAnswerCount, mod.Mark); }

} // namespace kontrol
