#include "common/keyboard_hold.h"

#include "common/grab_breaking_x11.h"
#include "common/hold_pace.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace keyboard_hold {
namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* r) {
    return Reply<T>(r, &std::free);
}

constexpr std::uint32_t kAllDesktops = 0xFFFFFFFFu;
constexpr std::uint32_t kAboveDock = 10;
// The keyboard is tried for this long before the program says it runs without it.
constexpr int kStartTriesMs = 2000;
// A window unmapped by another client is mapped again once the window manager has let it go (its
// WM_STATE gone), so that the window manager takes it in afresh with the states written on it; a
// window manager that never says so is given this long.
constexpr int kWithdrawWaitMs = 1000;
// ICCCM's WM_STATE values.
constexpr std::uint32_t kWithdrawnState = 0, kNormalState = 1;

enum Atom {
    NetWmState, Fullscreen, Above, Hidden, NetWmDesktop, NetActiveWindow, SupportingWmCheck, WmState, WinLayer,
    NetSupported, Focused, AtomCount
};
constexpr std::array<const char*, AtomCount> kAtomNames{
    "_NET_WM_STATE",  "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_ABOVE",       "_NET_WM_STATE_HIDDEN",
    "_NET_WM_DESKTOP", "_NET_ACTIVE_WINDOW",      "_NET_SUPPORTING_WM_CHECK", "WM_STATE",
    "_WIN_LAYER",     "_NET_SUPPORTED",           "_NET_WM_STATE_FOCUSED"};

class Holder final : public QObject, public QAbstractNativeEventFilter {
public:
    Holder(QWidget* window, xcb_connection_t* connection) : QObject(window), window_(window), c_(connection) {
        std::array<xcb_intern_atom_cookie_t, AtomCount> cookies{};
        for (int i = 0; i < AtomCount; ++i)
            cookies[i] = xcb_intern_atom(c_, 0, std::uint16_t(std::strlen(kAtomNames[i])), kAtomNames[i]);
        for (int i = 0; i < AtomCount; ++i) {
            auto r = reply(xcb_intern_atom_reply(c_, cookies[i], nullptr));
            atom_[i] = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
        states_ = {atom_[Fullscreen], atom_[Above]};
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        // The root's properties tell when another window becomes the active one; Qt listens to the
        // root too, so its mask is kept.
        if (auto a = reply(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, root_), nullptr))) {
            const std::uint32_t mask = a->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        }
        window_->installEventFilter(this);
        qApp->installNativeEventFilter(this);
        if (window_->isVisible()) schedule();
    }
    ~Holder() override { qApp->removeNativeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Sent before the native window is mapped, where window managers read its properties.
        if (watched == window_ && event->type() == QEvent::Show) setPropertiesBeforeMapping();
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !window_->testAttribute(Qt::WA_WState_Created)) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const xcb_window_t id = stage();
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
            if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == id) schedule();
            break;
        case XCB_UNMAP_NOTIFY:  // the stage or a message box iconified, or a box closed
            schedule();
            break;
        case XCB_FOCUS_OUT: {
            // Taking the grab moves the focus too: that is no loss.
            const auto* e = reinterpret_cast<const xcb_focus_out_event_t*>(event);
            if (e->mode != XCB_NOTIFY_MODE_GRAB) schedule();
            break;
        }
        case XCB_FOCUS_IN:
            // A grab has ended: Qt's own for a popup menu (which took the keyboard over) or ours.
            if (reinterpret_cast<const xcb_focus_in_event_t*>(event)->mode == XCB_NOTIFY_MODE_UNGRAB) schedule();
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if ((e->window == id && (e->atom == atom_[NetWmState] || e->atom == atom_[NetWmDesktop] ||
                                     e->atom == atom_[WmState])) ||
                (e->window == root_ && e->atom == atom_[NetActiveWindow]))
                schedule();
            break;
        }
        default: break;
        }
        return false;
    }

