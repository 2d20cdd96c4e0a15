#pragma once
// RandR backend: the modes of the output the program runs on, one per index, and an immediate,
// unstored change of that output's pixel size.
#include "common/display_mode.h"

#include <memory>

namespace display {

class X11Display final : public DisplaySettingsService {
public:
    // Connects to the X server (displayName null: $DISPLAY); null when there is no server or no RandR.
    static std::unique_ptr<X11Display> open(const char* displayName = nullptr);
    ~X11Display() override;

    bool enumDisplaySettings(const char* deviceName, std::int32_t modeIndex, DevModeA& record) override;
    long changeDisplaySettings(DevModeA& record, std::uint32_t flags) override;

private:
    struct Connection;
    explicit X11Display(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

} // namespace display
