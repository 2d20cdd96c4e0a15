#include "common/grab_breaking_x11.h"

#include "common/grab_breaking.h"

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace grab_breaking {
namespace {

struct Connection {
    Display* display = nullptr;
    int xkbEventType = -1;
    TakenOut taken;
};

Connection& connection() {
    static Connection c;
    return c;
}

// Xlib's default handlers end the process: a refused request must only make the call fail, and a
// broken connection (the server gone) end the program at once, as the display's own connection does,
// since Xlib would otherwise call exit() from inside the program's exit. Other connections' errors
// go to the handlers that were there before.
int trappedErrors = 0;
XErrorHandler previousErrorHandler = nullptr;
XIOErrorHandler previousIoHandler = nullptr;

int noteError(Display* display, XErrorEvent* event) {
    if (display == connection().display) {
        ++trappedErrors;
        return 0;
    }
    return previousErrorHandler ? previousErrorHandler(display, event) : 0;
}

int onIoError(Display* display) {
    if (display == connection().display) std::_Exit(1);
    return previousIoHandler ? previousIoHandler(display) : 0;
}

void say(const char* what) { std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), what); }

using Keymap = std::unique_ptr<XkbDescRec, void (*)(XkbDescPtr)>;

Keymap fetchKeymap(Display* d) {
    return Keymap(XkbGetMap(d, XkbKeySymsMask | XkbKeyActionsMask | XkbExplicitComponentsMask, XkbUseCoreKbd),
                  [](XkbDescPtr xkb) { XkbFreeKeyboard(xkb, 0, True); });
}

// The keys that carry actions, as the server has them now; none when the keymap cannot be read.
std::optional<std::vector<Key>> readKeys(Display* d) {
    const Keymap xkb = fetchKeymap(d);
    if (!xkb || !xkb->map || !xkb->server) return std::nullopt;
    std::vector<Key> keys;
    for (int code = xkb->min_key_code; code <= xkb->max_key_code; ++code) {
        if (!XkbKeyHasActions(xkb.get(), code)) continue;
        Key key;
        key.code = unsigned(code);
        key.explicitComponents = xkb->server->c_explicit ? xkb->server->c_explicit[code] : 0;
        const XkbAction* actions = XkbKeyActionsPtr(xkb.get(), code);
        for (int i = 0; i < XkbKeyNumActions(xkb.get(), code); ++i) {
            Action action;
            action.type = actions[i].any.type;
            std::memcpy(action.data.data(), actions[i].any.data, action.data.size());
            key.actions.push_back(action);
        }
        keys.push_back(std::move(key));
    }
    return keys;
}

// Each key's actions and explicit components written as given, one key to a request, so that no
// other key is touched; false when a key no longer has that many actions or the server refused.
bool writeKeys(Display* d, const std::vector<Key>& keys) {
    if (keys.empty()) return true;
    const Keymap xkb = fetchKeymap(d);
    if (!xkb || !xkb->map || !xkb->server || !xkb->server->c_explicit) return false;
    XSync(d, False);
    trappedErrors = 0;
    bool written = true;
    for (const Key& key : keys) {
        const int code = int(key.code);
        if (code < xkb->min_key_code || code > xkb->max_key_code || !XkbKeyHasActions(xkb.get(), code) ||
            XkbKeyNumActions(xkb.get(), code) != int(key.actions.size())) {
            written = false;
            continue;
        }
        XkbAction* actions = XkbKeyActionsPtr(xkb.get(), code);
        for (std::size_t i = 0; i < key.actions.size(); ++i) {
            std::memset(&actions[i], 0, sizeof actions[i]);
            actions[i].any.type = key.actions[i].type;
            std::memcpy(actions[i].any.data, key.actions[i].data.data(), key.actions[i].data.size());
        }
        xkb->server->c_explicit[code] = key.explicitComponents;
        XkbMapChangesRec changes{};
        changes.changed = XkbKeyActionsMask | XkbExplicitComponentsMask;
        changes.first_key_act = changes.first_key_explicit = KeyCode(code);
        changes.num_key_acts = changes.num_key_explicit = 1;
        if (!XkbChangeMap(d, xkb.get(), &changes)) written = false;
    }
    XSync(d, False);
    return written && trappedErrors == 0;
}

bool anyBreaksGrabs(const std::vector<Key>& keys) {
    for (const Key& key : keys)
        for (const Action& action : key.actions)
            if (breaksGrabs(action)) return true;
    return false;
}

// Takes out whatever grab-breaking actions the keymap has now; false when some are still there.
bool takeOutNow() {
    Connection& c = connection();
    for (int attempt = 0; attempt < 3; ++attempt) {  // the keymap may change between reading and writing
        const auto keys = readKeys(c.display);
        if (!keys) return false;
        if (!anyBreaksGrabs(*keys)) return true;
        writeKeys(c.display, c.taken.takeOut(*keys));
    }
    const auto keys = readKeys(c.display);
    return keys && !anyBreaksGrabs(*keys);
}

// The keymap has changed if an XKB event has come since the last look; true when one has.
bool keymapEventsCame() {
    Connection& c = connection();
    bool came = false;
    while (XPending(c.display)) {
        XEvent event;
        XNextEvent(c.display, &event);
        if (event.type == c.xkbEventType) came = true;
    }
    return came;
}

void watchKeymap() {
    // A write of this program's own brings an event too; its next look finds nothing to take out.
    for (int round = 0; round < 4 && keymapEventsCame(); ++round)
        if (!takeOutNow()) say("the X server's grab-breaking keys came back with a new keymap and could not be taken out");
}

} // namespace

bool takeOutOfKeymap(QObject* context) {
    Connection& c = connection();
    if (c.display) return true;
    c.display = XOpenDisplay(nullptr);
    if (!c.display) {
        say("no second connection to the X server: its grab-breaking keys cannot be looked at");
        return true;
    }
    previousErrorHandler = XSetErrorHandler(noteError);
    previousIoHandler = XSetIOErrorHandler(onIoError);
    int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(c.display, &opcode, &c.xkbEventType, &error, &major, &minor)) {
        // Without XKB a key carries no actions at all.
        XCloseDisplay(c.display);
        c.display = nullptr;
        return true;
    }
    const unsigned long events = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
    XkbSelectEvents(c.display, XkbUseCoreKbd, events, events);
    XSync(c.display, False);
    if (!takeOutNow()) {
        putBackIntoKeymap();
        return false;
    }
    if (!c.taken.empty()) say("the X server's grab-breaking keys are taken out of the keymap while the test runs");
    keymapEventsCame();  // this program's own writes
    auto* notifier = new QSocketNotifier(ConnectionNumber(c.display), QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [] { watchKeymap(); });
    return true;
}

void putBackIntoKeymap() {
    Connection& c = connection();
    if (!c.display || c.taken.empty()) return;
    const auto keys = readKeys(c.display);
    if (!keys) return;
    writeKeys(c.display, c.taken.putBack(*keys));
    c.taken = TakenOut{};
    XSync(c.display, False);
}

} // namespace grab_breaking
