#pragma once
// The Windows display-settings service itself: EnumDisplaySettingsA and ChangeDisplaySettingsA of
// user32, exchanging the first 124 bytes of a DEVMODEA record.
#include "common/display_mode.h"

namespace display {

class Win32Display final : public DisplaySettingsService {
public:
    bool enumDisplaySettings(const char* deviceName, std::int32_t modeIndex, DevModeA& record) override;
    long changeDisplaySettings(DevModeA& record, std::uint32_t flags) override;
};

} // namespace display
