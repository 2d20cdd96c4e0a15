// The desktop under test as the checks see and drive it: pictures of the screen (an X server's
// root, or weston's screenshots) and input through XTest (the pointer, keys, chords, the wheel).
#include "desktop_check_p.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <thread>

namespace desktop_check {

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

void Desktop::moveTo(QPoint p) const {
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

void Desktop::click(QPoint p) const {
    moveTo(p);
    XTestFakeButtonEvent(input, 1, True, CurrentTime);
    XSync(input, False);
    std::this_thread::sleep_for(30ms);
    XTestFakeButtonEvent(input, 1, False, CurrentTime);
    XSync(input, False);
    // A window manager's passive grab on the button (openbox's, to focus and raise the window
    // clicked) freezes the pointer until it replays the press; keys pressed meanwhile are not held
    // back, and on a busy machine would reach the program before the click. The click is done once
    // the server has taken its release.
    waitFor(5s, [&] {
        Window root, child;
        int rootX, rootY, x, y;
        unsigned mask = 0;
        XQueryPointer(input, DefaultRootWindow(input), &root, &child, &rootX, &rootY, &x, &y, &mask);
        return !(mask & Button1Mask);
    }, 10ms);
    std::this_thread::sleep_for(150ms);
}

void Desktop::key(KeySym symbol, bool shift) const {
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

void Desktop::type(const QString& text) const {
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

std::vector<KeyCode> Desktop::spareKeycodes() const {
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

int pixelsChanged(const QImage& before, const QImage& after, const std::function<bool(int, int)>& ignored,
                  QPoint* first) {
    if (before.size() != after.size()) return -1;
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y) && !ignored(x, y) && changed++ == 0 && first)
                *first = QPoint(x, y);
    return changed;
}

} // namespace desktop_check
