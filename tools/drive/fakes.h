#pragma once
// Stand-ins for the world outside the widgets: message boxes that are recorded instead of shown,
// an End that is noted instead of ending the test process, a screen of any size and a display
// service that records every call of the mode switch.
#include "common/display_mode.h"
#include "common/services.h"

#include <QString>
#include <QStringList>
#include <cstring>
#include <functional>
#include <vector>

namespace fakes {

class MessageBoxes final : public forms::MessageBoxes {
public:
    void information(QWidget* owner, const QString& prompt) override {
        prompts.append(prompt);
        owners.push_back(owner);
        if (onShown) onShown(prompt);
    }
    QStringList prompts;
    std::vector<QWidget*> owners;
    std::function<void(const QString&)> onShown; // runs while the box would be open
};

class ProgramEnd final : public forms::ProgramEnd {
public:
    void end() override {
        ++calls;
        if (onEnd) onEnd();
    }
    int calls = 0;
    std::function<void()> onEnd;
};

class Screen final : public forms::ScreenMetrics {
public:
    Screen(int widthPixels = 1024, int heightPixels = 768) : width(widthPixels), height(heightPixels) {}
    int widthTwips() const override { return width * 15; }
    int heightTwips() const override { return height * 15; }
    int twipsPerPixelX() const override { return 15; }
    int twipsPerPixelY() const override { return 15; }
    int width;
    int height;
};

// A display with a list of modes. Each enumeration writes the mode into the record the way the
// real service does (size, pixel size, depth, frequency and their field bits); every call and the
// record it received are kept.
class RecordingDisplay final : public display::DisplaySettingsService {
public:
    struct Mode {
        std::uint32_t width;
        std::uint32_t height;
        std::uint32_t bitsPerPel = 32;
        std::uint32_t frequency = 60;
    };
    struct EnumCall {
        const char* deviceName;
        std::int32_t index;
        const display::DevModeA* record; // identity of the record passed
        display::DevModeA before;
    };
    struct ChangeCall {
        display::DevModeA record;
        std::uint32_t flags;
    };

    RecordingDisplay() : modes{Mode{640, 480}, Mode{800, 600}, Mode{1024, 768}} {}
    // RecordingDisplay display{{640, 480}, {800, 600}}; no modes at all: clear `modes`.
    RecordingDisplay(std::initializer_list<Mode> list) : modes(list) {}

    bool enumDisplaySettings(const char* deviceName, std::int32_t index, display::DevModeA& record) override {
        enumCalls.push_back({deviceName, index, &record, record});
        if (index < 0 || std::size_t(index) >= modes.size()) return false;
        const Mode& m = modes[std::size_t(index)];
        record.dmSize = sizeof(display::DevModeA);
        record.dmFields = display::DM_BITSPERPEL | display::DM_PELSWIDTH | display::DM_PELSHEIGHT |
                          display::DM_DISPLAYFREQUENCY;
        record.dmBitsPerPel = m.bitsPerPel;
        record.dmPelsWidth = m.width;
        record.dmPelsHeight = m.height;
        record.dmDisplayFrequency = m.frequency;
        return true;
    }
    long changeDisplaySettings(display::DevModeA& record, std::uint32_t flags) override {
        changeCalls.push_back({record, flags});
        currentWidth = record.dmPelsWidth;
        currentHeight = record.dmPelsHeight;
        return 0;
    }

    // The pixel sizes asked for, in order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> requestedSizes() const {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes;
        for (const auto& c : changeCalls) sizes.emplace_back(c.record.dmPelsWidth, c.record.dmPelsHeight);
        return sizes;
    }

    std::vector<Mode> modes;
    std::vector<EnumCall> enumCalls;
    std::vector<ChangeCall> changeCalls;
    std::uint32_t currentWidth = 0;
    std::uint32_t currentHeight = 0;
};

// All four together, as a screen under test receives them.
struct Services {
    MessageBoxes messages;
    ProgramEnd end;
    Screen screen;
    RecordingDisplay display;
    forms::Services services() { return {messages, end, screen, display}; }
};

} // namespace fakes
