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

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const auto cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::char_traits<char>::length(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t result = reply->atom;
    std::free(reply);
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

    // Qt keeps the states it does not set itself when it maps the window.
    const xcb_atom_t netWmState = atom(connection, "_NET_WM_STATE");
    const std::array<xcb_atom_t, 3> states{atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                           atom(connection, "_NET_WM_STATE_SKIP_PAGER"),
                                           atom(connection, "_NET_WM_STATE_FULLSCREEN")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32,
                        std::uint32_t(states.size()), states.data());

    const xcb_atom_t motif = atom(connection, "_MOTIF_WM_HINTS");
    const std::array<std::uint32_t, 5> hints{kMwmHintsFunctions | kMwmHintsDecorations, kMwmFuncClose, 0, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, std::uint32_t(hints.size()),
                        hints.data());
    xcb_flush(connection);
}

} // namespace window_hints
