#pragma once
// RandR backend: the modes of the output the program runs on, one per index, and an immediate,
// unstored change of that output's pixel size.
#include "common/display_mode.h"

#include <memory>

namespace display {

// Answers of changeDisplaySettings, as the Windows service gives them.
inline constexpr long DISP_CHANGE_SUCCESSFUL = 0;
inline constexpr long DISP_CHANGE_FAILED = -1;
inline constexpr long DISP_CHANGE_BADMODE = -2;
inline constexpr long DISP_CHANGE_BADFLAGS = -4;

// The output the program runs on is the primary output, or where none is set (or it is off) the
// first connected output that shows a picture. Its modes are described in the order the server
// lists them, with the colour depth of the screen and the refresh rate rounded to whole hertz.
// A change picks the output's mode of exactly the asked pixel size (the refresh rate closest to
// the current one) and grows or shrinks the X screen around it, as xrandr does; a size the output
// has no mode for leaves everything as it is. Only flags 0 (at once, not stored) are known.
class X11Display final : public DisplaySettingsService {
public:
    // Connects to the X server (displayName null: $DISPLAY); null when there is no server or no
    // RandR 1.2.
    static std::unique_ptr<X11Display> open(const char* displayName = nullptr);
    ~X11Display() override;

    bool enumDisplaySettings(const char* deviceName, std::int32_t modeIndex, DevModeA& record) override;
    long changeDisplaySettings(DevModeA& record, std::uint32_t flags) override;
    // The mode the output shows now, described as a mode of the walk is; false when no output
    // shows a picture.
    bool currentDisplaySettings(DevModeA& record);

private:
    struct Connection;
    struct ModeWalk;
    explicit X11Display(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
    // The output as index 0 of the last walk over the modes found it.
    std::unique_ptr<ModeWalk> walk_;
};

} // namespace display
