// The RandR backend against a real X server (with_xorg.sh starts one that begins at 1024 x 768).
// Every result is checked the way another client sees the screen: through a second connection.
#include <gtest/gtest.h>

#include "common/display_mode.h"
#include "common/display_x11.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using display::DevModeA;

// Defaulted == compares width, height and hertz together, so Mode{800, 600, 60} matches only a
// mode whose rate rounds to 60; screen() always leaves hertz at 0 because the root window has no
// rate.
struct Mode {
    unsigned width;
    unsigned height;
    long hertz;
    bool operator==(const Mode&) const = default;
};

// Gives gtest messages and SCOPED_TRACE a readable form such as 800x600@60.
std::ostream& operator<<(std::ostream& out, const Mode& m) {
    return out << m.width << "x" << m.height << "@" << m.hertz;
}

// The refresh rate is the dot clock divided by the pixels in one frame, rounded to the nearest
// hertz and computed in double so nothing is truncated first: the added 800x600 mode gives
// 49500000 / (1056 × 625 = 660000) = 75.0, so 75.
long hertz(const XRRModeInfo& m) {
    return std::lround(double(m.dotClock) / (double(m.hTotal) * double(m.vTotal)));
}

// What another client sees: the root window, the output the program runs on and its CRTC.
class ServerView {
public:
    // A second client of its own, apart from the backend's connection; it is null when no server
    // answers, which SetUp checks before any other member uses it.
    ServerView() : display_(XOpenDisplay(nullptr)) {}
    ~ServerView() {
        if (display_) XCloseDisplay(display_);
    }
    Display* display() const { return display_; }
    Window root() const { return DefaultRootWindow(display_); }

    // The root window's size is the screen size every other client sees.
    Mode screen() const {
        Window r;
        int x, y;
        unsigned w = 0, h = 0, border, depth;
        XGetGeometry(display_, root(), &r, &x, &y, &w, &h, &border, &depth);
        return {w, h, 0};
    }

    // The mode the output shows now, or 0x0 when its CRTC is off.
    Mode shown() const {
        Mode result{0, 0, 0};
        // The current resources are read without asking the server to probe its outputs again.
        XRRScreenResources* res = XRRGetScreenResourcesCurrent(display_, root());
        XRROutputInfo* output = XRRGetOutputInfo(display_, res, outputId(res));
        if (output && output->crtc) {
            XRRCrtcInfo* crtc = XRRGetCrtcInfo(display_, res, output->crtc);
            // The size comes from the CRTC; the mode id is looked up in the screen's mode table
            // only for the rate, and the result stays 0x0@0 when no entry matches.
            for (int m = 0; crtc && m < res->nmode; ++m)
                if (res->modes[m].id == crtc->mode) result = {crtc->width, crtc->height, hertz(res->modes[m])};
            if (crtc) XRRFreeCrtcInfo(crtc);
        }
        if (output) XRRFreeOutputInfo(output);
        XRRFreeScreenResources(res);
        return result;
    }

    // The output's modes in the output's own order, each resolved through the screen's mode table;
    // enumeration must report them in exactly this order.
    std::vector<Mode> outputModes() const {
        std::vector<Mode> modes;
        XRRScreenResources* res = XRRGetScreenResourcesCurrent(display_, root());
        XRROutputInfo* output = XRRGetOutputInfo(display_, res, outputId(res));
        for (int i = 0; i < output->nmode; ++i)
            for (int m = 0; m < res->nmode; ++m)
                if (res->modes[m].id == output->modes[i])
                    modes.push_back({res->modes[m].width, res->modes[m].height, hertz(res->modes[m])});
        XRRFreeOutputInfo(output);
        XRRFreeScreenResources(res);
        return modes;
    }

    // The backend's records must carry this name as their device name.
    std::string outputName() const {
        XRRScreenResources* res = XRRGetScreenResourcesCurrent(display_, root());
        XRROutputInfo* output = XRRGetOutputInfo(display_, res, outputId(res));
        std::string name = output->name;
        XRRFreeOutputInfo(output);
        XRRFreeScreenResources(res);
        return name;
    }

