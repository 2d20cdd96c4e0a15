/*
 * Lets the shorter DevModeA record be used with user32's display calls: each call widens the
 * record into a zeroed full DEVMODEA, hands it to Windows, and copies the leading part back. The
 * byte copies depend on the two layouts sharing these fields at the same offsets.
 */
#include "common/display_win32.h"

#include <windows.h>

#include <cstddef>
#include <cstring>

namespace display {

// If DevModeA's layout drifts from DEVMODEA's, the build stops here instead of fields landing in
// the wrong place.
static_assert(offsetof(DEVMODEA, dmFields) == offsetof(DevModeA, dmFields));
static_assert(offsetof(DEVMODEA, dmBitsPerPel) == offsetof(DevModeA, dmBitsPerPel));
static_assert(offsetof(DEVMODEA, dmPelsWidth) == offsetof(DevModeA, dmPelsWidth));
static_assert(offsetof(DEVMODEA, dmPelsHeight) == offsetof(DevModeA, dmPelsHeight));
static_assert(offsetof(DEVMODEA, dmDisplayFrequency) == offsetof(DevModeA, dmDisplayFrequency));
static_assert(sizeof(DEVMODEA) >= sizeof(DevModeA));

namespace {

// The service sees a whole DEVMODEA whose fields past dmDisplayFrequency are zero.
DEVMODEA widened(const DevModeA& record) {
    DEVMODEA full;
    std::memset(&full, 0, sizeof full);
    std::memcpy(&full, &record, sizeof record);
    return full;
}

} // namespace

bool Win32Display::enumDisplaySettings(const char* deviceName, std::int32_t modeIndex, DevModeA& record) {
    DEVMODEA full = widened(record);
    const BOOL described = EnumDisplaySettingsA(deviceName, DWORD(modeIndex), &full);
    // Copied back whether or not the call succeeded; the bytes past DevModeA are dropped.
    std::memcpy(&record, &full, sizeof record);
    return described != FALSE;
}

long Win32Display::changeDisplaySettings(DevModeA& record, std::uint32_t flags) {
    DEVMODEA full = widened(record);
    // Windows' answer is passed through unchanged, so callers compare it with the DISP_CHANGE
    // values.
    const LONG result = ChangeDisplaySettingsA(&full, DWORD(flags));
    std::memcpy(&record, &full, sizeof record);
    return result;
}

} // namespace display
