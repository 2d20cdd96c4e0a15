// The program's window on an X server, as a window manager keeps it: found through the frames,
// its properties and states read, requests sent for it, the stacking order and the input focus;
// and the checks made of it under a window manager, and with none.
#include "desktop_check_p.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <thread>

namespace desktop_check {

std::vector<Window> topLevels(Display* d, Window w) {
    std::vector<Window> found;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count; ++i) {
        XClassHint hint{};
        if (XGetClassHint(d, children[i], &hint)) {
            found.push_back(children[i]);
            XFree(hint.res_name);
            XFree(hint.res_class);
        } else {
            auto below = topLevels(d, children[i]);
            found.insert(found.end(), below.begin(), below.end());
        }
    }
    if (children) XFree(children);
    return found;
}

Window stageWindow(Display* d, const QString& programName) {
    Window best = 0;
    long bestArea = 0;
    for (Window w : topLevels(d, DefaultRootWindow(d))) {
        XClassHint hint{};
        if (!XGetClassHint(d, w, &hint)) continue;
        // Under Wine a Windows program's window is known by its executable's name.
        const QString exe = programName + ".exe";
        const bool ours = programName == hint.res_class || programName == hint.res_name || exe == hint.res_name;
        XFree(hint.res_name);
        XFree(hint.res_class);
        XWindowAttributes a;
        if (ours && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable && long(a.width) * a.height > bestArea) {
            best = w;
            bestArea = long(a.width) * a.height;
        }
    }
    return best;
}

QRect rootGeometry(Display* d, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return {};
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return QRect(x, y, a.width, a.height);
}

QString rectText(QRect r) { return QString("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()); }

// A property holding a list of 32-bit XIDs (atoms, windows) of that type.
std::vector<unsigned long> xidList(Display* d, Window w, const char* property, Atom type) {
    std::vector<unsigned long> xids;
    Atom actualType;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 4096, False, type, &actualType, &format, &count,
                           &after, &data) == Success && data) {
        if (format == 32) {
            const auto* values = reinterpret_cast<const long*>(data);
            xids.assign(values, values + count);
        }
        XFree(data);
    }
    return xids;
}

std::vector<Atom> atomList(Display* d, Window w, const char* property) { return xidList(d, w, property, XA_ATOM); }

std::vector<Window> windowList(Display* d, Window w, const char* property) { return xidList(d, w, property, XA_WINDOW); }

bool hasAtom(Display* d, const std::vector<Atom>& atoms, const char* name) {
    const Atom wanted = XInternAtom(d, name, False);
    return std::find(atoms.begin(), atoms.end(), wanted) != atoms.end();
}

QString atomNames(Display* d, const std::vector<Atom>& atoms) {
    QStringList names;
    for (Atom a : atoms) {
        char* n = XGetAtomName(d, a);
        names << (n ? n : "?");
        if (n) XFree(n);
    }
    return names.join(", ");
}

void sendToRoot(Display* d, Window w, const char* type, std::array<long, 5> data) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, type, False);
    e.xclient.format = 32;
    for (int i = 0; i < 5; ++i) e.xclient.data.l[i] = data[i];
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(d, False);
}