    // Millimetres per thousand pixels as a newly connecting client is told them.
    std::pair<double, double> millimetresPerKilopixel() const {
        // Xlib keeps the millimetre size it got when the connection was set up, so only a fresh
        // connection reports the value after a switch.
        Display* fresh = XOpenDisplay(DisplayString(display_));
        const int s = DefaultScreen(fresh);
        // For example, a 1024-pixel screen 270 mm wide gives 263.7; a switch to 800 pixels that
        // kept 270 mm would give 337.5, far outside the test's tolerance.
        std::pair<double, double> result{1000.0 * DisplayWidthMM(fresh, s) / DisplayWidth(fresh, s),
                                         1000.0 * DisplayHeightMM(fresh, s) / DisplayHeight(fresh, s)};
        XCloseDisplay(fresh);
        return result;
    }

private:
    // The only connected output of the dummy server, whether or not it is the primary one.
    RROutput outputId(XRRScreenResources* res) const {
        // Takes the first output that reports RR_Connected; gives 0 when none does, and callers
        // pass that on to XRRGetOutputInfo.
        for (int i = 0; i < res->noutput; ++i) {
            XRROutputInfo* info = XRRGetOutputInfo(display_, res, res->outputs[i]);
            const bool connected = info && info->connection == RR_Connected;
            if (info) XRRFreeOutputInfo(info);
            if (connected) return res->outputs[i];
        }
        return 0;
    }

    Display* display_;
};

// The mode with_xorg.sh's server starts in, which every test must find in SetUp and leave behind.
const Mode kStart{1024, 768, 60};

class X11DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server connection is checked before the backend is opened, so a missing server is
        // reported as such and not as missing RandR.
        ASSERT_NE(server.display(), nullptr)
            << "no X server at DISPLAY=" << (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "(unset)")
            << ": run this test through tests/display/with_xorg.sh";
        x11 = display::X11Display::open();
        ASSERT_NE(x11, nullptr) << "the server has no RandR 1.2";
        // Both the output's mode and the root size are checked, so a test that starts after
        // another left the screen switched fails here instead of misjudging its own results.
        ASSERT_EQ(server.shown(), kStart) << "the server does not start where the tests expect";
        ASSERT_EQ(server.screen(), (Mode{1024, 768, 0}));
    }
    void TearDown() override {
        // Switches back through the backend only when the output is not at the starting mode, so
        // one failed test does not make every later SetUp fail; it is skipped when either
        // connection is missing.
        if (x11 && server.display() && !(server.shown() == kStart)) display::setDisplayMode(*x11, 1024.0f, 768.0f);
    }

    // The records of every mode, until the first false.
    std::vector<DevModeA> enumerateAll() {
        // The same record is filled by each call; the cap of 1000 ends an enumeration that never
        // answers false, and the first test reports a count that reaches it.
        std::vector<DevModeA> records;
        DevModeA record{};
        for (std::int32_t i = 0; i < 1000 && x11->enumDisplaySettings(nullptr, i, record); ++i)
            records.push_back(record);
        return records;
    }

    ServerView server;
    std::unique_ptr<display::X11Display> x11;
};

TEST_F(X11DisplayTest, DescribesEveryModeOfTheOutputInOrderThenAnswersFalse) {
    const std::vector<DevModeA> records = enumerateAll();
    const std::vector<Mode> expected = server.outputModes();
    ASSERT_LT(records.size(), 1000u) << "the enumeration never answers false";

    std::vector<Mode> described;
    // Turning each record into a Mode lets one comparison check every size, rate and their order
    // against the output.
    for (const DevModeA& r : records) described.push_back({r.dmPelsWidth, r.dmPelsHeight, long(r.dmDisplayFrequency)});
    EXPECT_EQ(described, expected);
    // Besides matching the output, the four sizes the programs rely on must all be offered.
    for (const Mode& classroom : {Mode{640, 480, 60}, Mode{800, 600, 60}, kStart, Mode{1280, 1024, 60}})
        EXPECT_NE(std::find(described.begin(), described.end(), classroom), described.end()) << classroom;

    const std::string name = server.outputName();
    for (const DevModeA& r : records) {
        // Every record carries the same size, the four field flags, the server's default depth and
        // the output's name.
        EXPECT_EQ(r.dmSize, 124);
        EXPECT_EQ(r.dmFields, display::DM_BITSPERPEL | display::DM_PELSWIDTH | display::DM_PELSHEIGHT |
                                  display::DM_DISPLAYFREQUENCY);
        EXPECT_EQ(r.dmBitsPerPel, unsigned(DefaultDepth(server.display(), DefaultScreen(server.display()))));
        // The device name is read as a C string, so it must end with a NUL inside the array.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.dmDeviceName)), name);
    }

    DevModeA record{};
    // Indexes at or past the count, a negative index and an unknown device name all answer false,
    // while the real output's name works like nullptr.
    EXPECT_FALSE(x11->enumDisplaySettings(nullptr, std::int32_t(records.size()), record));
    EXPECT_FALSE(x11->enumDisplaySettings(nullptr, std::int32_t(records.size()) + 7, record));
    EXPECT_FALSE(x11->enumDisplaySettings(nullptr, -1, record));
    EXPECT_FALSE(x11->enumDisplaySettings("NO-SUCH-OUTPUT", 0, record));
    EXPECT_TRUE(x11->enumDisplaySettings(name.c_str(), 0, record));
}

