// The tables of the hold: each window manager's ways out of a full-screen window, the keys that
// leave a program on Windows, and what another client can do to the test without the pupil's keys;
// and where the stage must stay whatever was tried.
#include "desktop_check_p.h"

#include <X11/Xutil.h>

#include <thread>

namespace desktop_check {

const std::vector<WindowsWayOut> kWindowsWaysOut{
    {"Win (the Start menu)", {XK_Super_L}, 0x5B},
    {"Win+Tab (Task View)", {XK_Super_L, XK_Tab}, 0x09},
    {"Win+D (the desktop)", {XK_Super_L, XK_d}, 'D'},
    {"Win+M (every window minimised)", {XK_Super_L, XK_m}, 'M'},
    {"Win+R (the run box)", {XK_Super_L, XK_r}, 'R'},
    {"Win+E (the file manager)", {XK_Super_L, XK_e}, 'E'},
    {"Win+1 (the first program of the task bar)", {XK_Super_L, XK_1}, '1'},
    {"Ctrl+Win+Right (the next virtual desktop)", {XK_Control_L, XK_Super_L, XK_Right}, 0x27},
    {"Ctrl+Win+D (a new virtual desktop)", {XK_Control_L, XK_Super_L, XK_d}, 'D'},
    {"Alt+Tab", {XK_Alt_L, XK_Tab}, 0x09},
    {"Alt+Shift+Tab", {XK_Alt_L, XK_Shift_L, XK_Tab}, 0x09},
    {"Alt+Esc (the next window)", {XK_Alt_L, XK_Escape}, 0x1B},
    {"Ctrl+Esc (the Start menu)", {XK_Control_L, XK_Escape}, 0x1B},
    {"Ctrl+Shift+Esc (the Task Manager)", {XK_Control_L, XK_Shift_L, XK_Escape}, 0x1B},
    {"Alt+Space (the window menu)", {XK_Alt_L, XK_space}, 0x20},
    {"Alt+F4 (a close, which the test ignores)", {XK_Alt_L, XK_F4}, 0x73},
};

// Where the stage falls short of its place: over the whole screen; under a window manager full
// screen, above other windows, out of the task bar and the pager by its states; under icewm also
// stacked over the task bar and with no button there (taskButtons: the count before).
QStringList stageMisplaced(const HoldScene& s, const QString& wm, int taskButtons) {
    QStringList problems;
    const QRect at = rootGeometry(s.d, s.stage);
    if (at != s.screen) problems << "the window is at " + rectText(at) + ", not over the screen " + rectText(s.screen);
    if (wm == "none") return problems;
    const auto states = atomList(s.d, s.stage, "_NET_WM_STATE");
    for (const char* state : {"_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR",
                              "_NET_WM_STATE_SKIP_PAGER"})
        if (!hasAtom(s.d, states, state))
            problems << QString("%1 is not in _NET_WM_STATE (%2)").arg(state, atomNames(s.d, states));
    if (wm != "icewm") return problems;
    const int stagePlace = stackingPlace(s.d, frameOf(s.d, s.stage));
    const int barPlace = stackingPlace(s.d, frameOf(s.d, icewmTaskBar(s.d)));
    if (barPlace < 0 || stagePlace < barPlace)
        problems << QString("the task bar (stacked %1) lies over the test (stacked %2)").arg(barPlace).arg(stagePlace);
    const int buttons = icewmTaskButtons(s.d);
    if (buttons != taskButtons)
        problems << QString("the task bar shows %1 buttons, %2 before").arg(buttons).arg(taskButtons);
    return problems;
}

// Each window manager's ways out of a full-screen window, in its default configuration
// (openbox: /etc/xdg/openbox/rc.xml; icewm: its preferences and keys in /usr/share/icewm).
std::vector<WayOut> waysOut(const QString& wm) {
    const auto keys = [](std::initializer_list<KeySym> k) {
        return [held = std::vector<KeySym>(k)](const Desktop& desktop, const HoldScene&) { chord(desktop, held); };
    };
    if (wm == "openbox") {
        return {
            {"Super+D (show the desktop)", keys({XK_Super_L, XK_d})},
            {"Ctrl+Alt+Right (the desktop on the right)", keys({XK_Control_L, XK_Alt_L, XK_Right})},
            {"Super+F2 (desktop 2)", keys({XK_Super_L, XK_F2})},
            {"Alt+wheel (the next desktop)", [](const Desktop& t, const HoldScene& s) { wheel(t, {XK_Alt_L}, 5, s.quiet); }},
            {"Ctrl+Alt+wheel (the next desktop)",
             [](const Desktop& t, const HoldScene& s) { wheel(t, {XK_Control_L, XK_Alt_L}, 5, s.quiet); }},
            {"Alt+Space, then Iconify in the window menu",
             [](const Desktop& t, const HoldScene&) {
                 chord(t, {XK_Alt_L, XK_space});
                 chord(t, {XK_i});
             }},
            {"Alt+Space, then Send to desktop 2 in the window menu",
             [](const Desktop& t, const HoldScene&) {
                 chord(t, {XK_Alt_L, XK_space});
                 chord(t, {XK_s});
                 chord(t, {XK_Down});
                 chord(t, {XK_Return});
             }},
        };
    }
    if (wm == "windows") {
        std::vector<WayOut> ways;
        for (const WindowsWayOut& way : kWindowsWaysOut)
            ways.push_back({way.name, [held = way.keys](const Desktop& desktop, const HoldScene&) { chord(desktop, held); }});
        return ways;
    }
    if (wm == "icewm") {
        return {
            {"Super (the start menu)", keys({XK_Super_L})},
            {"Ctrl+Esc (the start menu)", keys({XK_Control_L, XK_Escape})},
            {"Ctrl+Alt+T (a terminal)", keys({XK_Control_L, XK_Alt_L, XK_t})},
            {"Ctrl+Alt+Space (the run box)", keys({XK_Control_L, XK_Alt_L, XK_space})},
            {"Ctrl+Alt+Esc (the window list)", keys({XK_Control_L, XK_Alt_L, XK_Escape})},
            {"Ctrl+Alt+Right (the next workspace)", keys({XK_Control_L, XK_Alt_L, XK_Right})},
            {"Ctrl+Alt+2 (workspace 2)", keys({XK_Control_L, XK_Alt_L, XK_2})},
            {"Alt+F11 (out of full screen)", keys({XK_Alt_L, XK_F11})},
            {"Alt+Space, then Move To workspace 2 in the window menu",
             [](const Desktop& t, const HoldScene&) {
                 chord(t, {XK_Alt_L, XK_space});
                 chord(t, {XK_t});
                 chord(t, {XK_2});
             }},
            {"the pointer at the bottom edge (the task bar)",
             [](const Desktop& t, const HoldScene& s) {
                 t.moveTo(QPoint(s.screen.width() / 2, s.screen.height() - 1));
                 std::this_thread::sleep_for(1500ms);
             }},
            {"Ctrl+Alt+H twice (the task bar collapsed and back)",
             [](const Desktop& t, const HoldScene&) {
                 chord(t, {XK_Control_L, XK_Alt_L, XK_h});
                 chord(t, {XK_Control_L, XK_Alt_L, XK_h});
             }},
            // Last but one: once it has been up, icewm takes no workspace or full-screen key until
            // a restart; last: the display reset.
            {"Ctrl+Alt+Del (the logout dialog)", keys({XK_Control_L, XK_Alt_L, XK_Delete})},
            {"Super+P (the display menu)", keys({XK_Super_L, XK_p})},
        };
    }
    return {};
}

// The X server's own grab-breaking keys, where the keymap carries them (grab:break_actions): the
// server acts on them before any client sees the key, so only their absence from the keymap helps.
std::vector<WayOut> serverGrabBreakingKeys() {
    const auto keys = [](std::initializer_list<KeySym> k) {
        return [held = std::vector<KeySym>(k)](const Desktop& desktop, const HoldScene&) { chord(desktop, held); };
    };
    return {
        {"Ctrl+Alt+keypad * (the X server's ClearGrab: every grab dropped and its client disconnected)",
         keys({XK_Control_L, XK_Alt_L, XK_KP_Multiply})},
        {"Ctrl+Alt+keypad / (the X server's Ungrab: every grab dropped)", keys({XK_Control_L, XK_Alt_L, XK_KP_Divide}),
         true},
    };
}

// What another client can do to the test without the pupil's keys.
std::vector<WayOut> attacksFromOutside() {
    return {
        {"another client focuses the other window (XSetInputFocus)",
         [](const Desktop&, const HoldScene& s) {
             XSetInputFocus(s.d, s.other, RevertToParent, CurrentTime);
             XSync(s.d, False);
         }},
        {"another client activates the other window (_NET_ACTIVE_WINDOW)",
         [](const Desktop&, const HoldScene& s) { sendToRoot(s.d, s.other, "_NET_ACTIVE_WINDOW", {2, 0, 0, 0, 0}); }},
        {"another client raises the other window (XRaiseWindow)",
         [](const Desktop&, const HoldScene& s) {
             XRaiseWindow(s.d, s.other);
             XSync(s.d, False);
         }},
        {"another client iconifies the test (XIconifyWindow)",
         [](const Desktop&, const HoldScene& s) {
             XIconifyWindow(s.d, s.stage, DefaultScreen(s.d));
             XSync(s.d, False);
         }},
        {"another client moves the test (XMoveResizeWindow)",
         [](const Desktop&, const HoldScene& s) {
             XMoveResizeWindow(s.d, s.stage, 100, 80, 400, 300);
             XSync(s.d, False);
         }},
        {"another client takes the test's skip-task-bar and skip-pager states away (_NET_WM_STATE)",
         [](const Desktop&, const HoldScene& s) {
             sendToRoot(s.d, s.stage, "_NET_WM_STATE",
                        {0 /* remove */, long(XInternAtom(s.d, "_NET_WM_STATE_SKIP_TASKBAR", False)),
                         long(XInternAtom(s.d, "_NET_WM_STATE_SKIP_PAGER", False)), 2, 0});
         }},
        // icewm's layers: 4 normal windows, under its task bar's.
        {"another client puts the test in the normal layer (_WIN_LAYER 4)",
         [](const Desktop&, const HoldScene& s) { sendToRoot(s.d, s.stage, "_WIN_LAYER", {4, 0, 0, 0, 0}); }},
        // As `xdotool getactivewindow windowunmap` does: the window is withdrawn, and the window
        // manager forgets it and the states it held.
        {"another client unmaps the test (XUnmapWindow)",
         [](const Desktop&, const HoldScene& s) {
             XUnmapWindow(s.d, s.stage);
             XSync(s.d, False);
         },
         true},
    };
}

} // namespace desktop_check
