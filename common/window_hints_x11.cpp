#include "common/window_hints.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace window_hints {
namespace {

// The atoms by name, asked for together: one round trip to the server for all of them.
template <std::size_t N>
std::array<xcb_atom_t, N> atoms(xcb_connection_t* connection, const std::array<const char*, N>& names) {
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, std::uint16_t(std::char_traits<char>::length(names[i])), names[i]);
    std::array<xcb_atom_t, N> result{};
    for (std::size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        result[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
    }
    return result;
}

// The Motif hints: which functions the window manager offers and which decorations it draws.
constexpr std::uint32_t kMwmHintsFunctions = 1u << 0;
constexpr std::uint32_t kMwmHintsDecorations = 1u << 1;
constexpr std::uint32_t kMwmFuncClose = 1u << 5;

} // namespace

void keepInPlace(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(window->winId());  // creates the native window, still unmapped

    enum { NetWmState, SkipTaskbar, SkipPager, FullScreen, MotifHints };
    const auto atom = atoms<5>(connection, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                                            "_NET_WM_STATE_FULLSCREEN", "_MOTIF_WM_HINTS"});

    // Qt keeps the states it does not set itself when it maps the window.
    const std::array<xcb_atom_t, 3> states{atom[SkipTaskbar], atom[SkipPager], atom[FullScreen]};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom[NetWmState], XCB_ATOM_ATOM, 32,
                        std::uint32_t(states.size()), states.data());

    const std::array<std::uint32_t, 5> hints{kMwmHintsFunctions | kMwmHintsDecorations, kMwmFuncClose, 0, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom[MotifHints], atom[MotifHints], 32,
                        std::uint32_t(hints.size()), hints.data());
    xcb_flush(connection);
}

} // namespace window_hints
