#include "common/display_x11.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace display {
namespace {

// Millimetres per pixel along one side of the screen. Kept across this program's own switches, so
// that rounding to whole millimetres does not creep; a size someone else set starts afresh.
struct PhysicalScale {
    double perPixel = 0;
    int lastMillimetres = -1;
    unsigned lastPixels = 0;

    int millimetresFor(int millimetresNow, unsigned pixelsNow, unsigned pixels) {
        if (perPixel <= 0 || millimetresNow != lastMillimetres || pixelsNow != lastPixels)
            perPixel = (millimetresNow > 0 && pixelsNow > 0) ? double(millimetresNow) / pixelsNow : 25.4 / 96.0;
        lastPixels = pixels;
        lastMillimetres = std::max(1, int(std::lround(pixels * perPixel)));
        return lastMillimetres;
    }
};

// The connection of this backend failing ends the process at once: nothing can be restored through
// it any more, and Xlib must not call exit() while exit handlers run. Another connection failing
// (Qt's) goes to its own handler and then to exit(), where the program restores the display
// through this one.
Display* ownDisplay = nullptr;
XIOErrorHandler previousIoHandler = nullptr;

int onIoError(Display* display) {
    if (display == ownDisplay) std::_Exit(1);
    return previousIoHandler ? previousIoHandler(display) : 0;
}

} // namespace

struct X11Display::Connection {
    Display* display = nullptr;
    Window root = 0;
    int depth = 0;
    PhysicalScale wide;
    PhysicalScale high;

    ~Connection() {
        if (!display) return;
        if (display == ownDisplay) ownDisplay = nullptr;
        XCloseDisplay(display);
    }
};

namespace {

// Xlib's default error handler ends the process; a vanished output or a refused size must only
// make the call fail. Errors of other connections in the process go to their own handler.
Display* trappedDisplay = nullptr;
int trappedErrors = 0;
XErrorHandler previousHandler = nullptr;

int noteError(Display* display, XErrorEvent* event) {
    if (display == trappedDisplay) {
        ++trappedErrors;
        return 0;
    }
    return previousHandler ? previousHandler(display, event) : 0;
}

class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) : display_(display) {
        XSync(display_, False);
        trappedDisplay = display_;
        trappedErrors = 0;
        previousHandler = XSetErrorHandler(noteError);
    }
    ~ErrorTrap() {
        XSync(display_, False);
        XSetErrorHandler(previousHandler);
        trappedDisplay = nullptr;
        previousHandler = nullptr;
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    bool failed() {
        XSync(display_, False);
        return trappedErrors != 0;
    }

private:
    Display* display_;
};

struct FreeResources {
    void operator()(XRRScreenResources* p) const { XRRFreeScreenResources(p); }
};
struct FreeOutput {
    void operator()(XRROutputInfo* p) const { XRRFreeOutputInfo(p); }
};
struct FreeCrtc {
    void operator()(XRRCrtcInfo* p) const { XRRFreeCrtcInfo(p); }
};
using Resources = std::unique_ptr<XRRScreenResources, FreeResources>;
using OutputInfo = std::unique_ptr<XRROutputInfo, FreeOutput>;
using CrtcInfo = std::unique_ptr<XRRCrtcInfo, FreeCrtc>;

struct Size {
    unsigned width = 0;
    unsigned height = 0;
    bool operator==(const Size&) const = default;
};

// The output the program runs on, with the CRTC that shows it.
struct Output {
    Resources resources;
    OutputInfo info;
    RRCrtc crtcId = 0;
    CrtcInfo crtc;
    std::vector<const XRRModeInfo*> modes; // the output's modes, in the server's order
};

bool lit(const XRROutputInfo& info) { return info.connection == RR_Connected && info.crtc != 0; }

std::optional<Output> programOutput(Display* display, Window root) {
    Output out;
    // The current configuration only: a forced probe can take long on real hardware.
    out.resources.reset(XRRGetScreenResourcesCurrent(display, root));
    if (!out.resources) return std::nullopt;
    XRRScreenResources& res = *out.resources;

    const RROutput primary = XRRGetOutputPrimary(display, root);
    if (primary != 0) {
        OutputInfo info(XRRGetOutputInfo(display, &res, primary));
        if (info && lit(*info)) out.info = std::move(info);
    }
    for (int i = 0; !out.info && i < res.noutput; ++i) {
        OutputInfo info(XRRGetOutputInfo(display, &res, res.outputs[i]));
        if (info && lit(*info)) out.info = std::move(info);
    }
    if (!out.info) return std::nullopt;

    out.crtcId = out.info->crtc;
    out.crtc.reset(XRRGetCrtcInfo(display, &res, out.crtcId));
    if (!out.crtc || out.crtc->mode == 0) return std::nullopt;

    for (int i = 0; i < out.info->nmode; ++i) {
        for (int m = 0; m < res.nmode; ++m) {
            if (res.modes[m].id == out.info->modes[i]) {
                out.modes.push_back(&res.modes[m]);
                break;
            }
        }
    }
    return out;
}

