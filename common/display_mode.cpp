/*
 * Rounds a float pixel size half to even and asks the display-settings service for it, after
 * walking every mode the service describes into one record. DisplayModeGuard works the screen's
 * pixel size out from twips before switching to 800 x 600, so restore() can ask for that size
 * again.
 */
#include "common/display_mode.h"

#include <cmath>
#include <cstring>

namespace display {

std::int32_t roundHalfToEven(float value) {
    const double whole = std::floor(double(value));
    const double fraction = double(value) - whole;
    double rounded = whole;
    // A fraction below one half rounds down and one above rounds up; exactly one half goes to the
    // even neighbour, so 799.5 becomes 800 and 800.5 stays 800.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) rounded = whole + 1.0;
    return std::int32_t(rounded);
}

void setDisplayMode(DisplaySettingsService& service, const float& width, const float& height) {
    DevModeA record;
    std::memset(&record, 0, sizeof record);

    // Every mode is described into the same record, which is never cleared in between.
    for (std::int32_t index = 0;; ++index) {
        if (!service.enumDisplaySettings(nullptr, index, record)) break;
    }

    record.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    record.dmPelsWidth = std::uint32_t(roundHalfToEven(width));
    record.dmPelsHeight = std::uint32_t(roundHalfToEven(height));
    (void)service.changeDisplaySettings(record, 0);
}

void DisplayModeGuard::start(int screenWidthTwips, int screenHeightTwips, int twipsPerPixelX,
                             int twipsPerPixelY) {
    // For example, 15360 twips at 15 twips per pixel gives SW = 1024.
    SW = float(screenWidthTwips) / float(twipsPerPixelX);
    SH = float(screenHeightTwips) / float(twipsPerPixelY);
    const float width = 800.0f;
    const float height = 600.0f;
    setDisplayMode(service_, width, height);
}

void DisplayModeGuard::restore() { setDisplayMode(service_, SW, SH); }

} // namespace display
