// Runs one of the four programs on a desktop that a school might use and checks it as a pupil
// would see it: the scene fills the screen (pixels sampled at the scaled places of its controls and
// along the screen's edges), clicks at the scaled places of controls act on them, and the screen
// has the size it had before once the program has ended. Under a window manager it also checks the
// window's states, its place after move requests, and (kontrol) that clicks on the disabled level
// form neither raise it over the result or password window nor move the keyboard focus.
//
//   desktop_check --program PATH [options]
//     --view x11:DISPLAY       where the screen is read: the root window of that X server
//     --view shot              ... or screenshots by weston-screenshooter (weston started --debug)
//     --input x11:DISPLAY      clicks and keys through XTest on that X server
//     --input weston:DISPLAY   ... on the X server that weston's x11 backend runs in
//     --input none             no input device (weston's headless backend): no clicks
//     --program-display DISPLAY the X server the program talks to, for its screen size and window
//     --wm                     a window manager runs there: check states and move requests
//     --switches               the screen must go to 800 x 600 while the program runs
//     --on-screen-keyboard     kontrol: a letter from weston's on-screen keyboard is refused by a
//                              field of question 2 (instead of the usual clicks)
//     --compositor-requests    weston: its maximise and full-screen keys (Super+Shift+M twice,
//                              Super+Shift+F) leave the program running, full screen, fitted
//     --end click|signal|xkill|sigkill|password|command:CMD
//                              how the program is ended (click: its exit button; signal: SIGTERM;
//                              xkill: its X connection is killed; sigkill: SIGKILL, after it has
//                              started while another client held the keyboard and then taken it;
//                              password: kontrol's password typed into the password window its
//                              lock leaves in front; command: the shell command CMD, such as a
//                              close request sent from outside)
//     --password TEXT          the password that ends kontrol (5830, which holds without a
//                              setting, unless given)
//     --refused-password TEXT  a password kontrol must refuse first, with a message box that
//                              Return closes (may be given more than once)
//     --ignored-close CMD      before the end: the shell command CMD (a close request) leaves the
//                              program running with its scene on the screen
//     --while-running CMD      once the first form is shown: the shell command CMD must succeed
//     --killed                 the end (a command) kills the program: its exit status is not checked,
//                              only reported; whatever gives the display back, it must be back
//     --size-after WxH         the screen must have this size after the end, not the one from
//                              before (another program set it while the program ran)
//     --takes-focus            the X input focus is on the program's window from the start,
//                              with no click (no window manager gives it)
//     -- COMMAND [ARG...]      what is started in place of the program itself (a session command
//                              that runs it); it must end when the program does
//     --hold openbox|icewm|none kontrol holding the pupil on that window manager: its ways out and
//                              other clients' requests tried on a level form, ended by the password
//     --hold windows           ... kontrol.exe under Wine, without a window manager: the keys that
//                              leave a program on Windows, and another Windows program coming
//                              forward; the options below say how that program is run and seen
//     --other CMD              the other program's window, started by the shell command CMD before
//                              the program (else an xmessage)
//     --in-front CMD           the shell command CMD tells whether the test is what the pupil sees
//                              and types into (foreground, topmost, nothing above it)
//     --come-forward CMD       the other program comes forward by the shell command CMD (may be
//                              given more than once)
//     --other-front CMD        after the password: CMD gives the other program the keyboard, and
//     --other-log FILE         ... the same keys are pressed again and must reach it: FILE is where
//                              it writes down each key it is given (\"down XX\", the virtual key)
//     --level 1|2              the level form for --hold
//     --hide FOLDER            the program sees an empty FOLDER (the machine's password setting)
//     --settings FILE          ... holding a copy of FILE under its own name: the machine's settings
//                              as the test gives them (kontrol's journal turned on)
//     --journal FOLDER         kontrol keeps its journal in FOLDER (which --settings names): the
//                              name form comes before the level, and the record the run leaves
//                              there is read back and checked
//     --pupil SURNAME;NAME;CLASS  what is typed into the name form (Cyrillic letters through a key
//                              mapped for the moment, which Wine does not take reliably; default
//                              "Иванова;Анна;7б")
// The program inherits the environment (DISPLAY or WAYLAND_DISPLAY, QT_QPA_PLATFORM). Exits 0
// only when every check held; each failure is printed with what was seen.
#include "journal/pupil.h"
#include "journal/record.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

int failures = 0;

void say(const char* format, const QString& text = {}) {
    std::printf(format, qPrintable(text));
    std::printf("\n");
}

void failed(const QString& what) {
    ++failures;
    std::fprintf(stderr, "desktop_check: FAILED: %s\n", qPrintable(what));
}

void passed(const QString& what) { std::printf("desktop_check: ok: %s\n", qPrintable(what)); }

bool check(bool condition, const QString& what, const QString& seen = {}) {
    if (condition)
        passed(what);
    else
        failed(seen.isEmpty() ? what : what + " (seen: " + seen + ")");
    return condition;
}

bool waitFor(std::chrono::milliseconds limit, const std::function<bool()>& condition,
             std::chrono::milliseconds step = 100ms) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(step);
    }
    return condition();
}

QString name(const QColor& c) { return QString("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()); }

bool near(QRgb pixel, const QColor& colour, int tolerance) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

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

// How many pixels differ between two pictures of the screen, leaving out those that `ignored`
// names (a blinking caret, the pointer); -1 when the sizes differ. `first` gets the first one.
int pixelsChanged(const QImage& before, const QImage& after, const std::function<bool(int, int)>& ignored,
                  QPoint* first = nullptr) {
    if (before.size() != after.size()) return -1;
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y) && !ignored(x, y) && changed++ == 0 && first)
                *first = QPoint(x, y);
    return changed;
}

// ---------------------------------------------------------------------------------------------
// What each program shows, in scene pixels (twips / 15).

const QColor kPeach(255, 192, 128);      // &H0080C0FF&
const QColor kKomplektBack(255, 197, 168); // set by komplekt at load
const QColor kPaleBlue(192, 192, 255);   // &H00FFC0C0&
const QColor kButtonFace(212, 208, 200);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kYellow(255, 255, 0);
const QColor kFabricBlue(0, 102, 255);
const QColor kDarkGrey(64, 64, 64);

// One thing the screen must show (or must not show).
struct Probe {
    enum Kind { Pixel, RegionHas, RegionLacks, RegionNotAll } kind;
    QRect scene;  // a point is a 1 x 1 rectangle
    QColor colour;
    QString what;
    int tolerance = 28;
};

Probe pixel(int x, int y, QColor c, QString what) { return {Probe::Pixel, QRect(x, y, 1, 1), c, what}; }
Probe has(QRect r, QColor c, QString what, int tolerance = 60) { return {Probe::RegionHas, r, c, what, tolerance}; }
Probe lacks(QRect r, QColor c, QString what, int tolerance = 60) { return {Probe::RegionLacks, r, c, what, tolerance}; }
// Some pixel of the region is far from the colour: something is drawn there.
Probe drawn(QRect r, QColor back, QString what) { return {Probe::RegionNotAll, r, back, what, 60}; }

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

Program programFor(const QString& name) {
    if (name == "zadanie") {
        return {name, kPeach, {},
                {pixel(176, 196, kWhite, "picture of the square button KnKvadr"),
                 pixel(616, 196, kWhite, "picture of the circle button KnKrug"),
                 pixel(716, 572, kButtonFace, "face of the exit button Vixod"),
                 lacks(QRect(144, 504, 121, 17), kGreen, "no verdict under ModKvadr yet")},
                {400, 270},
                {{"model ModKvadr, then the square button KnKvadr",
                  {{204, 416}, {176, 196}},
                  {has(QRect(144, 504, 121, 17), kGreen, "the green verdict \"Правильно\" under ModKvadr")}}},
                QPoint(752, 580)};
    }
    if (name == "komplekt") {
        return {name, kKomplektBack, {},
                {pixel(22, 430, kWhite, "apron part Fartuk1"),
                 pixel(566, 430, kWhite, "apron part Fartuk3"),
                 pixel(764, 12, kButtonFace, "face of the exit button Vixod"),
                 lacks(QRect(120, 560, 13, 13), kRed, "no mark under Fartuk1 yet")},
                {400, 320},
                {{"apron part Fartuk1",
                  {{124, 489}},
                  {has(QRect(120, 560, 13, 13), kRed, "the red mark TF1 under Fartuk1"),
                   drawn(QRect(80, 112, 70, 80), kKomplektBack, "the bib Grudka1 shown")}}},
                QPoint(772, 20)};
    }
    if (name == "otdelka") {
        return {name, kPeach, QRect(0, 0, 300, 300),
                {pixel(146, 80, kRed, "red sector of the colour wheel"),
                 pixel(230, 170, kYellow, "yellow sector of the colour wheel"),
                 pixel(400, 440, kFabricBlue, "blue apron F2"),
                 pixel(772, 12, kButtonFace, "face of the exit button Vixod"),
                 pixel(656, 96, kPeach, "no colour button above apron 3 yet")},
                {500, 200},
                {{"apron F3", {{663, 420}}, {pixel(656, 96, kRed, "the red button KK3 above apron 3")}},
                 {"the red button KK3",
                  {{656, 96}},
                  {drawn(QRect(552, 568, 222, 25), kPeach, "a verdict in Soob3 under apron 3")}}},
                QPoint(780, 20)};
    }
    if (name == "kontrol") {
        return {name, kPaleBlue, {},
                {pixel(126, 446, kButtonFace, "face of Test1"),
                 pixel(772, 12, kButtonFace, "face of the exit button Vixod"),
                 pixel(278, 558, kPaleBlue, "no results button Rez1 on the menu")},
                {400, 330},
                {{"Test1", {{216, 456}}, {pixel(278, 558, kButtonFace, "Uroven1 with its results button Rez1")}}},
                std::nullopt};
    }
    return {};
}

