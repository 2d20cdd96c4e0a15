// Kontrol holds the pupil until the password: its message boxes, the ways out and the attacks of
// hold_ways.cpp tried one by one on the level form, each followed by the checks that the test is
// still what the pupil sees and types into; then, on Windows, the keys reaching another program
// once it has ended.
#include "desktop_check_p.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <csignal>
#include <cstdlib>
#include <thread>

namespace desktop_check {

// Kontrol, started on a desktop (wm: openbox, icewm or none; windows: kontrol.exe under Wine, no
// window manager), driven on the level form of the given level: its message boxes take Return
// (and Escape) with the keyboard held, then each way out and each attack from outside is tried
// (after each the test is as before on the screen, active, holding the keyboard, and on X11 over
// the whole screen with its states, and under icewm over the task bar and without a button there),
// then a digit typed lands in the field, and the password window takes a wrong password (its box
// closed by Return) and then the right one, which ends the program.
void checkHold(const Desktop& desktop, const Program& program, const QString& wm, int level, pid_t otherClient,
               const WindowsHold& windows, const Keymap* keymapBefore, bool grabBreaking) {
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
    if (keymapBefore) {
        // Taken out before the hold begins: the pupil's typing keeps every other action of every key.
        const auto now = keymapOf(d);
        check(now && grabBreakingKeys(*now).isEmpty(), "while the test holds no key carries a grab-breaking action",
              now ? grabBreakingKeys(*now).join("; ") : QString("no keymap read"));
        check(now && keymapDifferences(*keymapBefore, *now, true).isEmpty(),
              "while the test holds the keymap is as before but for the grab-breaking actions",
              now ? keymapDifferences(*keymapBefore, *now, true).join("; ") : QString("no keymap read"));
    }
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

    // The test takes the keys again before the focus moves: on a busy processor the window the
    // boxes gave back can take a while, and Tabs typed meanwhile would be lost with the last box.
    check(onWindows ? waitFor(5s, [&] { return succeeds(windows.inFront); }, 300ms)
                    : waitFor(5s, [&] { return active() == stage; }),
          "the test " + activeWhat + " once the boxes are closed");
    // The focus into the first field of question 2: past the four answers of question 1.
    for (int i = 0; i < 5; ++i) desktop.key(XK_Tab);
    const HoldScene scene{d, stage, other, QRect(QPoint(0, 0), size), at(QPoint(400, 330))};
    desktop.moveTo(scene.quiet);
    const QRect caret = place.inside(field).adjusted(-6, -6, 6, 6);  // the field, its caret and text
    const auto inCaret = [&](int x, int y) { return caret.contains(x, y); };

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

    // The screen every way is compared with: the focus shown in the field (a digit typed there
    // first and taken away again), and the screen still for a second, so that no key or repaint
    // still on its way is counted against a way out.
    typeDigit("before the ways out: ");
    emptyField();
    QImage before = desktop.grab();
    check(waitFor(10s, [&] {
              std::this_thread::sleep_for(1s);
              const QImage now = desktop.grab();
              const bool still = pixelsChanged(before, now, inCaret, nullptr) == 0;
              before = now;
              return still;
          }, 0ms),
          "the screen is still before the ways out are tried");
    if (const char* keep = std::getenv("DESKTOP_CHECK_SHOTS")) before.save(QString(keep) + "/before.png");
    const auto differing = [&](const QImage& now, QPoint* first) {
        return pixelsChanged(before, now, inCaret, first);
    };

    int left = 0, tried = 0;
    std::chrono::milliseconds slowest{0};
    const auto tryWay = [&](const WayOut& way) {
        ++tried;
        const int buttonsBefore = wm == "icewm" ? icewmTaskButtons(d) : 0;
        way.act(desktop, scene);
        int changed = 0;
        QPoint first;
        QImage now;
        // The test takes its screen back within a second or so on a quiet machine; a processor
        // busy with other work (Wine's window moves are slow then) can take several, and how long
        // is told at the end.
        const auto acted = Clock::now();
        const bool same = waitFor(8s, [&] {
            now = desktop.grab();
            changed = differing(now, &first);
            return changed == 0;
        }, 250ms);
        if (same) slowest = std::max(slowest, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - acted));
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
    auto ways = waysOut(wm);
    if (grabBreaking) {
        const auto serverKeys = serverGrabBreakingKeys();
        ways.insert(ways.begin(), serverKeys.begin(), serverKeys.end());
    }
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
    say("desktop_check: the screen was the test's again at most %s after a way out",
        QString("%1 ms").arg(slowest.count()));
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
    // The password's hash takes its time, the more on a loaded machine: the limits are generous.
    if (!check(waitFor(40s, [&] { return shownWindowsNamed(d, "Сообщение") == 1; }),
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

} // namespace desktop_check