TEST_F(X11DisplayTest, SwitchesTheScreenToEachSizeAndKeepsItsPhysicalScale) {
    // Taken once at 1024x768, before any switch; every later size is compared with this same
    // scale.
    const auto scale = server.millimetresPerKilopixel();
    // Down to the classroom size and back, then growing past the size the server started in.
    for (const Mode& target : {Mode{800, 600, 60}, kStart, Mode{1280, 1024, 60}, Mode{640, 480, 60}, kStart}) {
        SCOPED_TRACE(testing::Message() << "switching to " << target);
        // setDisplayMode reports nothing, so success is judged only by what the second connection
        // sees.
        display::setDisplayMode(*x11, float(target.width), float(target.height));
        EXPECT_EQ(server.screen(), (Mode{target.width, target.height, 0}));
        EXPECT_EQ(server.shown(), target);
        const auto now = server.millimetresPerKilopixel();
        EXPECT_NEAR(now.first, scale.first, 1.1); // half a millimetre on 480 pixels
        EXPECT_NEAR(now.second, scale.second, 1.1);
    }
}

TEST_F(X11DisplayTest, RequestsItCannotMeetLeaveTheScreenAsItWas) {
    using namespace display;
    // fields says which of the record's values count, flags is the second argument to
    // changeDisplaySettings, and result is the code expected back.
    struct Case {
        const char* what;
        std::uint32_t fields;
        std::uint32_t width, height, bits, hertz, flags;
        long result;
    };
    // A negative width arrives as its unsigned wrap: std::uint32_t(-800) is 4294966496.
    const Case cases[] = {
        {"a size no mode has", DM_PELSWIDTH | DM_PELSHEIGHT, 1000, 700, 0, 0, 0, DISP_CHANGE_BADMODE},
        {"the width of one mode with the height of another", DM_PELSWIDTH | DM_PELSHEIGHT, 1024, 600, 0, 0, 0,
         DISP_CHANGE_BADMODE},
        {"zero by zero", DM_PELSWIDTH | DM_PELSHEIGHT, 0, 0, 0, 0, 0, DISP_CHANGE_BADMODE},
        {"a negative width as the record carries it", DM_PELSWIDTH | DM_PELSHEIGHT, std::uint32_t(-800), 600, 0, 0,
         0, DISP_CHANGE_BADMODE},
        {"another colour depth", DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL, 800, 600, 16, 0, 0,
         DISP_CHANGE_BADMODE},
        {"a refresh rate the size does not have", DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY, 800, 600, 0, 85,
         0, DISP_CHANGE_BADMODE},
        {"a change to be stored (CDS_UPDATEREGISTRY)", DM_PELSWIDTH | DM_PELSHEIGHT, 800, 600, 0, 0, 1,
         DISP_CHANGE_BADFLAGS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DevModeA record{};
        record.dmFields = c.fields;
        record.dmPelsWidth = c.width;
        record.dmPelsHeight = c.height;
        record.dmBitsPerPel = c.bits;
        record.dmDisplayFrequency = c.hertz;
        EXPECT_EQ(x11->changeDisplaySettings(record, c.flags), c.result);
        // After each refused request both the output's mode and the root size must still be the
        // starting ones.
        EXPECT_EQ(server.shown(), kStart);
        EXPECT_EQ(server.screen(), (Mode{1024, 768, 0}));
    }

    // The same through the mode switch, which reports nothing.
    setDisplayMode(*x11, 1023.0f, 767.0f);
    // 1023x767 is one pixel short of the starting mode, so this checks that a size is not rounded
    // onto a nearby mode.
    EXPECT_EQ(server.shown(), kStart);
    EXPECT_EQ(server.screen(), (Mode{1024, 768, 0}));
}

TEST_F(X11DisplayTest, FindsTheOutputWhenNoPrimaryIsSet) {
    const RROutput primary = XRRGetOutputPrimary(server.display(), server.root());
    // The test needs a primary output it can set back at the end.
    ASSERT_NE(primary, 0u) << "the dummy server names a primary output";
    // Output 0 clears the primary; XSync makes the change reach the server before the backend's
    // connection asks.
    XRRSetOutputPrimary(server.display(), server.root(), 0);
    XSync(server.display(), False);
    ASSERT_EQ(XRRGetOutputPrimary(server.display(), server.root()), 0u);

    DevModeA record{};
    // With no primary, enumeration and switching must still find the connected output.
    EXPECT_TRUE(x11->enumDisplaySettings(nullptr, 0, record));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.dmDeviceName)), server.outputName());
    display::setDisplayMode(*x11, 800.0f, 600.0f);
    EXPECT_EQ(server.shown(), (Mode{800, 600, 60}));

    // Runs after EXPECTs, which do not return early, so later tests see the primary again; a
    // failed ASSERT above skips it.
    XRRSetOutputPrimary(server.display(), server.root(), primary);
    XSync(server.display(), False);
}

