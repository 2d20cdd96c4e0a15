#pragma once
#include "common/display_mode.h"

namespace display {

// A display whose mode cannot be changed: it describes no modes and ignores every change, so a
// program switching it runs on in the current mode without a word.
class NoModesDisplay final : public DisplaySettingsService {
public:
    bool enumDisplaySettings(const char*, std::int32_t, DevModeA&) override { return false; }
    long changeDisplaySettings(DevModeA&, std::uint32_t) override { return -1; }
};

} // namespace display
