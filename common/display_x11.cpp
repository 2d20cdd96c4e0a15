#include "common/display_x11.h"

// Placeholder until the RandR backend lands: describes no modes and changes nothing.
namespace display {

struct X11Display::Connection {};

std::unique_ptr<X11Display> X11Display::open(const char*) { return nullptr; }
X11Display::X11Display(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}
X11Display::~X11Display() = default;
bool X11Display::enumDisplaySettings(const char*, std::int32_t, DevModeA&) { return false; }
long X11Display::changeDisplaySettings(DevModeA&, std::uint32_t) { return -1; }

} // namespace display