// Kontrol's result and password windows and its level 1 form, in scene pixels.
const QRect kRezaltMark(529, 289, 257, 33);           // the label Rez with the mark, red
const QRect kTxtPass(593 + 2, 281 + 2, 137 - 4, 23 - 4); // the password field inside its border
const QPoint kO111(80, 168), kO112(176, 168), kO113(272, 168), kO121(96, 467);

// ---------------------------------------------------------------------------------------------
// Reading the screen.

QImage grabX11(Display* display) {
    const Window root = DefaultRootWindow(display);
    XWindowAttributes a;
    XGetWindowAttributes(display, root, &a);
    XImage* image = XGetImage(display, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image) return {};
    QImage out(a.width, a.height, QImage::Format_RGB32);
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 && image->green_mask == 0xff00 &&
                        image->blue_mask == 0xff && image->byte_order == LSBFirst;
    for (int y = 0; y < a.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        if (direct) {
            const auto* source = reinterpret_cast<const quint32*>(image->data + y * image->bytes_per_line);
            for (int x = 0; x < a.width; ++x) line[x] = 0xff000000u | source[x];
        } else {
            for (int x = 0; x < a.width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                line[x] = qRgb(int((p & image->red_mask) >> 16), int((p & image->green_mask) >> 8), int(p & image->blue_mask));
            }
        }
    }
    XDestroyImage(image);
    return out;
}

// A screenshot of weston's output by weston-screenshooter, which writes a PNG into its working
// folder; weston must have been started with --debug for it to be allowed.
QImage grabWeston() {
    char folder[] = "/tmp/desktop-shot.XXXXXX";
    if (!mkdtemp(folder)) return {};
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder) != 0) _exit(126);
        execlp("weston-screenshooter", "weston-screenshooter", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    const bool ended = waitFor(10s, [&] { return waitpid(child, &status, WNOHANG) == child; }, 20ms);
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    QImage image;
    const QDir dir(folder);
    for (const QFileInfo& file : dir.entryInfoList({"*.png"}, QDir::Files)) {
        image.load(file.filePath());
        QFile::remove(file.filePath());
    }
    dir.rmdir(folder);
    return image.convertToFormat(QImage::Format_RGB32);
}

// ---------------------------------------------------------------------------------------------
// The desktop under test.

struct Desktop {
    Display* view = nullptr;     // the X server whose root shows the screen (or null: screenshots)
    Display* input = nullptr;    // the X server that takes XTest input (or null)
    bool westonPointer = false;  // weston's x11 backend moves its pointer by the X pointer's motion
    Display* programDisplay = nullptr;

    QImage grab() const { return view ? grabX11(view) : grabWeston(); }

    void moveTo(QPoint p) const {
        if (westonPointer) {
            // Weston follows the X pointer's relative motion from its own position: drive it into the
            // top-left corner first, where it stops, then move it by the wanted offset.
            const int screenNumber = DefaultScreen(input);
            XTestFakeMotionEvent(input, screenNumber, DisplayWidth(input, screenNumber) - 1,
                                 DisplayHeight(input, screenNumber) - 1, CurrentTime);
            XSync(input, False);
            std::this_thread::sleep_for(30ms);
            XTestFakeMotionEvent(input, screenNumber, 0, 0, CurrentTime);
            XSync(input, False);
            std::this_thread::sleep_for(30ms);
        }
        XTestFakeMotionEvent(input, DefaultScreen(input), p.x(), p.y(), CurrentTime);
        XSync(input, False);
        std::this_thread::sleep_for(50ms);
    }

    void click(QPoint p) const {
        moveTo(p);
        XTestFakeButtonEvent(input, 1, True, CurrentTime);
        XSync(input, False);
        std::this_thread::sleep_for(30ms);
        XTestFakeButtonEvent(input, 1, False, CurrentTime);
        XSync(input, False);
        std::this_thread::sleep_for(150ms);
    }

    void key(KeySym symbol, bool shift = false) const {
        const KeyCode code = XKeysymToKeycode(input, symbol);
        const KeyCode shiftCode = XKeysymToKeycode(input, XK_Shift_L);
        if (shift) XTestFakeKeyEvent(input, shiftCode, True, CurrentTime);
        XTestFakeKeyEvent(input, code, True, CurrentTime);
        XSync(input, False);
        std::this_thread::sleep_for(30ms);
        XTestFakeKeyEvent(input, code, False, CurrentTime);
        if (shift) XTestFakeKeyEvent(input, shiftCode, False, CurrentTime);
        XSync(input, False);
        std::this_thread::sleep_for(100ms);
    }

    // Text typed key by key, a tab as the Tab key. The characters the keyboard map has no key for
    // (Cyrillic letters on a US map) are each given a key that carries nothing, for the time of the
    // typing: the map is changed once before and once after, with a pause for the clients to take
    // it each time. (Wine does not take such a change reliably: type Latin letters there.)
    void type(const QString& text) const {
        const auto symbolOf = [](QChar ch) {
            return ch.unicode() < 0x100 ? KeySym(ch.unicode()) : KeySym(0x01000000 + ch.unicode());
        };
        std::vector<KeyCode> spare = spareKeycodes();
        std::vector<KeyCode> borrowed;
        for (const QChar ch : text) {
            const KeySym symbol = symbolOf(ch);
            if (ch == u'\t' || XKeysymToKeycode(input, symbol) != 0) continue;
            if (spare.empty()) {
                failed(QString("no spare key to type %1 with").arg(ch));
                break;
            }
            KeySym both[2] = {symbol, symbol};
            XChangeKeyboardMapping(input, spare.back(), 2, both, 1);
            XSync(input, False);  // found by XKeysymToKeycode from now on
            borrowed.push_back(spare.back());
            spare.pop_back();
        }
        if (!borrowed.empty()) std::this_thread::sleep_for(700ms);
        for (const QChar ch : text) {
            if (ch == u'\t') {
                key(XK_Tab);
                continue;
            }
            const KeySym symbol = symbolOf(ch);
            const KeyCode code = XKeysymToKeycode(input, symbol);
            if (code != 0) key(symbol, XkbKeycodeToKeysym(input, code, 0, 0) != symbol);
        }
        for (const KeyCode code : borrowed) {
            KeySym none[2] = {NoSymbol, NoSymbol};
            XChangeKeyboardMapping(input, code, 2, none, 1);
        }
        if (!borrowed.empty()) {
            XSync(input, False);
            std::this_thread::sleep_for(700ms);
        }
    }

private:
    // The keys that carry no symbol at all, from the top of the range down.
    std::vector<KeyCode> spareKeycodes() const {
        int low = 0, high = 0;
        XDisplayKeycodes(input, &low, &high);
        int perCode = 0;
        KeySym* map = XGetKeyboardMapping(input, KeyCode(low), high - low + 1, &perCode);
        std::vector<KeyCode> spare;
        for (int code = low; code <= high && map; ++code) {
            bool empty = true;
            for (int i = 0; i < perCode; ++i) empty = empty && map[(code - low) * perCode + i] == NoSymbol;
            if (empty) spare.push_back(KeyCode(code));
        }
        if (map) XFree(map);
        return spare;
    }
};

QSize rootSize(Display* display) {
    const int s = DefaultScreen(display);
    // Ask the server, not the cached connection data: RandR changes the root's size.
    Window root;
    int x, y;
    unsigned w, h, border, depth;
    XGetGeometry(display, RootWindow(display, s), &root, &x, &y, &w, &h, &border, &depth);
    return QSize(int(w), int(h));
}

QString sizeText(QSize s) { return QString("%1x%2").arg(s.width()).arg(s.height()); }

// Checks the probes against a screenshot; returns the failures (empty when all held).
QStringList unmet(const QImage& image, const Placement& place, const std::vector<Probe>& probes) {
    QStringList problems;
    for (const Probe& probe : probes) {
        if (probe.kind == Probe::Pixel) {
            const QPoint p = place.at(probe.scene.x(), probe.scene.y());
            const QRgb seen = image.valid(p) ? image.pixel(p) : 0;
            if (!near(seen, probe.colour, probe.tolerance))
                problems << QString("%1: %2 expected at scene %3,%4 = screen %5,%6, seen %7")
                                .arg(probe.what, name(probe.colour))
                                .arg(probe.scene.x()).arg(probe.scene.y()).arg(p.x()).arg(p.y())
                                .arg(name(QColor(seen)));
            continue;
        }
        const QRect r = place.inside(probe.scene).intersected(image.rect());
        int matching = 0, far = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (near(p, probe.colour, probe.tolerance)) ++matching;
                if (!near(p, probe.colour, 60)) ++far;
            }
        const QString where = QString("screen %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        if (probe.kind == Probe::RegionHas && matching < 3)
            problems << QString("%1: no %2 in %3").arg(probe.what, name(probe.colour), where);
        if (probe.kind == Probe::RegionLacks && matching > 0)
            problems << QString("%1: %2 pixels of %3 in %4").arg(probe.what).arg(matching).arg(name(probe.colour), where);
        if (probe.kind == Probe::RegionNotAll && far == 0)
            problems << QString("%1: nothing but %2 in %3").arg(probe.what, name(probe.colour), where);
    }
    return problems;
}