const XRRModeInfo* findMode(const XRRScreenResources& res, RRMode id) {
    for (int m = 0; m < res.nmode; ++m)
        if (res.modes[m].id == id) return &res.modes[m];
    return nullptr;
}

double refreshRate(const XRRModeInfo& mode) {
    double lines = mode.vTotal;
    if (mode.modeFlags & RR_DoubleScan) lines *= 2;
    if (mode.modeFlags & RR_Interlace) lines /= 2;
    if (mode.hTotal == 0 || lines == 0) return 0;
    return double(mode.dotClock) / (double(mode.hTotal) * lines);
}

// The pixels a mode covers on the screen: a CRTC turned sideways swaps them.
Size footprint(const XRRModeInfo& mode, Rotation rotation) {
    if (rotation & (RR_Rotate_90 | RR_Rotate_270)) return {mode.height, mode.width};
    return {mode.width, mode.height};
}

Size rootSize(Display* display, Window root) {
    Window rootReturn;
    int x, y;
    unsigned width = 0, height = 0, border, depth;
    XGetGeometry(display, root, &rootReturn, &x, &y, &width, &height, &border, &depth);
    return {width, height};
}

// Keeps Xlib's idea of the screen (its millimetres above all) in step with changes made by anyone.
void takeScreenChanges(Display* display) {
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        XRRUpdateConfiguration(&event);
    }
}

void describe(const Output& output, const XRRModeInfo& mode, int depth, DevModeA& record) {
    const Size size = footprint(mode, output.crtc->rotation);
    std::memset(record.dmDeviceName, 0, sizeof record.dmDeviceName);
    std::memcpy(record.dmDeviceName, output.info->name,
                std::min<std::size_t>(std::strlen(output.info->name), sizeof record.dmDeviceName - 1));
    record.dmSize = sizeof(DevModeA);
    record.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    record.dmBitsPerPel = std::uint32_t(depth);
    record.dmPelsWidth = size.width;
    record.dmPelsHeight = size.height;
    record.dmDisplayFrequency = std::uint32_t(std::lround(refreshRate(mode)));
}

} // namespace

std::unique_ptr<X11Display> X11Display::open(const char* displayName) {
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(displayName);
    if (!connection->display) return nullptr;

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(connection->display, &eventBase, &errorBase) ||
        !XRRQueryVersion(connection->display, &major, &minor) || major < 1 || (major == 1 && minor < 2))
        return nullptr;

    connection->root = DefaultRootWindow(connection->display);
    connection->depth = DefaultDepth(connection->display, DefaultScreen(connection->display));
    XRRSelectInput(connection->display, connection->root, RRScreenChangeNotifyMask);
    if (!ownDisplay) {
        ownDisplay = connection->display;
        previousIoHandler = XSetIOErrorHandler(onIoError);
    }
    return std::unique_ptr<X11Display>(new X11Display(std::move(connection)));
}

X11Display::X11Display(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}
X11Display::~X11Display() = default;

struct X11Display::ModeWalk {
    Output output;
};

bool X11Display::enumDisplaySettings(const char* deviceName, std::int32_t modeIndex, DevModeA& record) {
    if (modeIndex < 0) return false;
    // A walk over the modes starts at index 0 with a fresh look at the output; the indices after it
    // read that same look, so a walk costs a few round trips to the server, not a few per mode.
    if (modeIndex == 0 || !walk_) {
        Display* display = connection_->display;
        ErrorTrap trap(display);
        auto found = programOutput(display, connection_->root);
        walk_.reset(found ? new ModeWalk{std::move(*found)} : nullptr);
    }
    if (!walk_) return false;
    const Output* output = &walk_->output;
    if (deviceName && std::strcmp(deviceName, output->info->name) != 0) return false;
    if (std::size_t(modeIndex) >= output->modes.size()) return false;

    describe(*output, *output->modes[std::size_t(modeIndex)], connection_->depth, record);
    return true;
}

bool X11Display::currentDisplaySettings(DevModeA& record) {
    Display* display = connection_->display;
    ErrorTrap trap(display);
    const auto output = programOutput(display, connection_->root);
    if (!output) return false;
    const XRRModeInfo* current = findMode(*output->resources, output->crtc->mode);
    if (!current) return false;
    describe(*output, *current, connection_->depth, record);
    return true;
}

