// What the parts of desktop_check share: its way of reporting checks, the scene's place on the
// screen and what each program must show there, the desktop under test (the screen read, XTest
// input), and the checks each part offers the run in main.cpp. Private to desktop_check.
//
// Qt's headers come before X11's here, whose macros (None, Bool, Status...) would break them: a
// file that needs more of Qt or of the journal includes those before this header.
#pragma once

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <sys/types.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace desktop_check {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// ---------------------------------------------------------------------------------------------
// Checks and what they say (check_framework.cpp). Each check prints one line, "ok" on stdout or
// "FAILED" with what was seen on stderr; the run's exit status counts the failures.

void say(const char* format, const QString& text = {});
void failed(const QString& what);
void passed(const QString& what);
bool check(bool condition, const QString& what, const QString& seen = {});
int failureCount();
// Polls the condition every step until it holds or the limit has passed; the last answer.
bool waitFor(std::chrono::milliseconds limit, const std::function<bool()>& condition,
             std::chrono::milliseconds step = 100ms);
// The shell command ran and exited 0.
bool succeeds(const QString& command);

// ---------------------------------------------------------------------------------------------
// The scene and where it lands on a screen of W x H pixels: scaled by s = min(W/800, H/600),
// centred.

struct Placement {
    QSize screen;
    double scale = 1;
    double left = 0, top = 0;

    explicit Placement(QSize size) : screen(size) {
        scale = std::min(size.width() / 800.0, size.height() / 600.0);
        left = (size.width() - 800 * scale) / 2;
        top = (size.height() - 600 * scale) / 2;
    }
    // The screen pixel that shows the middle of scene pixel (x, y).
    QPoint at(int x, int y) const {
        return {int(left + (x + 0.5) * scale), int(top + (y + 0.5) * scale)};
    }
    // The screen pixels wholly inside a scene rectangle, kept a pixel off its edges.
    QRect inside(const QRect& r) const {
        const QPoint a(int(std::ceil(left + r.left() * scale)) + 1, int(std::ceil(top + r.top() * scale)) + 1);
        const QPoint b(int(left + (r.right() + 1) * scale) - 2, int(top + (r.bottom() + 1) * scale) - 2);
        return QRect(a, b);
    }
    bool inScene(QPoint p) const {
        return p.x() >= left && p.y() >= top && p.x() < left + 800 * scale && p.y() < top + 600 * scale;
    }
    QPoint toScene(QPoint p) const { return {int((p.x() - left) / scale), int((p.y() - top) / scale)}; }
};

// ---------------------------------------------------------------------------------------------
// What each program shows, in scene pixels (twips / 15) (scene.cpp).

inline const QColor kPeach(255, 192, 128);      // &H0080C0FF&
inline const QColor kKomplektBack(255, 197, 168); // set by komplekt at load
inline const QColor kPaleBlue(192, 192, 255);   // &H00FFC0C0&
inline const QColor kButtonFace(212, 208, 200);
inline const QColor kWhite(255, 255, 255);
inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 128, 0);
inline const QColor kYellow(255, 255, 0);
inline const QColor kFabricBlue(0, 102, 255);
inline const QColor kDarkGrey(64, 64, 64);

// One thing the screen must show (or must not show).
struct Probe {
    enum Kind { Pixel, RegionHas, RegionLacks, RegionNotAll } kind;
    QRect scene;  // a point is a 1 x 1 rectangle
    QColor colour;
    QString what;
    int tolerance = 28;
};

inline Probe pixel(int x, int y, QColor c, QString what) { return {Probe::Pixel, QRect(x, y, 1, 1), c, what}; }
inline Probe has(QRect r, QColor c, QString what, int tolerance = 60) { return {Probe::RegionHas, r, c, what, tolerance}; }
inline Probe lacks(QRect r, QColor c, QString what, int tolerance = 60) { return {Probe::RegionLacks, r, c, what, tolerance}; }
// Some pixel of the region is far from the colour: something is drawn there.
inline Probe drawn(QRect r, QColor back, QString what) { return {Probe::RegionNotAll, r, back, what, 60}; }