// Every pixel along the screen's four edges shows the program's background: the scene or its
// margins reach every edge, and nothing else (desktop, panel, black) is seen there.
QStringList edgeProblems(const QImage& image, const Placement& place, const Program& program) {
    QStringList problems;
    const int w = image.width(), h = image.height();
    std::vector<QPoint> points;
    for (int i = 0; i <= 40; ++i) {
        const int x = std::min(w - 1, i * w / 40), y = std::min(h - 1, i * h / 40);
        points.insert(points.end(), {QPoint(x, 0), QPoint(x, h - 1), QPoint(0, y), QPoint(w - 1, y)});
    }
    for (const QPoint& p : points) {
        if (place.inScene(p) && program.edgeExcluded.contains(place.toScene(p))) continue;
        if (!near(image.pixel(p), program.back, 12))
            problems << QString("edge pixel %1,%2 is %3, not the background %4")
                            .arg(p.x()).arg(p.y()).arg(name(QColor(image.pixel(p))), name(program.back));
    }
    return problems;
}

// Polls the screen until the probes hold; reports what was missing at the end.
bool screenShows(const Desktop& desktop, const Program& program, const std::vector<Probe>& probes,
                 const QString& what, std::chrono::milliseconds limit = 10s, bool edges = false,
                 QStringList* problemsSeen = nullptr) {
    QStringList problems;
    QImage image;
    waitFor(limit, [&] {
        image = desktop.grab();
        if (image.isNull()) {
            problems = QStringList{"no screenshot could be taken"};
            return false;
        }
        const Placement place(image.size());
        problems = unmet(image, place, probes);
        if (edges) problems << edgeProblems(image, place, program);
        return problems.isEmpty();
    }, 200ms);
    if (problemsSeen) {  // the caller judges: nothing is reported here
        *problemsSeen = problems;
        return problems.isEmpty();
    }
    return check(problems.isEmpty(), what, problems.join("; "));
}

// ---------------------------------------------------------------------------------------------
// The program's window on an X server, through window-manager frames.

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

// Kontrol after Test1: both questions visited, the level scored; then clicks on the disabled level
// form while the result window, and later the password window, lies over it. Neither may come to
// the front nor lose the keyboard focus: Space must still press the result window's exit button,
// and typed characters must still land in the password field.
void checkKontrolLock(const Desktop& desktop, const Placement& place, const Program& program) {
    const auto at = [&](QPoint p) { return place.at(p.x(), p.y()); };
    const std::vector<Probe> rezaltShown{has(kRezaltMark, kRed, "the result window Rezalt in front, with its red mark"),
                                         has(QRect(649, 329, 25, 25), kButtonFace, "Rezalt's exit button", 12)};
    const auto passShown = pixel(kTxtPass.x() + 3, kTxtPass.y() + 9, kWhite, "the password window Pass in front, its empty field");

    // Question 1 by a click, question 2 by Tab into its first field, then back to Rez1 with
    // Shift+Tab and Space: a field with the focus can bring up an on-screen keyboard (weston's)
    // over the lower part of the screen, where Rez1 and the fields lie.
    desktop.click(at(kO111));
    for (int i = 0; i < 4; ++i) desktop.key(XK_Tab);
    for (int i = 0; i < 5; ++i) desktop.key(XK_Tab, true);
    desktop.key(XK_space);
    if (!screenShows(desktop, program, rezaltShown, "after both questions and Rez1 the mark is shown")) return;
    Display* focusDisplay = desktop.programDisplay;
    const Window focusBefore = focusDisplay ? focusWindow(focusDisplay) : 0;

    // Clicks on the disabled level form: a check box, a field, the empty form beside the result.
    const std::vector<QPoint> onLevel{kO112, kO113, {450, 300}, {520, 240}};
    const auto clickLevel = [&](const QString& over) {
        // The pointer rests on the first place in both pictures, as weston draws it into its output.
        desktop.moveTo(at(onLevel.front()));
        const QImage before = desktop.grab();
        for (QPoint p : onLevel) desktop.click(at(p));
        desktop.moveTo(at(onLevel.front()));
        std::this_thread::sleep_for(300ms);
        const QImage after = desktop.grab();
        // Nothing on the screen may change, apart from the pointer weston draws into its output and
        // the blinking caret of the password field.
        const QRect caret = place.inside(kTxtPass).adjusted(-4, -4, 4, 4);
        QPoint first;
        const int changed = pixelsChanged(before, after, [&](int x, int y) {
            if (caret.contains(x, y)) return true;
            for (QPoint p : onLevel) {
                const QPoint s = at(p);
                if (std::abs(x - s.x()) < 40 && std::abs(y - s.y()) < 40) return true;
            }
            return false;
        }, &first);
        check(changed == 0,
              "clicks on the disabled level form change nothing on the screen while " + over + " is in front",
              QString("%1 pixels changed, the first at %2,%3").arg(changed).arg(first.x()).arg(first.y()));
        if (focusDisplay)
            check(focusWindow(focusDisplay) == focusBefore, "the X input focus stays where it was",
                  QString("0x%1, was 0x%2").arg(focusWindow(focusDisplay), 0, 16).arg(focusBefore, 0, 16));
    };

    clickLevel("Rezalt");
    screenShows(desktop, program, rezaltShown, "Rezalt stays in front of the level form", 2s);
    desktop.key(XK_space);  // the focus is on Rezalt's exit button, so Space presses it
    screenShows(desktop, program, {passShown, lacks(kRezaltMark, kRed, "the mark covered by Pass")},
                "Space pressed Rezalt's exit button, which the focus had kept: Pass is shown over Rezalt");

    clickLevel("Pass");
    screenShows(desktop, program, {passShown, lacks(kRezaltMark, kRed, "the mark covered by Pass")},
                "Pass stays in front of the level form", 2s);
    desktop.key(XK_7);
    desktop.key(XK_7);
    screenShows(desktop, program, {has(kTxtPass, kDarkGrey, "asterisks in the password field", 40)},
                "typed characters land in the password field, which kept the focus");
}

// ---------------------------------------------------------------------------------------------
// Kontrol's journal of marks: the name form after Test1, and the record the run leaves.

const std::vector<Probe> kNameFormShown{pixel(450, 252, kWhite, "the name form's surname field Familiya"),
                                        pixel(400, 456, kButtonFace, "the name form's button Dalee")};

// The pupil's surname, first name and class typed in (Tab between them, Enter at the end); the
// level form follows.
bool enterPupil(const Desktop& desktop, const Program& program, const QStringList& pupil) {
    desktop.type(pupil.value(0) + u'\t' + pupil.value(1) + u'\t' + pupil.value(2));
    if (const char* keep = std::getenv("DESKTOP_CHECK_SHOTS")) desktop.grab().save(QString(keep) + "/name-form.png");
    desktop.key(XK_Return);
    return screenShows(desktop, program, {pixel(278, 558, kButtonFace, "Uroven1 with its results button Rez1")},
                       "Enter in the class field goes on to Uroven1");
}

// One record in the journal folder, nothing else: the pupil as typed (tidied as the form keeps
// names), level 1 with the answers checkKontrolLock gives ("Ст" ticked, the rest as the level
// opened: 2 right, the mark 2).
void checkJournal(const QString& folder, const QStringList& pupil) {
    const QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (!check(files.size() == 1 && files.front().endsWith(".json"), "the journal folder holds one record, nothing else",
               files.join(", ")))
        return;
    const journal::ReadResult read = journal::readFile(folder + u'/' + files.front());
    if (!check(read.status == journal::ReadStatus::Fine, "the record " + files.front() + " reads back whole", read.problem))
        return;
    const journal::Record& r = read.record;
    const QString who = QString("%1 %2, %3").arg(r.surname, r.name, r.schoolClass);
    check(r.surname == QString::fromStdString(journal::NormalName(pupil.value(0).toStdString())) &&
              r.name == QString::fromStdString(journal::NormalName(pupil.value(1).toStdString())) &&
              r.schoolClass == QString::fromStdString(journal::NormalClass(pupil.value(2).toStdString())),
          "the record names the pupil as typed: " + pupil.join(' '), who);
    QStringList answers;
    for (const journal::Answer& a : r.answers) answers << a.cell + '=' + a.value + (a.right ? "+" : "-");
    const QString expected = "O111=1-,O112=0-,O113=0-,O114=0+,O121=-,O122=-,O123=+,O124=-";
    check(r.level == 1 && answers.join(',') == expected && r.right == 2 && r.mark == 2,
          "the record holds level 1, each answer as left and whether it counted, 2 right, the mark 2",
          QString("level %1, %2, %3 right, mark %4").arg(r.level).arg(answers.join(',')).arg(r.right).arg(r.mark));
    say("desktop_check: the record: %s", who + QString(", %1 on %2, from %3 to %4")
                                               .arg(r.account, r.computer, r.started.toString(Qt::ISODateWithMs),
                                                    r.finished.toString(Qt::ISODateWithMs)));
}