// The window manager's view of the stage, and three ways a pupil or a program could ask to move it.
void checkUnderWindowManager(const Desktop& desktop, const Program& program) {
    Display* d = desktop.programDisplay;
    const Window root = DefaultRootWindow(d);
    const auto supporting = windowList(d, root, "_NET_SUPPORTING_WM_CHECK");
    check(!supporting.empty(), "a window manager runs (_NET_SUPPORTING_WM_CHECK on the root)");

    const Window stage = stageWindow(d, program.name);
    if (!check(stage != 0, "the stage window of " + program.name + " is shown")) return;
    const QRect screen(QPoint(0, 0), rootSize(d));

    const auto managed = windowList(d, root, "_NET_CLIENT_LIST");
    check(std::find(managed.begin(), managed.end(), stage) != managed.end(),
          "the window manager manages the stage (_NET_CLIENT_LIST)");
    // Read after the window manager has taken the window: it rewrites _NET_WM_STATE with what it holds.
    const auto states = atomList(d, stage, "_NET_WM_STATE");
    const QString stateText = atomNames(d, states);
    check(hasAtom(d, states, "_NET_WM_STATE_SKIP_TASKBAR"), "left out of the task bar (_NET_WM_STATE_SKIP_TASKBAR)",
          stateText);
    check(hasAtom(d, states, "_NET_WM_STATE_SKIP_PAGER"), "left out of the pager (_NET_WM_STATE_SKIP_PAGER)", stateText);
    check(hasAtom(d, states, "_NET_WM_STATE_FULLSCREEN"), "full screen (_NET_WM_STATE_FULLSCREEN)", stateText);
    check(rootGeometry(d, stage) == screen, "the stage covers the screen " + rectText(screen),
          rectText(rootGeometry(d, stage)));

    const auto stays = [&](const QString& request) {
        std::this_thread::sleep_for(700ms);
        const QRect now = rootGeometry(d, stage);
        check(now == screen, "after " + request + " the stage still covers the screen", rectText(now));
        screenShows(desktop, program, program.shown, "after " + request + " the scene is where it was", 3s, true);
    };
    // Each request is first made of an ordinary window of our own, which it must move: the window
    // manager does honour it, so the stage staying put is the stage's doing.
    const auto movesOrdinary = [&](const QString& request, const std::function<void(Window)>& move) {
        const Window plain = XCreateSimpleWindow(d, root, 200, 150, 240, 180, 0, 0, 0xffffff);
        XClassHint hint{const_cast<char*>("plain"), const_cast<char*>("Plain")};
        XSetClassHint(d, plain, &hint);
        XMapRaised(d, plain);
        XSync(d, False);
        const bool managed = waitFor(5s, [&] {
            const auto list = windowList(d, root, "_NET_CLIENT_LIST");
            XWindowAttributes a;
            return std::find(list.begin(), list.end(), plain) != list.end() && XGetWindowAttributes(d, plain, &a) &&
                   a.map_state == IsViewable;
        });
        std::this_thread::sleep_for(300ms);
        const QRect was = rootGeometry(d, plain);
        move(plain);
        std::this_thread::sleep_for(700ms);
        const QRect now = rootGeometry(d, plain);
        check(managed && now.topLeft() != was.topLeft(), request + " moves an ordinary window",
              rectText(was) + " -> " + rectText(now));
        XDestroyWindow(d, plain);
        XSync(d, False);
        std::this_thread::sleep_for(300ms);
    };

    // What xdotool windowmove does.
    const auto moveWindow = [&](Window w) {
        XMoveWindow(d, w, 120, 90);
        XSync(d, False);
    };
    movesOrdinary("XMoveWindow to 120,90", moveWindow);
    moveWindow(stage);
    stays("XMoveWindow to 120,90");

    // _NET_MOVERESIZE_WINDOW: static gravity, x and y given, from a pager-like tool.
    const auto moveResize = [&](Window w) {
        sendToRoot(d, w, "_NET_MOVERESIZE_WINDOW", {10 | (1 << 8) | (1 << 9) | (2 << 12), 150, 110, 0, 0});
    };
    movesOrdinary("_NET_MOVERESIZE_WINDOW to 150,110", moveResize);
    moveResize(stage);
    stays("_NET_MOVERESIZE_WINDOW to 150,110");

    // Alt + drag with the left button, the window managers' own move binding.
    const auto altDrag = [&](QPoint from) {
        Display* in = desktop.input;
        const KeyCode alt = XKeysymToKeycode(in, XK_Alt_L);
        desktop.moveTo(from);
        XTestFakeKeyEvent(in, alt, True, CurrentTime);
        XTestFakeButtonEvent(in, 1, True, CurrentTime);
        XSync(in, False);
        for (int i = 1; i <= 20; ++i) {
            std::this_thread::sleep_for(20ms);
            XTestFakeMotionEvent(in, DefaultScreen(in), from.x() + 8 * i, from.y() + 5 * i, CurrentTime);
            XSync(in, False);
        }
        XTestFakeButtonEvent(in, 1, False, CurrentTime);
        XTestFakeKeyEvent(in, alt, False, CurrentTime);
        XSync(in, False);
    };
    // kontrol lies above every other window, out of the pointer's reach: the same window manager's
    // drag is shown to move an ordinary window in the other programs' runs.
    if (program.name != "kontrol")
        movesOrdinary("an Alt + drag by 160,100", [&](Window w) {
            const QRect r = rootGeometry(d, w);
            altDrag(r.center());
        });
    const Placement place(screen.size());
    altDrag(place.at(program.quiet.x(), program.quiet.y()));
    stays("an Alt + drag by 160,100");
}