struct Program {
    QString name;
    QColor back;           // the colour of the margins and of the scene's own background
    QRect edgeExcluded;    // a part of the scene's edge covered by a control (otdelka's wheel)
    std::vector<Probe> shown;   // at start
    QPoint quiet;          // a place with no control, for the window manager's move by drag
    struct Step {
        QString what;
        std::vector<QPoint> clicks;
        std::vector<Probe> then;
    };
    std::vector<Step> steps;   // clicks, each followed by what the screen must then show
    std::optional<QPoint> exitButton;
};

// The checks for a program, by its file's name; an empty name when none are known.
Program programFor(const QString& name);

// Kontrol's result and password windows and its level 1 form, in scene pixels.
inline const QRect kRezaltMark(529, 289, 257, 33);           // the label Rez with the mark, red
inline const QRect kTxtPass(593 + 2, 281 + 2, 137 - 4, 23 - 4); // the password field inside its border
inline const QPoint kO111(80, 168), kO112(176, 168), kO113(272, 168), kO121(96, 467);

// Kontrol's name form, which Test1 brings up first when its journal is on.
inline const std::vector<Probe> kNameFormShown{pixel(450, 252, kWhite, "the name form's surname field Familiya"),
                                               pixel(400, 456, kButtonFace, "the name form's button Dalee")};

// ---------------------------------------------------------------------------------------------
// The desktop under test: where the screen is read and where input goes (screen.cpp).

QImage grabX11(Display* display);
// A screenshot of weston's output by weston-screenshooter, which writes a PNG into its working
// folder; weston must have been started with --debug for it to be allowed.
QImage grabWeston();

struct Desktop {
    Display* view = nullptr;     // the X server whose root shows the screen (or null: screenshots)
    Display* input = nullptr;    // the X server that takes XTest input (or null)
    bool westonPointer = false;  // weston's x11 backend moves its pointer by the X pointer's motion
    Display* programDisplay = nullptr;

    QImage grab() const { return view ? grabX11(view) : grabWeston(); }

    void moveTo(QPoint p) const;
    void click(QPoint p) const;
    void key(KeySym symbol, bool shift = false) const;
    // Text typed key by key, a tab as the Tab key. The characters the keyboard map has no key for
    // (Cyrillic letters on a US map) are each given a key that carries nothing, for the time of the
    // typing: the map is changed once before and once after, with a pause for the clients to take
    // it each time. (Wine does not take such a change reliably: type Latin letters there.)
    void type(const QString& text) const;

private:
    // The keys that carry no symbol at all, from the top of the range down.
    std::vector<KeyCode> spareKeycodes() const;
};

// Keys pressed in order and released in reverse, as a chord.
void chord(const Desktop& desktop, const std::vector<KeySym>& keys);
// A turn of the wheel (button 4 up, 5 down) at a place, with modifiers held.
void wheel(const Desktop& desktop, std::initializer_list<KeySym> modifiers, unsigned button, QPoint at);

QSize rootSize(Display* display);
QString sizeText(QSize s);

// How many pixels differ between two pictures of the screen, leaving out those that `ignored`
// names (a blinking caret, the pointer); -1 when the sizes differ. `first` gets the first one.
int pixelsChanged(const QImage& before, const QImage& after, const std::function<bool(int, int)>& ignored,
                  QPoint* first = nullptr);

// ---------------------------------------------------------------------------------------------
// The probes held against the screen (scene.cpp).

// Checks the probes against a screenshot; returns the failures (empty when all held).
QStringList unmet(const QImage& image, const Placement& place, const std::vector<Probe>& probes);
// Polls the screen until the probes hold (with edges: and the screen's edges show the program's
// background); reports what was missing at the end, or with problemsSeen leaves that to the caller.
bool screenShows(const Desktop& desktop, const Program& program, const std::vector<Probe>& probes,
                 const QString& what, std::chrono::milliseconds limit = 10s, bool edges = false,
                 QStringList* problemsSeen = nullptr);