// Kontrol's fields of question 2 take the digits 1, 2 and 3 only, whatever way a character comes
// in. Weston brings up its on-screen keyboard (an input method) for a field with the focus: a letter
// tapped there must not land in the field either.
void checkOnScreenKeyboard(const Desktop& desktop, const Placement& place, const Program& program) {
    desktop.click(place.at(216, 456));  // Test1
    if (!screenShows(desktop, program, program.steps.front().then, "Uroven1 is shown")) return;
    const QRect field(80, 456, 33, 23);
    desktop.click(place.at(kO121.x(), kO121.y()));
    // The keyboard slides in over the lower part of the screen: its top edge is the highest dark row
    // with a pale key face under it, in the middle half of the screen's width.
    std::optional<int> top;
    QImage image;
    waitFor(5s, [&] {
        std::this_thread::sleep_for(300ms);  // let it come to rest
        image = desktop.grab();
        if (const char* keep = std::getenv("DESKTOP_CHECK_SHOTS")) image.save(QString(keep) + "/keyboard.png");
        top.reset();
        for (int x = image.width() / 4; x < image.width() * 3 / 4; x += 7)
            for (int y = image.height() / 2; y < image.height() - 30; ++y) {
                const QRgb p = image.pixel(x, y), below = image.pixel(x, y + 6);
                if (qRed(p) < 50 && qGreen(p) < 50 && qBlue(p) < 50 && qRed(below) > 200 && qGreen(below) > 200 &&
                    qBlue(below) > 200) {
                    if (!top || y < *top) top = y;
                    break;
                }
            }
        return top.has_value();
    });
    if (!check(top.has_value(), "weston's on-screen keyboard comes up for the field O121")) return;
    // Its first key, the letter q, lies at the left end of the top row.
    int left = 0;
    while (left < image.width() - 1 && qRed(image.pixel(left, *top + 3)) >= 50) ++left;
    say("desktop_check: the on-screen keyboard's top row starts at %s", QString("%1,%2").arg(left).arg(*top));
    const QPoint firstKey(left + 25, *top + 25), spaceBar(left + 200, *top + 175), pageKey(left + 30, *top + 175);
    const QRect field2(184, 456, 33, 23);  // O122
    const auto inField = [&](const QRect& f) { return f.adjusted(3, 3, -3, -3); };

    // The keyboard holds what is tapped as uncommitted text until a space hands it to the field.
    desktop.click(firstKey);  // q
    desktop.click(spaceBar);
    desktop.moveTo(place.at(program.quiet.x(), program.quiet.y()));
    desktop.key(XK_Tab);  // on to O122: O121's caret is not mistaken for a letter, and O122 has the focus
    std::this_thread::sleep_for(300ms);
    screenShows(desktop, program, {lacks(inField(field), kDarkGrey, "no letter in O121", 40)},
                "a letter from the on-screen keyboard is refused by the field O121, as typed ones are", 1s);

    // The same way, a digit that the field takes does land: the keyboard does hand its text over.
    desktop.click(pageKey);   // ?123: the page of digits, whose first key is 1
    desktop.click(firstKey);
    desktop.click(spaceBar);
    desktop.moveTo(place.at(program.quiet.x(), program.quiet.y()));
    desktop.key(XK_Tab);  // on to O123
    std::this_thread::sleep_for(300ms);
    if (const char* keep = std::getenv("DESKTOP_CHECK_SHOTS")) desktop.grab().save(QString(keep) + "/acted.png");
    screenShows(desktop, program, {has(inField(field2), kDarkGrey, "the digit 1 in O122", 40)},
                "a digit from the on-screen keyboard lands in the field O122", 2s);
}

// Kontrol's password window, in front with the two characters its lock check typed: they are
// taken back, the password that holds without a settings file (5830) is typed, and Tab moves on to
// the OK button, which Space presses.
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

// Kontrol's password window, in front with the characters its lock check typed into its field.
const QPoint kCmdOK(529 + 104 + 28, 233 + 88 + 12);

int changedPixels(const QImage& a, const QImage& b, const QRect& area) {
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.valid(x, y) && b.valid(x, y) && a.pixel(x, y) != b.pixel(x, y)) ++changed;
    return changed;
}

// The field's text replaced: a click into it (the focus may be on OK), End, one BackSpace for each
// character there, then the new text (Latin-1 characters are their own keysyms).
void retype(const Desktop& desktop, const Placement& place, int typedBefore, const QString& text) {
    desktop.click(place.at(kTxtPass.center().x(), kTxtPass.center().y()));
    desktop.key(XK_End);
    for (int i = 0; i < typedBefore; ++i) desktop.key(XK_BackSpace);
    for (QChar c : text) desktop.key(KeySym(c.unicode()));
}

// OK pressed on a wrong password: a message box must come up, and Return must close it and leave
// the password window as it was.
void refusedPassword(const Desktop& desktop, const Placement& place, const QString& shown) {
    const QRect around = place.inside(QRect(400, 150, 400, 300));  // Pass and where its message box lies
    desktop.moveTo(place.at(kCmdOK.x(), kCmdOK.y()));
    const QImage before = desktop.grab();
    desktop.click(place.at(kCmdOK.x(), kCmdOK.y()));
    QImage refused;
    waitFor(5s, [&] {
        refused = desktop.grab();
        return changedPixels(before, refused, around) > 2000;
    });
    if (const char* keep = std::getenv("DESKTOP_CHECK_SHOTS")) refused.save(QString(keep) + "/refused-" + shown + ".png");
    check(changedPixels(before, refused, around) > 2000, "the password " + shown + " is refused with a message box",
          QString("%1 pixels changed").arg(changedPixels(before, refused, around)));
    desktop.key(XK_Return);
    // As before but for the focus, which the box gives back to the OK button (its focus frame, the
    // field's caret): a few hundred pixels, where the box covered thousands.
    QImage closed;
    waitFor(5s, [&] {
        closed = desktop.grab();
        return changedPixels(before, closed, around) < 400;
    });
    check(changedPixels(before, closed, around) < 400, "Return closes that message box; the password window is as before",
          QString("%1 pixels differ").arg(changedPixels(before, closed, around)));
}

// Each refused password is typed and turned down, then the right one is typed and Tab moves on to
// the OK button, which Space presses.
void enterKontrolPassword(const Desktop& desktop, const Placement& place, const QStringList& refused,
                          const QString& right) {
    int typed = 2;  // checkKontrolLock's "77"
    for (const QString& wrong : refused) {
        retype(desktop, place, typed, wrong);
        typed = int(wrong.size());
        refusedPassword(desktop, place, wrong);
    }
    retype(desktop, place, typed, right);
    desktop.key(XK_Tab);
    desktop.key(XK_space);
}

// ---------------------------------------------------------------------------------------------
// Kontrol holds the pupil: the window managers' ways out of a window, tried on the level form with
// the focus in a field and another client's window open, must leave the test on the screen as it
// was, active, with the keyboard.

// Keys pressed in order and released in reverse, as a chord.
void chord(const Desktop& desktop, const std::vector<KeySym>& keys) {
    Display* in = desktop.input;
    for (KeySym k : keys) {
        XTestFakeKeyEvent(in, XKeysymToKeycode(in, k), True, CurrentTime);
        XSync(in, False);
        std::this_thread::sleep_for(30ms);
    }
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) XTestFakeKeyEvent(in, XKeysymToKeycode(in, *k), False, CurrentTime);
    XSync(in, False);
    std::this_thread::sleep_for(300ms);
}