long X11Display::changeDisplaySettings(DevModeA& record, std::uint32_t flags) {
    if (flags != 0) return DISP_CHANGE_BADFLAGS;
    walk_.reset();  // the next walk looks at the output afresh
    Display* display = connection_->display;
    const Window root = connection_->root;
    takeScreenChanges(display);
    ErrorTrap trap(display);

    auto output = programOutput(display, root);
    if (!output) return DISP_CHANGE_FAILED;
    XRRScreenResources& res = *output->resources;
    const XRRCrtcInfo& crtc = *output->crtc;
    const XRRModeInfo* current = findMode(res, crtc.mode);
    if (!current) return DISP_CHANGE_FAILED;
    const Size now = footprint(*current, crtc.rotation);

    // Fields left out of the mask keep their current values; the colour depth of an X screen is
    // fixed for its life.
    const Size wanted{(record.dmFields & DM_PELSWIDTH) ? record.dmPelsWidth : now.width,
                      (record.dmFields & DM_PELSHEIGHT) ? record.dmPelsHeight : now.height};
    if ((record.dmFields & DM_BITSPERPEL) && record.dmBitsPerPel != std::uint32_t(connection_->depth))
        return DISP_CHANGE_BADMODE;
    const bool rateAsked = (record.dmFields & DM_DISPLAYFREQUENCY) && record.dmDisplayFrequency > 1;

    const double currentRate = refreshRate(*current);
    const XRRModeInfo* chosen = nullptr;
    for (const XRRModeInfo* mode : output->modes) {
        if (footprint(*mode, crtc.rotation) != wanted) continue;
        const double rate = refreshRate(*mode);
        if (rateAsked && std::lround(rate) != long(record.dmDisplayFrequency)) continue;
        if (!chosen || std::abs(rate - currentRate) < std::abs(refreshRate(*chosen) - currentRate)) chosen = mode;
    }
    if (!chosen) return DISP_CHANGE_BADMODE;

    // The screen becomes the bounding box of every lit CRTC, this one at its new size.
    Size target{crtc.x + wanted.width, crtc.y + wanted.height};
    for (int i = 0; i < res.ncrtc; ++i) {
        if (res.crtcs[i] == output->crtcId) continue;
        CrtcInfo other(XRRGetCrtcInfo(display, &res, res.crtcs[i]));
        if (!other || other->mode == 0) continue;
        target.width = std::max(target.width, unsigned(other->x) + other->width);
        target.height = std::max(target.height, unsigned(other->y) + other->height);
    }
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    if (!XRRGetScreenSizeRange(display, root, &minWidth, &minHeight, &maxWidth, &maxHeight))
        return DISP_CHANGE_FAILED;
    target.width = std::max(target.width, unsigned(minWidth));
    target.height = std::max(target.height, unsigned(minHeight));
    if (target.width > unsigned(maxWidth) || target.height > unsigned(maxHeight)) return DISP_CHANGE_BADMODE;

    const Size screen = rootSize(display, root);
    if (chosen->id == crtc.mode && target == screen) return DISP_CHANGE_SUCCESSFUL;

    const int screenNumber = DefaultScreen(display);
    const int millimetresWide = DisplayWidthMM(display, screenNumber);
    const int millimetresHigh = DisplayHeightMM(display, screenNumber);

    // Grabbed, so no other client sees the screen between the steps.
    XGrabServer(display);
    bool disabled = false;
    bool resized = false;
    bool ok = true;
    if (crtc.x + now.width > target.width || crtc.y + now.height > target.height) {
        // A screen smaller than the picture shown on it is refused: switch the CRTC off first.
        ok = XRRSetCrtcConfig(display, &res, output->crtcId, CurrentTime, 0, 0, None, RR_Rotate_0, nullptr, 0) ==
             RRSetConfigSuccess;
        disabled = ok;
    }
    if (ok && target != screen) {
        XRRSetScreenSize(display, root, int(target.width), int(target.height),
                         connection_->wide.millimetresFor(millimetresWide, screen.width, target.width),
                         connection_->high.millimetresFor(millimetresHigh, screen.height, target.height));
        resized = true;
        ok = !trap.failed();
    }
    if (ok) {
        ok = XRRSetCrtcConfig(display, &res, output->crtcId, CurrentTime, crtc.x, crtc.y, chosen->id, crtc.rotation,
                              crtc.outputs, crtc.noutput) == RRSetConfigSuccess &&
             !trap.failed();
    }
    if (!ok && (disabled || resized)) {
        // Put back what was there; a pupil must never be left with a dark or cut-off screen.
        if (resized) {
            XRRSetCrtcConfig(display, &res, output->crtcId, CurrentTime, 0, 0, None, RR_Rotate_0, nullptr, 0);
            XRRSetScreenSize(display, root, int(screen.width), int(screen.height),
                             PhysicalScale().millimetresFor(millimetresWide, screen.width, screen.width),
                             PhysicalScale().millimetresFor(millimetresHigh, screen.height, screen.height));
        }
        XRRSetCrtcConfig(display, &res, output->crtcId, CurrentTime, crtc.x, crtc.y, crtc.mode, crtc.rotation,
                         crtc.outputs, crtc.noutput);
    }
    XUngrabServer(display);
    XSync(display, False);
    return ok ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_FAILED;
}

} // namespace display