// Adds a mode to the output for the length of one test.
class AddedMode {
public:
    // Creates the mode, adds it to the connected output and, on destruction, removes it from the
    // output before destroying it.
    AddedMode(ServerView& server, const char* name, double megahertz, std::tuple<int, int, int, int> h,
              std::tuple<int, int, int, int> v)
        : server_(server) {
        XRRModeInfo info{};
        info.name = const_cast<char*>(name);
        info.nameLength = unsigned(std::strlen(name));
        // Megahertz to hertz: 49.5 becomes 49500000.
        info.dotClock = static_cast<unsigned long>(megahertz * 1e6);
        // Each tuple is the visible size, sync start, sync end and total, horizontal then
        // vertical.
        std::tie(info.width, info.hSyncStart, info.hSyncEnd, info.hTotal) = h;
        std::tie(info.height, info.vSyncStart, info.vSyncEnd, info.vTotal) = v;
        info.modeFlags = RR_HSyncPositive | RR_VSyncPositive;
        id_ = XRRCreateMode(server_.display(), server_.root(), &info);
        XRRScreenResources* res = XRRGetScreenResourcesCurrent(server_.display(), server_.root());
        // Keeps the last connected output, where ServerView takes the first; with one connected
        // output they are the same.
        for (int i = 0; i < res->noutput; ++i) {
            XRROutputInfo* o = XRRGetOutputInfo(server_.display(), res, res->outputs[i]);
            if (o->connection == RR_Connected) output_ = res->outputs[i];
            XRRFreeOutputInfo(o);
        }
        XRRFreeScreenResources(res);
        XRRAddOutputMode(server_.display(), output_, id_);
        // XSync puts the mode on the output before the backend or ServerView looks.
        XSync(server_.display(), False);
    }
    ~AddedMode() {
        XRRDeleteOutputMode(server_.display(), output_, id_);
        XRRDestroyMode(server_.display(), id_);
        XSync(server_.display(), False);
    }

private:
    ServerView& server_;
    RRMode id_ = 0;
    RROutput output_ = 0;
};

TEST_F(X11DisplayTest, KeepsTheCurrentRefreshRateWhereTheSizeHasSeveral) {
    using namespace display;
    {
        // VESA 75 Hz timings.
        AddedMode fast800(server, "800x600_75", 49.5, {800, 816, 896, 1056}, {600, 601, 604, 625});
        // 78750000 / (1312 × 800 = 1049600) = 75.03, which rounds to 75.
        AddedMode fast1024(server, "1024x768_75", 78.75, {1024, 1040, 1136, 1312}, {768, 769, 772, 800});
        const std::vector<Mode> offered = server.outputModes();
        // The 75 Hz mode must be offered before the rest of the test means anything.
        ASSERT_NE(std::find(offered.begin(), offered.end(), Mode{800, 600, 75}), offered.end());

        // A switch by size alone from a 60 Hz mode must land on the 60 Hz mode of the new size.
        setDisplayMode(*x11, 800.0f, 600.0f);
        EXPECT_EQ(server.shown(), (Mode{800, 600, 60})) << "from 60 Hz";
        setDisplayMode(*x11, 1024.0f, 768.0f);
        EXPECT_EQ(server.shown(), kStart);

        DevModeA record{};
        record.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
        record.dmPelsWidth = 1024;
        record.dmPelsHeight = 768;
        record.dmDisplayFrequency = 75;
        // Naming the frequency selects the 75 Hz mode of the same size.
        ASSERT_EQ(x11->changeDisplaySettings(record, 0), DISP_CHANGE_SUCCESSFUL);
        ASSERT_EQ(server.shown(), (Mode{1024, 768, 75}));

        setDisplayMode(*x11, 800.0f, 600.0f);
        // From 75 Hz the same size-only switch must now pick the 75 Hz mode.
        EXPECT_EQ(server.shown(), (Mode{800, 600, 75})) << "from 75 Hz";
        setDisplayMode(*x11, 1024.0f, 768.0f);
        EXPECT_EQ(server.shown(), (Mode{1024, 768, 75}));

        // Leave the added modes before they go.
        record.dmDisplayFrequency = 60;
        // Back to 60 Hz while the added modes still exist, so the destructors do not remove the
        // mode in use.
        EXPECT_EQ(x11->changeDisplaySettings(record, 0), DISP_CHANGE_SUCCESSFUL);
    }
    // With the added modes gone, the output must be at the starting mode.
    EXPECT_EQ(server.shown(), kStart);
}

// open with a display name no server is expected to use gives no backend.
TEST(X11DisplayOpen, NoServerGivesNoBackend) { EXPECT_EQ(display::X11Display::open(":3999"), nullptr); }

} // namespace