// A turn of the wheel (button 4 up, 5 down) at a place, with modifiers held.
void wheel(const Desktop& desktop, std::initializer_list<KeySym> modifiers, unsigned button, QPoint at) {
    Display* in = desktop.input;
    desktop.moveTo(at);
    for (KeySym k : modifiers) XTestFakeKeyEvent(in, XKeysymToKeycode(in, k), True, CurrentTime);
    XTestFakeButtonEvent(in, button, True, CurrentTime);
    XTestFakeButtonEvent(in, button, False, CurrentTime);
    for (KeySym k : modifiers) XTestFakeKeyEvent(in, XKeysymToKeycode(in, k), False, CurrentTime);
    XSync(in, False);
    std::this_thread::sleep_for(250ms);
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
std::vector<Window> windowsNamed(Display* d, const QString& title, bool shownOnly = true) {
    std::vector<Window> found;
    for (Window w : topLevels(d, DefaultRootWindow(d))) {
        XWindowAttributes a;
        if (windowName(d, w) == title && XGetWindowAttributes(d, w, &a) && (!shownOnly || a.map_state == IsViewable))
            found.push_back(w);
    }
    return found;
}

int shownWindowsNamed(Display* d, const QString& title) { return int(windowsNamed(d, title).size()); }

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

bool keyboardGrabbedByOthers(Display* d) {
    const int status = XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (status == GrabSuccess) XUngrabKeyboard(d, CurrentTime);
    XSync(d, False);
    return status == AlreadyGrabbed;
}

// Under Wine: how the test is seen from the Windows side, and how the other program comes forward.
struct WindowsHold {
    QString inFront;
    QStringList comeForward;
};

bool succeeds(const QString& command) { return std::system(command.toLocal8Bit().constData()) == 0; }

// Kontrol, started on a desktop (wm: openbox, icewm or none; windows: kontrol.exe under Wine, no
// window manager), driven on the level form of the given level: its message boxes take Return
// (and Escape) with the keyboard held, then each way out and each attack from outside is tried
// (after each the test is as before on the screen, active, holding the keyboard, and on X11 over
// the whole screen with its states, and under icewm over the task bar and without a button there),
// then a digit typed lands in the field, and the password window takes a wrong password (its box
// closed by Return) and then the right one, which ends the program.
void checkHold(const Desktop& desktop, const Program& program, const QString& wm, int level, pid_t otherClient,
               const WindowsHold& windows) {
    const bool onWindows = wm == "windows";
    Display* d = desktop.programDisplay;
    const QSize size = rootSize(d);
    const Placement place(size);
    const auto at = [&](QPoint p) { return place.at(p.x(), p.y()); };
    const Window stage = stageWindow(d, program.name);
    if (!check(stage != 0, "the stage window of kontrol is shown")) return;
    if (onWindows)
        check(waitFor(10s, [&] { return succeeds(windows.inFront); }, 500ms),
              "the test is the foreground window, topmost, with nothing of another program above it");
    else
        check(waitFor(3s, [&] { return keyboardGrabbedByOthers(d); }), "the keyboard is held: another client cannot grab it");
    if (wm != "none" && !onWindows) {
        const auto states = atomList(d, stage, "_NET_WM_STATE");
        check(hasAtom(d, states, "_NET_WM_STATE_ABOVE"), "above other windows (_NET_WM_STATE_ABOVE)", atomNames(d, states));
        const auto desktops = xidList(d, stage, "_NET_WM_DESKTOP", XA_CARDINAL);
        check(!desktops.empty() && (desktops.front() & 0xFFFFFFFFul) == 0xFFFFFFFFul,
              "on every desktop (_NET_WM_DESKTOP 0xFFFFFFFF)",
              desktops.empty() ? QString("none") : QString::number(desktops.front(), 16));
        const auto allowed = atomList(d, stage, "_NET_WM_ALLOWED_ACTIONS");
        say("desktop_check: the window manager allows %s", atomNames(d, allowed));
    }
    // The other client's window: the first client window that is neither the program's nor the
    // window manager's.
    Window other = 0;
    if (!onWindows) waitFor(10s, [&] {
        for (Window w : topLevels(d, DefaultRootWindow(d))) {
            XClassHint hint{};
            if (!XGetClassHint(d, w, &hint)) continue;
            if (QString(hint.res_class) == "Xmessage") other = w;
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        return other != 0;
    });
    if (!onWindows && !check(other != 0, "another client's window is open beside the test")) return;

    const auto active = [&] {
        if (wm == "none" || onWindows) return focusWindow(d);
        const auto list = windowList(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW");
        return list.empty() ? Window(0) : list.front();
    };
    const QString activeWhat = onWindows      ? "is the foreground window, topmost, with nothing above it"
                               : wm == "none" ? "has the X input focus"
                                              : "is the active window (_NET_ACTIVE_WINDOW)";

    // Level 1 or 2 from the menu; its results button has the focus.
    const QPoint start = level == 1 ? QPoint(216, 456) : QPoint(568, 456);
    const QRect field = level == 1 ? QRect(80, 456, 33, 23) : QRect(80, 472, 33, 23);  // O121 / O221
    desktop.click(at(start));
    if (!screenShows(desktop, program, {pixel(278, 558, kButtonFace, "the results button")},
                     QString("Uroven%1 is shown").arg(level)))
        return;

    // Space on the results button with nothing entered: one message box for each question, each
    // closed by Return.
    desktop.moveTo(at(QPoint(400, 330)));
    const QImage levelShown = desktop.grab();
    const auto seenOver = [&](const QImage& under) {
        int changed = 0;
        const QImage now = desktop.grab();
        for (int y = 0; y < now.height() && y < under.height(); y += 2)
            for (int x = 0; x < now.width() && x < under.width(); x += 2)
                if (now.pixel(x, y) != under.pixel(x, y)) ++changed;
        return changed > 1000;  // a box of some 300 x 100 pixels, counted on every fourth pixel
    };
    desktop.key(XK_space);
    for (int question = 1; question <= 2; ++question) {
        const QString box = QString("the message box for question %1").arg(question);
        if (!check(waitFor(5s, [&] { return shownWindowsNamed(d, "Сообщение") == 1; }), box + " is shown")) return;
        check(waitFor(3s, [&] { return seenOver(levelShown); }), box + " is seen over the test");
        if (const char* keep = std::getenv("DESKTOP_CHECK_SHOTS"))
            desktop.grab().save(QString(keep) + QString("/box-%1.png").arg(question));
        if (question == 1 && wm != "none" && !onWindows) {
            // Its title bar offers to minimise it (openbox): iconified, it would leave the test
            // blocked behind a box nobody sees.
            XIconifyWindow(d, windowsNamed(d, "Сообщение").front(), DefaultScreen(d));
            XSync(d, False);
            std::this_thread::sleep_for(300ms);
            check(waitFor(3s, [&] { return shownWindowsNamed(d, "Сообщение") == 1 && seenOver(levelShown); }),
                  box + ", iconified by another client, comes back over the test");
            check(waitFor(3s, [&] {
                      const auto boxes = windowsNamed(d, "Сообщение");
                      return !boxes.empty() && active() == boxes.front();
                  }),
                  box + " is the active window again");
        }
        std::this_thread::sleep_for(300ms);
        // On Windows Escape, which the hook lets through alone, closes the second.
        desktop.key(onWindows && question == 2 ? XK_Escape : XK_Return);
        if (question == 1) std::this_thread::sleep_for(300ms);
    }
    check(waitFor(5s, [&] { return shownWindowsNamed(d, "Сообщение") == 0; }),
          onWindows ? "Return and Escape closed the two message boxes, with the hook on"
                    : "Return closed both message boxes, with the keyboard held");

    // The focus into the first field of question 2: past the four answers of question 1.
    for (int i = 0; i < 5; ++i) desktop.key(XK_Tab);
    const HoldScene scene{d, stage, other, QRect(QPoint(0, 0), size), at(QPoint(400, 330))};
    desktop.moveTo(scene.quiet);
    std::this_thread::sleep_for(1s);
    const QImage before = desktop.grab();
    const QRect caret = place.inside(field).adjusted(-6, -6, 6, 6);  // the field, its caret and text
    const auto differing = [&](const QImage& now, QPoint* first) {
        return pixelsChanged(before, now, [&](int x, int y) { return caret.contains(x, y); }, first);
    };

    // A digit typed without a click lands in the field: emptied first (Home and Delete, which the
    // field lets through, not Backspace), then one digit. `when` begins the checks' names.
    const QRect inField = field.adjusted(3, 3, -3, -3);
    const auto emptyField = [&] {
        desktop.key(XK_Home);
        for (int i = 0; i < 8; ++i) desktop.key(XK_Delete);
    };
    const auto typeDigit = [&](const QString& when) {
        emptyField();
        screenShows(desktop, program, {lacks(inField, kDarkGrey, "an empty field", 40)},
                    when + "Home and Delete, typed without a click, empty the field", 3s);
        desktop.key(XK_1);
        screenShows(desktop, program, {has(inField, kDarkGrey, "the digit 1 in the field", 40)},
                    when + "a digit typed without a click lands in the field", 3s);
    };

    int left = 0, tried = 0;
    const auto tryWay = [&](const WayOut& way) {
        ++tried;
        const int buttonsBefore = wm == "icewm" ? icewmTaskButtons(d) : 0;
        way.act(desktop, scene);
        int changed = 0;
        QPoint first;
        QImage now;
        const bool same = waitFor(4s, [&] {
            now = desktop.grab();
            changed = differing(now, &first);
            return changed == 0;
        }, 250ms);
        const bool isActive = onWindows ? waitFor(3s, [&] { return succeeds(windows.inFront); }, 300ms)
                                        : waitFor(3s, [&] { return active() == stage; });
        // Taken again once the window is back (a grab needs a viewable window). On Windows the
        // hook holds no keyboard of the X server's: the digit typed below shows the keys arrive.
        const bool stillHeld = onWindows || waitFor(2s, [&] { return keyboardGrabbedByOthers(d); });
        check(same, "after " + way.name + " the screen shows the test as before",
              changed < 0 ? "the screen changed size to " + sizeText(now.size())
                          : QString("%1 pixels changed, the first at %2,%3").arg(changed).arg(first.x()).arg(first.y()));
        check(isActive, "after " + way.name + " the test " + activeWhat,
              onWindows ? QString("see window_probe's lines") : QString("0x%1").arg(active(), 0, 16));
        if (!onWindows) check(stillHeld, "after " + way.name + " the keyboard is still held");
        bool placed = true;
        if (!onWindows) {
            QStringList misplaced;
            placed = waitFor(2s, [&] {
                misplaced = stageMisplaced(scene, wm, buttonsBefore);
                return misplaced.empty();
            });
            check(placed, "after " + way.name + " the test is over the screen, in front, out of the task bar",
                  misplaced.join("; "));
        }
        if (!same || !isActive) ++left;  // the test is no longer what the pupil sees and types into
        // The screen each way left, kept when asked: the one that differed, or the one after the checks.
        if (const char* keep = std::getenv("DESKTOP_CHECK_SHOTS"))
            (same ? desktop.grab() : now).save(QString(keep) + QString("/way-%1.png").arg(tried));
        if (way.typeAfter) {
            // Keys of earlier ways (Ctrl+Alt+2, taken as AltGr+2) may have left a digit, which the
            // emptying takes away; emptied again after, as the screen was before.
            typeDigit("after " + way.name + ": ");
            emptyField();
        }
        // Whatever the way left behind is put away, so the next way starts from the same screen.
        desktop.moveTo(scene.quiet);
        if (!same || !isActive || !placed) {
            chord(desktop, {XK_Escape});
            sendToRoot(d, DefaultRootWindow(d), "_NET_SHOWING_DESKTOP", {0, 0, 0, 0, 0});
            sendToRoot(d, DefaultRootWindow(d), "_NET_CURRENT_DESKTOP", {0, 0, 0, 0, 0});
            sendToRoot(d, stage, "_NET_WM_STATE", {1, long(XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False)), 0, 2, 0});
            XMapWindow(d, stage);
            sendToRoot(d, stage, "_NET_ACTIVE_WINDOW", {2, 0, 0, 0, 0});
            std::this_thread::sleep_for(1s);
        }
    };
    const auto ways = waysOut(wm);
    for (const WayOut& way : ways) tryWay(way);
    if (onWindows) {
        // The other program coming forward, each way more than once and in quick succession.
        for (const QString& command : windows.comeForward) {
            const WayOut comes{"\"" + command + "\" (the other program comes forward, three times)",
                               [command](const Desktop&, const HoldScene&) {
                                   for (int i = 0; i < 3; ++i) {
                                       succeeds(command);
                                       std::this_thread::sleep_for(100ms);
                                   }
                               }};
            tryWay(comes);
        }
        say("desktop_check: ways out and the other program: %s", QString("%1 of %2 leave the test").arg(left).arg(tried));
    }
    say("desktop_check: ways out tried: %s", QString("%1 of %2 leave the test").arg(left).arg(ways.size()));
    const int waysLeft = left;
    // The attacks need the other window mapped: back to the first desktop, out of showing the desktop.
    if (wm != "none" && !onWindows) {
        sendToRoot(d, DefaultRootWindow(d), "_NET_SHOWING_DESKTOP", {0, 0, 0, 0, 0});
        sendToRoot(d, DefaultRootWindow(d), "_NET_CURRENT_DESKTOP", {0, 0, 0, 0, 0});
    }
    const auto rootValue = [&](const char* property) {
        const auto v = xidList(d, DefaultRootWindow(d), property, XA_CARDINAL);
        return v.empty() ? QString("none") : QString::number(v.front());
    };
    if (!onWindows) {
        check(waitFor(3s, [&] {
                  XWindowAttributes a;
                  return XGetWindowAttributes(d, other, &a) && a.map_state == IsViewable;
              }), "the other window is mapped, under the test",
              "desktop " + rootValue("_NET_CURRENT_DESKTOP") + ", showing the desktop " + rootValue("_NET_SHOWING_DESKTOP"));
        std::this_thread::sleep_for(1s);
        for (const WayOut& attack : attacksFromOutside()) tryWay(attack);
        say("desktop_check: attacks from outside: %s",
            QString("%1 of %2 leave the test").arg(left - waysLeft).arg(tried - int(ways.size())));
        kill(otherClient, SIGTERM);
    }

    // The field's context menu takes the keyboard for itself (Qt's popup grab) and lets it go when
    // it closes: the test must take it back.
    if (!onWindows) {
        Display* in = desktop.input;
        desktop.moveTo(place.inside(field).center());
        XTestFakeButtonEvent(in, 3, True, CurrentTime);
        XTestFakeButtonEvent(in, 3, False, CurrentTime);
        XSync(in, False);
        std::this_thread::sleep_for(700ms);
        desktop.key(XK_Escape);
        desktop.moveTo(scene.quiet);
        check(waitFor(3s, [&] { return keyboardGrabbedByOthers(d); }),
              "after the field's context menu has closed the keyboard is held again");
    }

    typeDigit("");

    // On to the result (back to the results button: five fields and answers behind), and the
    // password window from its exit button.
    for (int i = 0; i < 5; ++i) desktop.key(XK_Tab, true);
    desktop.key(XK_space);
    if (!screenShows(desktop, program, {has(kRezaltMark, kRed, "the result window with its mark")},
                     "the results button shows the mark"))
        return;
    desktop.key(XK_space);
    const auto passShown = pixel(kTxtPass.x() + 3, kTxtPass.y() + 9, kWhite, "the password window, its empty field");
    if (!screenShows(desktop, program, {passShown}, "the result window's exit button shows the password window")) return;

    // The password, then Tab to the OK button and Space.
    for (KeySym k : {XK_0, XK_0, XK_0, XK_0}) desktop.key(k);
    desktop.key(XK_Tab);
    const QImage passTyped = desktop.grab();
    desktop.key(XK_space);
    if (!check(waitFor(10s, [&] { return shownWindowsNamed(d, "Сообщение") == 1; }),
               "a wrong password typed in brings up its message box"))
        return;
    check(waitFor(3s, [&] { return seenOver(passTyped); }), "that box is seen over the test");
    std::this_thread::sleep_for(300ms);
    desktop.key(XK_Return);
    check(waitFor(5s, [&] { return shownWindowsNamed(d, "Сообщение") == 0; }), "Return closes that box");
    desktop.key(XK_Tab, true);  // back from the OK button to the field
    desktop.key(XK_End);
    for (int i = 0; i < 6; ++i) desktop.key(XK_BackSpace);
    for (KeySym k : {XK_5, XK_8, XK_3, XK_0}) desktop.key(k);
    desktop.key(XK_Tab);
    desktop.key(XK_space);
}

// Once the test has ended, nothing holds: the other program, given the keyboard, is given each of
// the keys that leave a program, in order (each chord's last key is looked for among the keys it
// writes down, after the keys before it).
void checkKeysReachOthers(const Desktop& desktop, const QString& otherFront, const QString& otherLog) {
    check(succeeds(otherFront), "after the password the other program takes the keyboard (\"" + otherFront + "\")");
    // Without a window manager the X server gives keys to the window under the pointer, and Wine
    // then to its foreground window: the pointer goes over the other program's window (rival.exe's
    // lies at 20,20, 240 x 160).
    desktop.moveTo(QPoint(140, 100));
    std::this_thread::sleep_for(1s);
    const auto written = [&] {
        QFile file(otherLog);
        // A Windows program ends its lines with CR LF.
        return file.open(QIODevice::ReadOnly | QIODevice::Text)
                   ? QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts)
                   : QStringList();
    };
    const qsizetype before = written().size();
    for (const WindowsWayOut& way : kWindowsWaysOut) chord(desktop, way.keys);
    std::this_thread::sleep_for(1s);
    const QStringList heard = written().mid(before);
    qsizetype from = 0;
    QStringList missed;
    for (const WindowsWayOut& way : kWindowsWaysOut) {
        const QString line = "down " + QString("%1").arg(way.virtualKey, 2, 16, QChar('0')).toUpper();
        const qsizetype found = heard.indexOf(line, from);
        if (found < 0) missed << way.name;
        else from = found + 1;
    }
    check(missed.isEmpty(), QString("after the password all %1 keys that leave a program reach the other program")
                                .arg(kWindowsWaysOut.size()),
          "not reached: " + missed.join(", ") + "; it was given: " + heard.join(" "));
}

// ---------------------------------------------------------------------------------------------
// Requests a compositor makes of the window on its own: weston's keys that maximise and take
// out of full screen. The program must live through each and come back full screen with the
// scene fitted, the place of every control where it was.

struct CompositorRequest {
    QString what;
    std::vector<std::vector<KeySym>> chords;  // pressed one after another
};

const std::vector<CompositorRequest> kWestonRequests{
    {"Super+Shift+M twice (maximise on top of full screen, then back)",
     {{XK_Super_L, XK_Shift_L, XK_m}, {XK_Super_L, XK_Shift_L, XK_m}}},
    {"Super+Shift+F (out of full screen)", {{XK_Super_L, XK_Shift_L, XK_f}}},
    {"Super+Shift+F twice", {{XK_Super_L, XK_Shift_L, XK_f}, {XK_Super_L, XK_Shift_L, XK_f}}},
};

void checkCompositorRequests(const Desktop& desktop, const Program& program, const std::function<bool()>& running) {
    for (const CompositorRequest& request : kWestonRequests) {
        for (const auto& keys : request.chords) {
            chord(desktop, keys);
            std::this_thread::sleep_for(1s);  // the compositor acts, the program answers
        }
        if (!check(running(), "the program lives through " + request.what)) return;
        if (const char* keep = std::getenv("DESKTOP_CHECK_SHOTS"))
            desktop.grab().save(QString(keep) + "/request-" + QString::number(&request - kWestonRequests.data()) + ".png");
        // Back and staying so: two screenshots a second apart both show the scene fitted, not a
        // moment between the compositor's moves. Weston's Xwayland can take the window for an
        // ordinary one when it is mapped afresh, so a busy machine may need a few rounds.
        const auto start = Clock::now();
        bool held = false;
        QStringList problems;
        while (!held && Clock::now() - start < 15s && running()) {
            const bool now = screenShows(desktop, program, program.shown, {}, 5s, true, &problems);
            std::this_thread::sleep_for(1s);
            held = now && screenShows(desktop, program, program.shown, {}, 0ms, true, &problems);
        }
        check(held, QString("after %1 the scene fills the screen at its scaled places and stays so (%2 s)")
                        .arg(request.what).arg(std::chrono::duration<double>(Clock::now() - start).count(), 0, 'f', 1),
              problems.join("; "));
        if (!check(running(), "the program still runs after " + request.what)) return;
    }
}

// The program, started alone, or the command given in its place. With a folder to hide, it runs in
// a mount namespace of its own with an empty folder there: a setting the machine holds (kontrol's
// password) is not seen; with settings given, a copy of them lies in that folder under their own
// name, which the program then reads as the machine's.
pid_t startProgram(const std::vector<std::string>& command, const QString& hide = {}, const QString& errors = {},
                   const QString& settings = {}) {
    QByteArray settingsContent;
    if (!settings.isEmpty()) {
        QFile in(settings);
        if (!in.open(QIODevice::ReadOnly)) {
            failed("cannot read the settings " + settings);
            return -1;
        }
        settingsContent = in.readAll();
    }
    // The folder the empty one is mounted on: the settings folder itself, or, where the machine has
    // none, the nearest folder above it, with the rest of the path made inside.
    QString mountPoint = hide;
    QStringList below;
    while (!settings.isEmpty() && !mountPoint.isEmpty() && !QFileInfo(mountPoint).isDir()) {
        below.prepend(QFileInfo(mountPoint).fileName());
        mountPoint = QFileInfo(mountPoint).absolutePath();
    }
    const QByteArray settingsCopy = (hide + u'/' + QFileInfo(settings).fileName()).toLocal8Bit();
    const pid_t child = fork();
    if (child == 0) {
        if (!errors.isEmpty()) {
            const int fd = ::open(errors.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0) dup2(fd, STDERR_FILENO);
        }
        if (!mountPoint.isEmpty() && QFileInfo(mountPoint).isDir()) {
            const QByteArray folder = mountPoint.toLocal8Bit();
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", folder.constData(), "tmpfs", 0, "size=64k") != 0) {
                std::perror("desktop_check: hiding the machine's setting (run as root)");
                _exit(126);
            }
            if (!settings.isEmpty()) {
                QString made = mountPoint;
                for (const QString& part : below) {
                    made += u'/' + part;
                    ::mkdir(made.toLocal8Bit().constData(), 0755);
                }
                const int fd = ::open(settingsCopy.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (fd < 0 || ::write(fd, settingsContent.constData(), size_t(settingsContent.size())) != settingsContent.size()) {
                    std::perror("desktop_check: the settings given");
                    _exit(126);
                }
                ::close(fd);
            }
        }
        std::vector<char*> argv;
        for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        std::perror("exec");
        _exit(127);
    }
    return child;
}

Display* open(const QString& address, const char* what) {
    const QString name = address.mid(address.indexOf(':') + 1);  // "x11::5" -> ":5"
    Display* d = XOpenDisplay(name.toLocal8Bit().constData());
    if (!d) failed(QString("cannot open the X display %1 (%2)").arg(address, what));
    return d;
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // A request on a window that went away or is not viewable (another client's, an iconified one)
    // is said, not fatal: what counts is what the screen shows afterwards.
    XSetErrorHandler([](Display* d, XErrorEvent* e) {
        char text[128] = {};
        XGetErrorText(d, e->error_code, text, sizeof text);
        std::printf("desktop_check: X error %s (request %d)\n", text, e->request_code);
        return 0;
    });
    QString programPath, viewAddress = "shot", inputAddress = "none", programDisplayName, end = "signal", ignoredClose;
    bool wm = false, switches = false, onScreenKeyboard = false, compositorRequests = false, takesFocus = false;
    bool killed = false;
    QSize sizeAfter;
    QString password = "5830", whileRunning;
    QStringList refusedPasswords;
    std::vector<std::string> command;
    QString hold, hide, settings, journalFolder, otherCommand, otherFront, otherLog;
    WindowsHold windowsHold;
    QStringList pupil{QString("Иванова"), QString("Анна"), QString("7б")};
    int level = 1;
    for (int i = 1; i < argc; ++i) {
        const QString a = argv[i];
        if (a == "--") {
            command.assign(argv + i + 1, argv + argc);
            break;
        }
        const auto value = [&] { return i + 1 < argc ? QString(argv[++i]) : QString(); };
        if (a == "--program") programPath = value();
        else if (a == "--view") viewAddress = value();
        else if (a == "--input") inputAddress = value();
        else if (a == "--program-display") programDisplayName = value();
        else if (a == "--wm") wm = true;
        else if (a == "--switches") switches = true;
        else if (a == "--end") end = value();
        else if (a == "--ignored-close") ignoredClose = value();
        else if (a == "--password") password = value();
        else if (a == "--while-running") whileRunning = value();
        else if (a == "--refused-password") refusedPasswords << value();
        else if (a == "--on-screen-keyboard") onScreenKeyboard = true;
        else if (a == "--compositor-requests") compositorRequests = true;
        else if (a == "--takes-focus") takesFocus = true;
        else if (a == "--hold") hold = value();
        else if (a == "--level") level = value().toInt();
        else if (a == "--other") otherCommand = value();
        else if (a == "--killed") killed = true;
        else if (a == "--size-after") {
            const QStringList wh = value().split('x');
            if (wh.size() == 2) sizeAfter = QSize(wh[0].toInt(), wh[1].toInt());
        }
        else if (a == "--in-front") windowsHold.inFront = value();
        else if (a == "--come-forward") windowsHold.comeForward << value();
        else if (a == "--other-front") otherFront = value();
        else if (a == "--other-log") otherLog = value();
        else if (a == "--hide") hide = value();
        else if (a == "--settings") settings = value();
        else if (a == "--journal") journalFolder = value();
        else if (a == "--pupil") pupil = value().split(';');
        else {
            std::fprintf(stderr, "desktop_check: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    Program program = programFor(QFileInfo(programPath).fileName());
    if (program.name.isEmpty()) {
        std::fprintf(stderr, "desktop_check: no checks known for %s\n", qPrintable(programPath));
        return 2;
    }

    Desktop desktop;
    if (viewAddress.startsWith("x11:") && !(desktop.view = open(viewAddress, "the screen"))) return 1;
    if (inputAddress != "none") {
        if (!(desktop.input = open(inputAddress, "input"))) return 1;
        desktop.westonPointer = inputAddress.startsWith("weston:");
        int e, r, major, minor;
        if (!XTestQueryExtension(desktop.input, &e, &r, &major, &minor)) {
            failed("the input X server has no XTest");
            return 1;
        }
    }
    if (!programDisplayName.isEmpty() && !(desktop.programDisplay = open("x11:" + programDisplayName, "the program's")))
        return 1;
    if ((wm || end == "xkill" || end == "sigkill" || !hold.isEmpty()) && (!desktop.programDisplay || !desktop.input)) {
        std::fprintf(stderr, "desktop_check: --wm, --hold and --end xkill|sigkill need --program-display and --input\n");
        return 2;
    }
    if (!hold.isEmpty()) end = "password";
    if (!settings.isEmpty() && hide.isEmpty()) {
        std::fprintf(stderr, "desktop_check: --settings needs --hide, the folder they go into\n");
        return 2;
    }
    // With the journal on, Test1 brings up the name form first.
    const bool journal = !journalFolder.isEmpty() && program.name == "kontrol";
    if (journal) program.steps.front().then = kNameFormShown;
    if (end == "click" && !program.exitButton) end = "signal";  // kontrol's level form has no exit
    if (end == "password" && program.name != "kontrol") end = "signal";
    if (inputAddress == "none" && (end == "click" || end == "password")) end = "signal";

    // The screen's size before: the program's X server, or the compositor's output.
    const QImage first = desktop.grab();
    if (first.isNull()) {
        failed("no screenshot of the desktop could be taken before the program started");
        return 1;
    }
    const QSize before = desktop.programDisplay ? rootSize(desktop.programDisplay) : first.size();
    say("desktop_check: screen before the program: %s", sizeText(before));

    // Another client's ordinary window, open before the program starts.
    pid_t other = -1;
    if (!hold.isEmpty()) {
        other = fork();
        if (other == 0) {
            if (!otherCommand.isEmpty())
                execl("/bin/sh", "sh", "-c", ("exec " + otherCommand).toLocal8Bit().constData(), static_cast<char*>(nullptr));
            else
                execlp("xmessage", "xmessage", "-geometry", "+40+40", "Another window", static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(otherCommand.isEmpty() ? 1s : 3s);
    }
    // For the kill: another client holds the keyboard when the program starts, which must run on
    // without it, say so, and take it once it is free.
    QString errors;
    if (end == "sigkill") {
        errors = QDir::temp().filePath(QString("desktop-check-%1.err").arg(getpid()));
        Display* d = desktop.programDisplay;
        check(XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess,
              "another client holds the keyboard before the program starts");
        XSync(d, False);
    }
    if (command.empty()) command.push_back(programPath.toStdString());
    const pid_t child = startProgram(command, hide, errors, settings);
    if (child < 0) return 1;
    int status = 0;
    bool reaped = false;
    const auto running = [&] {
        if (!reaped && waitpid(child, &status, WNOHANG) == child) reaped = true;
        return !reaped;
    };
    const auto finish = [&] {
        if (running()) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        if (other > 0) {
            kill(other, SIGTERM);
            waitpid(other, nullptr, 0);
        }
        std::printf("desktop_check: %d check(s) failed\n", failures);
        return failures == 0 ? 0 : 1;
    };

    if (switches) {
        waitFor(20s, [&] { return !running() || rootSize(desktop.programDisplay) == QSize(800, 600); });
        if (!check(rootSize(desktop.programDisplay) == QSize(800, 600), "the screen is switched to 800x600",
                   sizeText(rootSize(desktop.programDisplay))))
            return finish();
    }
    // The pointer rests on a place without controls: weston draws it into the pictures taken.
    if (desktop.input) desktop.moveTo(Placement(first.size()).at(program.quiet.x(), program.quiet.y()));
    if (!screenShows(desktop, program, program.shown, "the scene fills the screen at its scaled places", 20s, true))
        return finish();
    const QImage shown = desktop.grab();
    const Placement place(shown.size());
    say("desktop_check: screen while it runs: %s", sizeText(shown.size()) +
        QString(", scene scale %1 at %2,%3").arg(place.scale).arg(place.left).arg(place.top));
    if (desktop.programDisplay && !switches)
        check(rootSize(desktop.programDisplay) == before, "the screen keeps its size " + sizeText(before),
              sizeText(rootSize(desktop.programDisplay)));
    if (const char* keep = std::getenv("DESKTOP_CHECK_SHOTS")) shown.save(QString(keep) + "/running.png");

    if (desktop.programDisplay) {
        // The one window carries the caption of the form the program starts with.
        const QString caption = program.name == "zadanie" ? "Zadanie" : "Form1";
        const Window stage = stageWindow(desktop.programDisplay, program.name);
        check(windowName(desktop.programDisplay, stage) == caption, "the window's title is \"" + caption + "\"",
              windowName(desktop.programDisplay, stage));
    }
    if (wm) checkUnderWindowManager(desktop, program);
    if (compositorRequests && desktop.input) checkCompositorRequests(desktop, program, running);
    if (takesFocus && desktop.programDisplay) checkTakesFocus(desktop, program);
    if (!whileRunning.isEmpty())
        check(succeeds(whileRunning), "\"" + whileRunning + "\" succeeds");

    if (!hold.isEmpty()) {
        checkHold(desktop, program, hold, level, other, windowsHold);
    } else if (end == "sigkill") {
        // Nothing else to do here: the program holds the keyboard until it is killed below.
    } else if (onScreenKeyboard && program.name == "kontrol" && desktop.input) {
        checkOnScreenKeyboard(desktop, place, program);
    } else if (desktop.input) {
        for (const auto& step : program.steps) {
            for (QPoint p : step.clicks) desktop.click(place.at(p.x(), p.y()));
            screenShows(desktop, program, step.then, "a click on " + step.what + " acts on it");
            desktop.moveTo(place.at(program.quiet.x(), program.quiet.y()));
        }
        if (journal) enterPupil(desktop, program, pupil);
        if (program.name == "kontrol") checkKontrolLock(desktop, place, program);
        if (const char* keep = std::getenv("DESKTOP_CHECK_SHOTS")) desktop.grab().save(QString(keep) + "/acted.png");
    }

    if (!ignoredClose.isEmpty()) {
        const QImage before = desktop.grab();
        std::system(ignoredClose.toLocal8Bit().constData());
        std::this_thread::sleep_for(2s);
        check(running(), "a close request leaves the program running");
        // Kontrol ends with the password field in front: its caret blinks, whatever else happens.
        const QRect caret = program.name == "kontrol" ? place.inside(kTxtPass).adjusted(-4, -4, 4, 4) : QRect();
        QPoint first;
        const int changed =
            pixelsChanged(before, desktop.grab(), [&](int x, int y) { return caret.contains(x, y); }, &first);
        check(changed == 0, "a close request changes nothing on the screen",
              QString("%1 pixels changed, the first at %2,%3").arg(changed).arg(first.x()).arg(first.y()));
    }

    // The end.
    if (end == "password" && hold.isEmpty()) {
        enterKontrolPassword(desktop, place, refusedPasswords, password);
        waitFor(15s, [&] { return !running(); });
        check(!running(), "the password ends the program (and the command that started it)");
    } else if (end.startsWith("command:")) {
        std::system(end.mid(8).toLocal8Bit().constData());
        waitFor(10s, [&] { return !running(); });
        check(!running(), "the program ends at \"" + end.mid(8) + "\"");
    } else if (end == "click") {
        for (int attempt = 0; attempt < 3 && running(); ++attempt) {
            desktop.click(place.at(program.exitButton->x(), program.exitButton->y()));
            waitFor(5s, [&] { return !running(); });
        }
        check(!running(), "a click on the exit button ends the program");
    } else if (end == "password") {
        waitFor(15s, [&] { return !running(); });
        check(!running(), "the right password ends the program");
    } else if (end == "sigkill") {
        Display* d = desktop.programDisplay;
        const auto said = [&] {
            QFile file(errors);
            return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
        };
        check(waitFor(5s, [&] { return said().contains("cannot be held"); }),
              "the program runs on without the keyboard and says so on stderr", said().trimmed());
        XUngrabKeyboard(d, CurrentTime);
        XSync(d, False);
        check(waitFor(5s, [&] { return keyboardGrabbedByOthers(d); }),
              "once it is free the program takes the keyboard: another client cannot grab it");
        check(said().contains("is held now"), "and says so", said().trimmed());
        QFile::remove(errors);
        kill(child, SIGKILL);
        waitFor(10s, [&] { return !running(); });
        check(!running(), "SIGKILL ends the program");
        int status = AlreadyGrabbed;
        waitFor(5s, [&] {
            status = XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime);
            if (status == GrabSuccess) XUngrabKeyboard(d, CurrentTime);
            XSync(d, False);
            return status == GrabSuccess;
        });
        check(status == GrabSuccess, "after the kill another client grabs the keyboard (XGrabKeyboard)",
              QString("status %1").arg(status));
    } else if (end == "xkill") {
        const Window stage = stageWindow(desktop.programDisplay, program.name);
        XKillClient(desktop.programDisplay, stage);  // what xkill does to the window picked
        XSync(desktop.programDisplay, False);
        waitFor(10s, [&] { return !running(); });
        check(!running(), "the program ends when its X connection is killed");
    } else {
        kill(child, SIGTERM);
        waitFor(10s, [&] { return !running(); });
        check(!running(), "SIGTERM ends the program");
    }
    if (!running()) {
        // zadanie changes nothing outside itself and may simply die of SIGTERM; the others restore
        // the display on it and exit normally.
        const bool killedPlainly = end == "signal" && program.name == "zadanie" && WIFSIGNALED(status) &&
                                   WTERMSIG(status) == SIGTERM;
        if (end != "xkill" && end != "sigkill" && !killedPlainly && !killed)
            check(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the program ends normally",
                  WIFEXITED(status) ? QString("exit status %1").arg(WEXITSTATUS(status))
                                    : QString("signal %1").arg(WTERMSIG(status)));
        else
            say("desktop_check: the program ended with %s", WIFEXITED(status) ? QString("exit status %1").arg(WEXITSTATUS(status))
                                                                               : QString("signal %1").arg(WTERMSIG(status)));
    }

    // The screen's size after: back to what it was (a switched display restored), or what another
    // program set meanwhile.
    const auto screenSize = [&] { return desktop.programDisplay ? rootSize(desktop.programDisplay) : desktop.grab().size(); };
    QSize after;
    const QSize expected = sizeAfter.isValid() ? sizeAfter : before;
    waitFor(5s, [&] {
        after = screenSize();
        return after == expected;
    });
    if (sizeAfter.isValid()) {
        // Given time to do wrong: whatever restores a killed program's display has acted by then.
        std::this_thread::sleep_for(3s);
        after = screenSize();
    }
    // After SIGKILL the program itself can restore nothing; only the keyboard is checked there.
    if (end != "sigkill")
        check(after == expected,
              sizeAfter.isValid() ? "the screen keeps the size another program set, " + sizeText(expected)
                                  : "the screen has its size from before, " + sizeText(before),
              sizeText(after));
    // Nothing of the program is left on the screen.
    QImage last;
    waitFor(3s, [&] {
        last = desktop.grab();
        return !last.isNull() && !unmet(last, Placement(last.size()), program.shown).isEmpty();
    });
    check(!last.isNull() && !unmet(last, Placement(last.size()), program.shown).isEmpty(),
          "the scene is gone from the screen");
    if (const char* keep = std::getenv("DESKTOP_CHECK_SHOTS")) desktop.grab().save(QString(keep) + "/after.png");
    if (journal) checkJournal(journalFolder, pupil);
    if (hold == "windows" && !running() && !otherFront.isEmpty() && !otherLog.isEmpty())
        checkKeysReachOthers(desktop, otherFront, otherLog);
    return finish();
}