// ---------------------------------------------------------------------------------------------
// The program's window on an X server, through window-manager frames (window_manager.cpp).

std::vector<Window> topLevels(Display* d, Window w);
Window stageWindow(Display* d, const QString& programName);
QRect rootGeometry(Display* d, Window w);
QString rectText(QRect r);
// A property holding a list of 32-bit XIDs (atoms, windows) of that type.
std::vector<unsigned long> xidList(Display* d, Window w, const char* property, Atom type);
std::vector<Atom> atomList(Display* d, Window w, const char* property);
std::vector<Window> windowList(Display* d, Window w, const char* property);
bool hasAtom(Display* d, const std::vector<Atom>& atoms, const char* name);
QString atomNames(Display* d, const std::vector<Atom>& atoms);
void sendToRoot(Display* d, Window w, const char* type, std::array<long, 5> data);
Window focusWindow(Display* d);
QString windowName(Display* d, Window w);
// The client windows titled so (a message box is "Сообщение"), all or only the shown ones.
std::vector<Window> windowsNamed(Display* d, const QString& title, bool shownOnly = true);
int shownWindowsNamed(Display* d, const QString& title);
// The ancestor of a window that is a child of the root: the window manager's frame, or itself.
Window frameOf(Display* d, Window w);
// The place of a child of the root in the stacking order, the bottom one 0; -1 when not there.
int stackingPlace(Display* d, Window top);
// icewm's task bar: its window (class TaskBar), and the buttons shown in its task pane, one for
// each window it lists (every one a window of its own in the pane).
Window icewmTaskBar(Display* d);
int icewmTaskButtons(Display* d);
bool keyboardGrabbedByOthers(Display* d);

// The window manager's view of the stage, and three ways a pupil or a program could ask to move it.
void checkUnderWindowManager(const Desktop& desktop, const Program& program);
// With no window manager to give it: the program's window has the X input focus from the start.
void checkTakesFocus(const Desktop& desktop, const Program& program);

// ---------------------------------------------------------------------------------------------
// Kontrol's lock, its password window and its journal of marks (kontrol_lock.cpp).

// Test1 done, then clicks on the disabled level form under the result and password windows.
void checkKontrolLock(const Desktop& desktop, const Placement& place, const Program& program);
// The pupil's surname, first name and class typed into the name form; the level form follows.
bool enterPupil(const Desktop& desktop, const Program& program, const QStringList& pupil, const QString& typeCommand = {});
// The one record the run left in the journal folder.
void checkJournal(const QString& folder, const QStringList& pupil, const QStringList& listed = {});
// Each refused password is typed and turned down, then the right one ends the program.
void enterKontrolPassword(const Desktop& desktop, const Placement& place, const QStringList& refused,
                          const QString& right);

// ---------------------------------------------------------------------------------------------
// The X server's keymap: each key's actions and explicit components through XKB, and the server's
// grab-breaking actions in it (grab:break_actions: Ctrl+Alt+keypad * and /) (keymap.cpp).

struct KeyAction {
    unsigned char type = 0;  // 0: no action
    std::array<unsigned char, 7> data{};
    bool operator==(const KeyAction&) const = default;
};
struct KeymapKey {
    std::vector<KeyAction> actions;
    unsigned char explicitComponents = 0;
};
// The keys with actions or explicit components, by key code.
using Keymap = std::map<int, KeymapKey>;

std::optional<Keymap> keymapOf(Display* d);
// The X server's private actions "Ungrab" and "ClsGrb" (in any letter case).
bool breaksGrabs(const KeyAction& action);
// Each grab-breaking action of the keymap, said as "key 63: Private(ClsGrb)".
QStringList grabBreakingKeys(const Keymap& keymap);
// Where `now` differs from `before`, said key by key. allowTakenOut: a grab-breaking action that
// became no action, and any change of explicit components, are not differences.
QStringList keymapDifferences(const Keymap& before, const Keymap& now, bool allowTakenOut);

