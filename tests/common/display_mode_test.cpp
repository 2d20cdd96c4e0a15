// The mode switch against a display service that records every call.
#include "common/display_mode.h"
#include "fakes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using display::DevModeA;
using fakes::RecordingDisplay;

// Compares every byte, padding included, against a memset record, so the check holds only if
// setDisplayMode zeroes the whole record.
bool allZero(const DevModeA& record) {
    DevModeA zero;
    std::memset(&zero, 0, sizeof zero);
    return std::memcmp(&record, &zero, sizeof zero) == 0;
}

TEST(SetDisplayMode, WalksEveryModeIntoOneRecordThenAsksOnce) {
    RecordingDisplay display{{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
    const float width = 800, height = 600;
    display::setDisplayMode(display, width, height);

    // The walk stops at the first false answer, so four modes give indices 0 to 4.
    ASSERT_EQ(display.enumCalls.size(), 5u); // four modes and the first false answer
    for (std::size_t i = 0; i < display.enumCalls.size(); ++i) {
        EXPECT_EQ(display.enumCalls[i].index, std::int32_t(i));
        EXPECT_EQ(display.enumCalls[i].deviceName, nullptr);
        EXPECT_EQ(display.enumCalls[i].record, display.enumCalls[0].record) << "one record for the whole call";
    }
    EXPECT_TRUE(allZero(display.enumCalls[0].before)) << "the first enumeration receives a zeroed record";
    // Never cleared in between: each call sees what the previous one left.
    EXPECT_EQ(display.enumCalls[2].before.dmPelsWidth, 800u);
    EXPECT_EQ(display.enumCalls[4].before.dmPelsWidth, 1280u);

    ASSERT_EQ(display.changeCalls.size(), 1u);
    const auto& change = display.changeCalls[0];
    EXPECT_EQ(change.flags, 0u);
    EXPECT_EQ(change.record.dmFields, 0x00180000u) << "only the pixel size is asked for";
    EXPECT_EQ(change.record.dmPelsWidth, 800u);
    EXPECT_EQ(change.record.dmPelsHeight, 600u);
    // The rest is the last mode the enumeration described.
    EXPECT_EQ(change.record.dmSize, 124u);
    EXPECT_EQ(change.record.dmBitsPerPel, 32u);
    EXPECT_EQ(change.record.dmDisplayFrequency, 60u);
}

TEST(SetDisplayMode, FirstEnumerationFalseSendsAZeroRecordWithOnlyTheSize) {
    RecordingDisplay display;
    // With no modes, index 0 fails at once. The memcmp then shows that nothing but the mask and
    // the two sizes is set on the zeroed record.
    display.modes.clear();
    const float width = 1024, height = 768;
    display::setDisplayMode(display, width, height);

    ASSERT_EQ(display.enumCalls.size(), 1u);
    ASSERT_EQ(display.changeCalls.size(), 1u);
    DevModeA expected;
    std::memset(&expected, 0, sizeof expected);
    expected.dmFields = 0x00180000;
    expected.dmPelsWidth = 1024;
    expected.dmPelsHeight = 768;
    EXPECT_EQ(std::memcmp(&display.changeCalls[0].record, &expected, sizeof expected), 0);
}

TEST(SetDisplayMode, MaskReplacesWhateverTheEnumerationLeft) {
    // A service that leaves every bit of the mask set.
    struct AllBits final : display::DisplaySettingsService {
        bool enumDisplaySettings(const char*, std::int32_t index, DevModeA& record) override {
            record.dmFields = 0xFFFFFFFF;
            // True for indices 0 and 1, so the walk ends on the third call. Every call leaves all
            // mask bits set, and the expected value shows the mask is assigned, not combined with
            // it.
            return index < 2;
        }
        long changeDisplaySettings(DevModeA& record, std::uint32_t) override {
            fields = record.dmFields;
            return 0;
        }
        std::uint32_t fields = 0;
    } display;
    const float width = 800, height = 600;
    display::setDisplayMode(display, width, height);
    EXPECT_EQ(display.fields, 0x00180000u);
}

struct RoundingCase {
    const char* name;
    float value;
    std::int32_t expected;
};

class RoundHalfToEven : public testing::TestWithParam<RoundingCase> {};

TEST_P(RoundHalfToEven, ConvertsToTheNearestInteger) {
    EXPECT_EQ(display::roundHalfToEven(GetParam().value), GetParam().expected);
}

// Ties go to the even neighbour (0.5 to 0, 1.5 to 2, -2.5 to -2). Non-ties go to the nearest
// integer (1022.49 to 1022, -2.6 to -3). The name field names each instantiated test.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundHalfToEven,
    testing::Values(RoundingCase{"whole", 1024.0f, 1024}, RoundingCase{"half_up_to_even", 1023.5f, 1024},
                    RoundingCase{"half_down_to_even", 1022.5f, 1022}, RoundingCase{"below_half", 1022.49f, 1022},
                    RoundingCase{"above_half", 1022.51f, 1023}, RoundingCase{"zero_half", 0.5f, 0},
                    RoundingCase{"one_half", 1.5f, 2}, RoundingCase{"negative_half", -2.5f, -2},
                    RoundingCase{"negative", -2.6f, -3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetDisplayMode, RoundsTheRequestedSizeHalvesToEven) {
    RecordingDisplay display;
    const float width = 1023.5f, height = 1022.5f;
    display::setDisplayMode(display, width, height);
    // Width and height are rounded separately: 1023.5 goes up to the even 1024, and 1022.5 down to
    // the even 1022.
    EXPECT_EQ(display.requestedSizes(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{1024, 1022}}));
}

TEST(DisplayModeGuard, NotesTheScreenSwitchesAndRestoresTheNotedSize) {
    RecordingDisplay display;
    display::DisplayModeGuard guard(display);
    // The size and the twips per pixel are given separately. 19200 / 15 = 1280 and 15360 / 15 =
    // 1024 are kept as floats in SW and SH.
    guard.start(1280 * 15, 1024 * 15, 15, 15);
    EXPECT_FLOAT_EQ(guard.SW, 1280.0f);
    EXPECT_FLOAT_EQ(guard.SH, 1024.0f);

    guard.restore();
    EXPECT_EQ(display.requestedSizes(),
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{800, 600}, {1280, 1024}}));
    // Every call walks the whole mode list again.
    EXPECT_EQ(display.enumCalls.size(), 2 * (display.modes.size() + 1));
}

TEST(DisplayModeGuard, AScreenAlreadyAt800x600IsStillWalkedAndAskedFor) {
    RecordingDisplay display{{800, 600}};
    display::DisplayModeGuard guard(display);
    guard.start(800 * 15, 600 * 15, 15, 15);
    guard.restore();
    // One mode means two enumerations per call (the mode and the false answer), and two calls make
    // four. A screen already at the requested size gets no shortcut.
    EXPECT_EQ(display.enumCalls.size(), 4u);
    EXPECT_EQ(display.requestedSizes(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{800, 600}, {800, 600}}));
}

TEST(DisplayModeGuard, ANotedSizeThatIsNotWholeIsRoundedAtTheExit) {
    RecordingDisplay display;
    display::DisplayModeGuard guard(display);
    // 15352 / 15 = 1023.47; 15338 / 14 = 1095.57: uneven twips per pixel give fractional sizes.
    guard.start(15352, 15338, 15, 14);
    guard.restore();
    // The noted fractions are kept until restore sends them: 1023.47 rounds down to 1023, and
    // 1095.57 up to 1096.
    EXPECT_EQ(display.requestedSizes().back(), (std::pair<std::uint32_t, std::uint32_t>{1023, 1096}));
}

} // namespace
