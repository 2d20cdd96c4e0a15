#pragma once
// Switching the display to a pixel size through the platform's display-settings service, the way
// Windows' EnumDisplaySettingsA / ChangeDisplaySettingsA are used: walk every mode into one record,
// then ask for that record with only the pixel size changed.
#include <cstddef>
#include <cstdint>

namespace display {

// The DEVMODEA record in its 124-byte form: dmDeviceName up to and including dmDisplayFrequency.
struct DevModeA {
    std::uint8_t dmDeviceName[32];
    std::uint16_t dmSpecVersion;
    std::uint16_t dmDriverVersion;
    std::uint16_t dmSize;
    std::uint16_t dmDriverExtra;
    std::uint32_t dmFields;
    std::int32_t dmPositionX;  // shares its bytes with the printer fields of the real record
    std::int32_t dmPositionY;
    std::uint32_t dmDisplayOrientation;
    std::uint32_t dmDisplayFixedOutput;
    std::int16_t dmColor;
    std::int16_t dmDuplex;
    std::int16_t dmYResolution;
    std::int16_t dmTTOption;
    std::int16_t dmCollate;
    std::uint8_t dmFormName[32];
    std::uint16_t dmLogPixels;
    std::uint32_t dmBitsPerPel;
    std::uint32_t dmPelsWidth;
    std::uint32_t dmPelsHeight;
    std::uint32_t dmDisplayFlags;
    std::uint32_t dmDisplayFrequency;
};
static_assert(sizeof(DevModeA) == 124, "DEVMODEA up to dmDisplayFrequency is 124 bytes");
static_assert(offsetof(DevModeA, dmFields) == 40);
static_assert(offsetof(DevModeA, dmBitsPerPel) == 104);
static_assert(offsetof(DevModeA, dmPelsWidth) == 108);
static_assert(offsetof(DevModeA, dmDisplayFrequency) == 120);

inline constexpr std::uint32_t DM_BITSPERPEL = 0x00040000;
inline constexpr std::uint32_t DM_PELSWIDTH = 0x00080000;
inline constexpr std::uint32_t DM_PELSHEIGHT = 0x00100000;
inline constexpr std::uint32_t DM_DISPLAYFREQUENCY = 0x00400000;

// The two operations of the platform's display-settings service.
class DisplaySettingsService {
public:
    virtual ~DisplaySettingsService() = default;
    // Describes the mode with that index of the display the program runs on (deviceName null)
    // into the record; false when there is no such mode.
    virtual bool enumDisplaySettings(const char* deviceName, std::int32_t modeIndex, DevModeA& record) = 0;
    // Changes the display at once, without storing the change; flags 0.
    virtual long changeDisplaySettings(DevModeA& record, std::uint32_t flags) = 0;
};

// Nearest signed 32-bit integer, halves to even: 1023.5 -> 1024, 1022.5 -> 1022.
std::int32_t roundHalfToEven(float value);

// Asks the service for width x height pixels. Nothing is reported; the result of the change is
// ignored, so a display that cannot switch simply stays as it is.
void setDisplayMode(DisplaySettingsService& service, const float& width, const float& height);

// The saved screen size of a program that switches the display: noted once at start-up, before
// the switch, and asked for again by every exit.
class DisplayModeGuard {
public:
    explicit DisplayModeGuard(DisplaySettingsService& service) : service_(service) {}

    // SW := width / twips per pixel, SH likewise; then the switch to 800 x 600.
    void start(int screenWidthTwips, int screenHeightTwips, int twipsPerPixelX, int twipsPerPixelY);
    // The size noted at start-up, whatever the display shows now.
    void restore();

    float SW = 0.0f;
    float SH = 0.0f;

private:
    DisplaySettingsService& service_;
};

} // namespace display