private:
    xcb_window_t stage() const { return xcb_window_t(window_->winId()); }

    void schedule() { pace_.schedule(); }

    // The states the window is first shown with (out of the task bar and the pager, full screen:
    // window_hints), with above added, are kept: a window manager forgets them all when the window
    // is withdrawn, and they must be on it again before it is mapped afresh.
    void setPropertiesBeforeMapping() {
        states_ = {atom_[Fullscreen], atom_[Above]};
        for (xcb_atom_t a : atoms(stage(), atom_[NetWmState]))
            if (std::find(states_.begin(), states_.end(), a) == states_.end() && a != atom_[Hidden] &&
                a != atom_[Focused])  // the window manager's own, left from an earlier mapping
                states_.push_back(a);
        writeProperties();
    }

    void writeProperties() {
        const xcb_window_t id = stage();
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, atom_[NetWmState], XCB_ATOM_ATOM, 32,
                            std::uint32_t(states_.size()), states_.data());
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, atom_[NetWmDesktop], XCB_ATOM_CARDINAL, 32, 1,
                            &kAllDesktops);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, atom_[WinLayer], XCB_ATOM_CARDINAL, 32, 1,
                            &kAboveDock);
        xcb_flush(c_);
    }

    std::vector<std::uint32_t> values(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const {
        auto r = reply(xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, property, type, 0, 64), nullptr));
        if (!r || r->format != 32) return {};
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
        return {data, data + xcb_get_property_value_length(r.get()) / 4};
    }
    std::vector<xcb_atom_t> atoms(xcb_window_t window, xcb_atom_t property) const {
        return values(window, property, XCB_ATOM_ATOM);
    }

    bool windowManagerRuns() const {
        const auto check = values(root_, atom_[SupportingWmCheck], XCB_ATOM_WINDOW);
        return !check.empty() && check.front() != XCB_WINDOW_NONE;
    }

    // The program's own top-level windows, and the frames a window manager put around them.
    std::vector<xcb_window_t> ownWindows() const {
        std::vector<xcb_window_t> own;
        for (QWindow* w : QGuiApplication::allWindows())
            if (w->handle() && w->isVisible()) own.push_back(xcb_window_t(w->winId()));
        const std::size_t clients = own.size();
        for (std::size_t i = 0; i < clients; ++i) {
            xcb_window_t w = own[i];
            for (int depth = 0; depth < 8; ++depth) {
                auto r = reply(xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr));
                if (!r || r->parent == root_ || r->parent == XCB_WINDOW_NONE) break;
                w = r->parent;
                own.push_back(w);
            }
        }
        return own;
    }

    void sendToRoot(xcb_window_t window, xcb_atom_t type, std::array<std::uint32_t, 5> data) {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = window;
        e.type = type;
        std::memcpy(e.data.data32, data.data(), sizeof e.data.data32);
        xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&e));
    }

    // Unmapped by the client, with the synthetic UnmapNotify to the root that tells the window
    // manager to let the window go (ICCCM 4.1.4).
    void withdraw(xcb_window_t id) {
        xcb_unmap_window(c_, id);
        xcb_unmap_notify_event_t e{};
        e.response_type = XCB_UNMAP_NOTIFY;
        e.event = root_;
        e.window = id;
        xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&e));
    }

    // Puts back whatever was taken: the mapping, the full-screen state, the place in front, every
    // desktop, the focus and the keyboard.
    void restore() {
        if (!window_->isVisible() || QCoreApplication::closingDown()) return;
        const xcb_window_t id = stage();
        const bool wm = windowManagerRuns();

        auto attributes = reply(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, id), nullptr));
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        if (attributes && attributes->map_state == XCB_MAP_STATE_UNMAPPED) {
            // Iconified (the window manager keeps it, WM_STATE iconic) or withdrawn by another
            // client's unmap: the window manager then forgets it, deleting its WM_STATE and, as
            // EWMH has it, its _NET_WM_STATE and _NET_WM_DESKTOP (icewm its _WIN_LAYER too). Mapped
            // as it is, it would come back an ordinary window, under icewm's task bar and with a
            // button there; its properties are written again first, as at the first show.
            const auto wmState = values(id, atom_[WmState], atom_[WmState]);
            const std::uint32_t state = wmState.empty() ? kWithdrawnState : wmState.front();
            if (wm && state == kNormalState) {
                // Unmapped, and the window manager has not let it go yet: mapped now, the request
                // would reach it before it forgets the window. Its WM_STATE changing brings the
                // next try.
                if (!withdrawing_.isValid()) withdrawing_.start();
                if (withdrawing_.elapsed() < kWithdrawWaitMs) {
                    schedule();
                    xcb_flush(c_);
                    return;
                }
            }
            if (state == kWithdrawnState) writeProperties();
            xcb_map_window(c_, id);
        }
        withdrawing_.invalidate();

        // The modal message box, while one is open, keeps the focus; the stage otherwise.
        const QWidget* modal = QApplication::activeModalWidget();
        const xcb_window_t target = modal && modal->window()->windowHandle() ? xcb_window_t(modal->window()->winId()) : id;
        bool activate = !viewable;
        if (target != id) {
            // A message box iconified on its own would leave the test blocked behind it, unseen.
            auto a = reply(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, target), nullptr));
            if (a && a->map_state != XCB_MAP_STATE_VIEWABLE) {
                xcb_map_window(c_, target);
                activate = true;
            }
        }
        const std::vector<xcb_window_t> own = ownWindows();
        const auto isOwn = [&](xcb_window_t w) { return std::find(own.begin(), own.end(), w) != own.end(); };

        if (wm) {
            // icewm keeps the window's layer in _WIN_LAYER. Put under its task bar's (by another
            // client's request), the window is not asked up by messages: icewm answers the layer
            // above the task bar by dropping _NET_WM_STATE_ABOVE, and that state by the layer under
            // it again. Withdrawn and mapped afresh, it is taken in as at the start, with both.
            const auto layer = values(id, atom_[WinLayer], XCB_ATOM_CARDINAL);
            if (viewable && !layer.empty() && layer.front() < kAboveDock) {
                withdraw(id);
                schedule();
                xcb_flush(c_);
                return;
            }
            const auto states = atoms(id, atom_[NetWmState]);
            const auto has = [&](xcb_atom_t a) { return std::find(states.begin(), states.end(), a) != states.end(); };
            // The kept states the window has lost, asked back two at a time: full screen and above
            // always, the others where the window manager says it knows them.
            const auto supported = atoms(root_, atom_[NetSupported]);
            const auto known = [&](xcb_atom_t a) {
                return a == atom_[Fullscreen] || a == atom_[Above] ||
                       std::find(supported.begin(), supported.end(), a) != supported.end();
            };
            std::vector<xcb_atom_t> missing;
            for (xcb_atom_t a : states_)
                if (!has(a) && known(a)) missing.push_back(a);
            for (std::size_t i = 0; i < missing.size(); i += 2)
                sendToRoot(id, atom_[NetWmState],
                           {1 /* add */, missing[i], i + 1 < missing.size() ? missing[i + 1] : 0, 2 /* pager */, 0});
            activate = activate || has(atom_[Hidden]);
            const auto desktop = values(id, atom_[NetWmDesktop], XCB_ATOM_CARDINAL);
            if (desktop.empty() || desktop.front() != kAllDesktops)
                sendToRoot(id, atom_[NetWmDesktop], {kAllDesktops, 2, 0, 0, 0});
            const auto active = values(root_, atom_[NetActiveWindow], XCB_ATOM_WINDOW);
            activate = activate || active.empty() || !isOwn(active.front());
        } else {
            // No window manager: the program keeps the stage over the screen and in front itself.
            auto tree = reply(xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr));
            const xcb_window_t* children = tree ? xcb_query_tree_children(tree.get()) : nullptr;
            const int count = tree ? xcb_query_tree_children_length(tree.get()) : 0;
            xcb_window_t top = XCB_WINDOW_NONE;
            for (int i = count - 1; i >= 0 && top == XCB_WINDOW_NONE; --i) {
                auto a = reply(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, children[i]), nullptr));
                if (a && a->map_state == XCB_MAP_STATE_VIEWABLE && a->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT)
                    top = children[i];
            }
            if (top != XCB_WINDOW_NONE && !isOwn(top)) {
                const std::uint32_t above = XCB_STACK_MODE_ABOVE;
                xcb_configure_window(c_, id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
                if (target != id) xcb_configure_window(c_, target, XCB_CONFIG_WINDOW_STACK_MODE, &above);
            }
            auto geometry = reply(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, id), nullptr));
            auto screen = reply(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, root_), nullptr));
            if (geometry && screen &&
                (geometry->x != 0 || geometry->y != 0 || geometry->width != screen->width ||
                 geometry->height != screen->height)) {
                const std::array<std::uint32_t, 4> whole{0, 0, screen->width, screen->height};
                xcb_configure_window(c_, id,
                                     XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                         XCB_CONFIG_WINDOW_HEIGHT,
                                     whole.data());
            }
        }

        auto focus = reply(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
        activate = activate || !focus || !isOwn(focus->focus);
        if (activate) {
            if (wm)
                sendToRoot(target, atom_[NetActiveWindow], {2 /* pager: no focus-stealing rules */, XCB_CURRENT_TIME, 0, 0, 0});
            else if (viewable)
                xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, target, XCB_CURRENT_TIME);
        }

        // Keys still go to the program's own window with the focus (a message box); everyone else's
        // come to the stage.
        auto grab = reply(xcb_grab_keyboard_reply(
            c_, xcb_grab_keyboard(c_, 1, id, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr));
        const int status = grab ? grab->status : -1;
        if (status == XCB_GRAB_STATUS_SUCCESS) {
            if (!held_ && reported_) std::fprintf(stderr, "%s: the keyboard is held now\n", qPrintable(qAppName()));
            held_ = true;
            reported_ = false;
        } else {
            // A window manager or another client may hold it for a moment: tried again soon, and
            // said once when it has not come back for a while.
            if (held_ || !failingSince_.isValid()) failingSince_.start();
            held_ = false;
            schedule();
            if (failingSince_.elapsed() >= kStartTriesMs && !reported_) {
                reported_ = true;
                std::fprintf(stderr, "%s: the keyboard cannot be held (grab status %d); running on without it\n",
                             qPrintable(qAppName()), status);
            }
        }
        xcb_flush(c_);
    }

    QWidget* window_;
    xcb_connection_t* c_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    std::array<xcb_atom_t, AtomCount> atom_{};
    HoldPace pace_{this, [this] { restore(); }};
    QElapsedTimer failingSince_, withdrawing_;
    std::vector<xcb_atom_t> states_;  // the _NET_WM_STATE the window is mapped with
    bool held_ = false, reported_ = false;
};

} // namespace

bool holdPupil(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!window || !x11 || !x11->connection()) return true;
    if (!grab_breaking::takeOutOfKeymap(window)) return false;
    new Holder(window, x11->connection());
    return true;
}

void letGo() { grab_breaking::putBackIntoKeymap(); }

} // namespace keyboard_hold