Window focusWindow(Display* d) {
    Window w = 0;
    int revert = 0;
    XGetInputFocus(d, &w, &revert);
    return w;
}

// With no window manager to give it the focus, the program takes it: its window has the X input
// focus from the start, without a click.
void checkTakesFocus(const Desktop& desktop, const Program& program) {
    Display* d = desktop.programDisplay;
    const Window stage = stageWindow(d, program.name);
    Window focus = 0;
    const bool held = waitFor(5s, [&] {
        focus = focusWindow(d);
        return stage != 0 && focus == stage;
    });
    check(held, "the program's window has the X input focus without a click",
          QString("focus 0x%1, window 0x%2").arg(focus, 0, 16).arg(stage, 0, 16));
}

QString windowName(Display* d, Window w) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    QString text;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after, &data) == Success &&
        data) {
        text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
        XFree(data);
    }
    return text;
}

// The client windows titled so (a message box is "Сообщение"), all or only the shown ones.
std::vector<Window> windowsNamed(Display* d, const QString& title, bool shownOnly) {
    std::vector<Window> found;
    for (Window w : topLevels(d, DefaultRootWindow(d))) {
        XWindowAttributes a;
        if (windowName(d, w) == title && XGetWindowAttributes(d, w, &a) && (!shownOnly || a.map_state == IsViewable))
            found.push_back(w);
    }
    return found;
}

int shownWindowsNamed(Display* d, const QString& title) { return int(windowsNamed(d, title).size()); }

// The ancestor of a window that is a child of the root: the window manager's frame, or itself.
Window frameOf(Display* d, Window w) {
    for (int depth = 0; depth < 16 && w; ++depth) {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == root) return w;
        w = parent;
    }
    return 0;
}

// The place of a child of the root in the stacking order, the bottom one 0; -1 when not there.
int stackingPlace(Display* d, Window top) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    int place = -1;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count))
        for (unsigned i = 0; i < count; ++i)
            if (children[i] == top) place = int(i);
    if (children) XFree(children);
    return place;
}

// icewm's task bar: its window (class TaskBar), and the buttons shown in its task pane, one for
// each window it lists (every one a window of its own in the pane).
Window icewmTaskBar(Display* d) {
    for (Window w : topLevels(d, DefaultRootWindow(d))) {
        XClassHint hint{};
        if (!XGetClassHint(d, w, &hint)) continue;
        const bool bar = QString(hint.res_name) == "icewm" && QString(hint.res_class) == "TaskBar";
        XFree(hint.res_name);
        XFree(hint.res_class);
        if (bar) return w;
    }
    return 0;
}

int icewmTaskButtons(Display* d) {
    const Window bar = icewmTaskBar(d);
    Window root, parent, *panes = nullptr;
    unsigned paneCount = 0;
    int buttons = -1;
    if (!bar || !XQueryTree(d, bar, &root, &parent, &panes, &paneCount)) return buttons;
    for (unsigned i = 0; i < paneCount; ++i) {
        char* title = nullptr;
        const bool pane = XFetchName(d, panes[i], &title) && title && QString(title) == "TaskPane";
        if (title) XFree(title);
        if (!pane) continue;
        Window* children = nullptr;
        unsigned count = 0;
        buttons = 0;
        if (XQueryTree(d, panes[i], &root, &parent, &children, &count))
            for (unsigned j = 0; j < count; ++j) {
                XWindowAttributes a;
                if (XGetWindowAttributes(d, children[j], &a) && a.map_state == IsViewable) ++buttons;
            }
        if (children) XFree(children);
    }
    XFree(panes);
    return buttons;
}

bool keyboardGrabbedByOthers(Display* d) {
    const int status = XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (status == GrabSuccess) XUngrabKeyboard(d, CurrentTime);
    XSync(d, False);
    return status == AlreadyGrabbed;
}

} // namespace desktop_check