// ---------------------------------------------------------------------------------------------
// Kontrol holds the pupil: the window managers' ways out of a window, tried on the level form with
// the focus in a field and another client's window open, must leave the test on the screen as it
// was, active, with the keyboard (hold.cpp, the tables in hold_ways.cpp).

struct HoldScene {
    Display* d;
    Window stage;
    Window other;      // another client's ordinary window
    QRect screen;
    QPoint quiet;      // a place on the level form with no control
};

struct WayOut {
    QString name;
    std::function<void(const Desktop&, const HoldScene&)> act;
    // Afterwards a digit typed without a click must land in the field with the focus, and go again.
    bool typeAfter = false;
};

// The keys that leave a program on Windows, and the Windows virtual key of the last of each chord,
// which a program given the keyboard is given.
struct WindowsWayOut {
    QString name;
    std::vector<KeySym> keys;
    unsigned virtualKey;
};
extern const std::vector<WindowsWayOut> kWindowsWaysOut;

// Each window manager's ways out of a full-screen window, in its default configuration.
std::vector<WayOut> waysOut(const QString& wm);
// The X server's grab-breaking keys (Ctrl+Alt+keypad * and /), for a keymap that carries them.
std::vector<WayOut> serverGrabBreakingKeys();
// What another client can do to the test without the pupil's keys.
std::vector<WayOut> attacksFromOutside();
// Where the stage falls short of its place (taskButtons: icewm's task bar buttons before).
QStringList stageMisplaced(const HoldScene& s, const QString& wm, int taskButtons);

// Under Wine: how the test is seen from the Windows side, and how the other program comes forward.
struct WindowsHold {
    QString inFront;
    QStringList comeForward;
};

// Kontrol holding the pupil on wm (openbox, icewm, none; windows: kontrol.exe under Wine) on the
// level form of that level, ended by its password. keymapBefore (X11): the keymap before the
// program started, which the hold may change only by taking the grab-breaking actions out; with
// grabBreaking it carries them, and their keys are among the ways out tried.
void checkHold(const Desktop& desktop, const Program& program, const QString& wm, int level, pid_t otherClient,
               const WindowsHold& windows, const Keymap* keymapBefore = nullptr, bool grabBreaking = false);
// Once the test has ended, the keys that leave a program reach the other program.
void checkKeysReachOthers(const Desktop& desktop, const QString& otherFront, const QString& otherLog);

// ---------------------------------------------------------------------------------------------
// Weston: requests the compositor makes of the window, and its on-screen keyboard (compositor.cpp).

void checkCompositorRequests(const Desktop& desktop, const Program& program, const std::function<bool()>& running);
// Kontrol: a letter from weston's on-screen keyboard is refused by a field of question 2.
void checkOnScreenKeyboard(const Desktop& desktop, const Placement& place, const Program& program);

// ---------------------------------------------------------------------------------------------
// The program's process and the X servers (process.cpp).

// The program, started alone, or the command given in its place; -1 when it could not be.
pid_t startProgram(const std::vector<std::string>& command, const QString& hide = {}, const QString& errors = {},
                   const QString& settings = {});

// The started program, watched until it ends.
struct Child {
    pid_t pid = -1;
    int status = 0;       // its wait status, once reaped
    bool reaped = false;

    // Whether it still runs: once it has ended it is reaped, and its status kept.
    bool running();
    // Killed (SIGKILL) and reaped, if it still runs.
    void killIfRunning();
};

// A wait status as said: "exit status N" or "signal N".
QString endText(int status);

// An X server by its address ("x11::5"); null, with a failure said, when it cannot be opened.
Display* openDisplay(const QString& address, const char* what);

} // namespace desktop_check
