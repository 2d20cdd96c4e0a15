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
//     --grab-break-actions     for --hold on X11: the keymap carries the X server's grab-breaking
//                              actions (grab:break_actions), which the hold takes out and puts
//                              back; their keys (Ctrl+Alt+keypad * and /) are among the ways out
//     --hide FOLDER            the program sees an empty FOLDER (the machine's password setting)
//     --settings FILE          ... holding a copy of FILE under its own name: the machine's settings
//                              as the test gives them (kontrol's journal turned on)
//     --journal FOLDER         kontrol keeps its journal in FOLDER (which --settings names): the
//                              name form comes before the level, and the record the run leaves
//                              there is read back and checked
//     --pupil SURNAME;NAME;CLASS  what is typed into the name form (Cyrillic letters through a key
//                              mapped for the moment, which Wine does not take reliably; default
//                              "Иванова;Анна;7б")
//     --listed SURNAME;NAME;CLASS the pupil as the journal folder's class list spells him, which the
//                              record must carry in place of what was typed
//     --type-with CMD          the name form is typed by the shell command CMD, given the text's
//                              UTF-16 code units in hex (Windows' Unicode key input under Wine,
//                              which takes no Cyrillic letter from X keys mapped for it)
// The program inherits the environment (DISPLAY or WAYLAND_DISPLAY, QT_QPA_PLATFORM). Exits 0
// only when every check held; each failure is printed with what was seen.
//
// The checks live in the files beside this one (desktop_check_p.h lists them); here the command
// line is read, the program started, the checks of its run chosen, and it is ended as asked.
#include "desktop_check_p.h"

#include <X11/extensions/XTest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace desktop_check;

namespace {

// ---------------------------------------------------------------------------------------------
// The command line.

struct Options {
    QString programPath;
    QString viewAddress = "shot";
    QString inputAddress = "none";
    QString programDisplayName;
    bool wm = false;
    bool switches = false;
    QString end = "signal";
    QString ignoredClose;
    QString password = "5830";
    QString whileRunning;
    QStringList refusedPasswords;
    bool onScreenKeyboard = false;
    bool compositorRequests = false;
    bool takesFocus = false;
    bool killed = false;
    QSize sizeAfter;
    QString hold;
    int level = 1;
    bool grabBreakActions = false;
    QString otherCommand;
    WindowsHold windowsHold;
    QString otherFront, otherLog;
    QString hide, settings, journalFolder;
    QStringList pupil{QString("Иванова"), QString("Анна"), QString("7б")};
    QStringList listed;
    QString typeCommand;
    std::vector<std::string> command;  // after "--"
};

// Each option by its name: whether it takes a value (the next argument; none when there is no
// next one), and what it sets.
struct OptionRule {
    const char* name;
    bool takesValue;
    void (*set)(Options&, const QString& value);
};

const OptionRule kOptionRules[] = {
    {"--program", true, [](Options& o, const QString& v) { o.programPath = v; }},
    {"--view", true, [](Options& o, const QString& v) { o.viewAddress = v; }},
    {"--input", true, [](Options& o, const QString& v) { o.inputAddress = v; }},
    {"--program-display", true, [](Options& o, const QString& v) { o.programDisplayName = v; }},
    {"--wm", false, [](Options& o, const QString&) { o.wm = true; }},
    {"--switches", false, [](Options& o, const QString&) { o.switches = true; }},
    {"--end", true, [](Options& o, const QString& v) { o.end = v; }},
    {"--ignored-close", true, [](Options& o, const QString& v) { o.ignoredClose = v; }},
    {"--password", true, [](Options& o, const QString& v) { o.password = v; }},
    {"--while-running", true, [](Options& o, const QString& v) { o.whileRunning = v; }},
    {"--refused-password", true, [](Options& o, const QString& v) { o.refusedPasswords << v; }},
    {"--on-screen-keyboard", false, [](Options& o, const QString&) { o.onScreenKeyboard = true; }},
    {"--compositor-requests", false, [](Options& o, const QString&) { o.compositorRequests = true; }},
    {"--takes-focus", false, [](Options& o, const QString&) { o.takesFocus = true; }},
    {"--hold", true, [](Options& o, const QString& v) { o.hold = v; }},
    {"--level", true, [](Options& o, const QString& v) { o.level = v.toInt(); }},
    {"--grab-break-actions", false, [](Options& o, const QString&) { o.grabBreakActions = true; }},
    {"--other", true, [](Options& o, const QString& v) { o.otherCommand = v; }},
    {"--killed", false, [](Options& o, const QString&) { o.killed = true; }},
    {"--size-after", true,
     [](Options& o, const QString& v) {
         const QStringList wh = v.split('x');
         if (wh.size() == 2) o.sizeAfter = QSize(wh[0].toInt(), wh[1].toInt());
     }},
    {"--in-front", true, [](Options& o, const QString& v) { o.windowsHold.inFront = v; }},
    {"--come-forward", true, [](Options& o, const QString& v) { o.windowsHold.comeForward << v; }},
    {"--other-front", true, [](Options& o, const QString& v) { o.otherFront = v; }},
    {"--other-log", true, [](Options& o, const QString& v) { o.otherLog = v; }},
    {"--hide", true, [](Options& o, const QString& v) { o.hide = v; }},
    {"--settings", true, [](Options& o, const QString& v) { o.settings = v; }},
    {"--journal", true, [](Options& o, const QString& v) { o.journalFolder = v; }},
    {"--pupil", true, [](Options& o, const QString& v) { o.pupil = v.split(';'); }},
    {"--listed", true, [](Options& o, const QString& v) { o.listed = v.split(';'); }},
    {"--type-with", true, [](Options& o, const QString& v) { o.typeCommand = v; }},
};

// The options given; none, with the argument said, when one is not known.
std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const QString a = argv[i];
        if (a == "--") {
            options.command.assign(argv + i + 1, argv + argc);
            break;
        }
        const auto rule = std::find_if(std::begin(kOptionRules), std::end(kOptionRules),
                                       [&](const OptionRule& r) { return a == r.name; });
        if (rule == std::end(kOptionRules)) {
            std::fprintf(stderr, "desktop_check: unknown argument %s\n", argv[i]);
            return std::nullopt;
        }
        const QString value = rule->takesValue && i + 1 < argc ? QString(argv[++i]) : QString();
        rule->set(options, value);
    }
    return options;
}

// ---------------------------------------------------------------------------------------------
// The ends of the program, by --end.

// What an end acts on.
struct Run {
    const Options& options;
    const Program& program;
    const Desktop& desktop;
    const Placement& place;
    Child& child;
    QString errors;  // where the program's stderr goes: for the kill, what it says of the keyboard
};

// Kontrol's password: typed into the password window its lock leaves in front (after the refused
// ones), or, holding the pupil, already typed by the hold's checks.
void endByPassword(Run& run, const QString&) {
    if (run.options.hold.isEmpty()) {
        enterKontrolPassword(run.desktop, run.place, run.options.refusedPasswords, run.options.password);
        waitFor(15s, [&] { return !run.child.running(); });
        check(!run.child.running(), "the password ends the program (and the command that started it)");
    } else {
        waitFor(40s, [&] { return !run.child.running(); });  // the password's hash, on a loaded machine
        check(!run.child.running(), "the right password ends the program");
    }
}

// The shell command given after "command:", such as a close request sent from outside.
void endByCommand(Run& run, const QString& command) {
    std::system(command.toLocal8Bit().constData());
    waitFor(10s, [&] { return !run.child.running(); });
    check(!run.child.running(), "the program ends at \"" + command + "\"");
}

void endByClick(Run& run, const QString&) {
    const QPoint exit = *run.program.exitButton;
    for (int attempt = 0; attempt < 3 && run.child.running(); ++attempt) {
        run.desktop.click(run.place.at(exit.x(), exit.y()));
        waitFor(5s, [&] { return !run.child.running(); });
    }
    check(!run.child.running(), "a click on the exit button ends the program");
}

// The program started while another client held the keyboard: it runs on without it and says so,
// takes it once it is free, and after SIGKILL the keyboard is free again.
void endBySigkill(Run& run, const QString&) {
    Display* d = run.desktop.programDisplay;
    const auto said = [&] {
        QFile file(run.errors);
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    };
    check(waitFor(5s, [&] { return said().contains("cannot be held"); }),
          "the program runs on without the keyboard and says so on stderr", said().trimmed());
    XUngrabKeyboard(d, CurrentTime);
    XSync(d, False);
    check(waitFor(5s, [&] { return keyboardGrabbedByOthers(d); }),
          "once it is free the program takes the keyboard: another client cannot grab it");
    check(said().contains("is held now"), "and says so", said().trimmed());
    QFile::remove(run.errors);
    kill(run.child.pid, SIGKILL);
    waitFor(10s, [&] { return !run.child.running(); });
    check(!run.child.running(), "SIGKILL ends the program");
    int status = AlreadyGrabbed;
    waitFor(5s, [&] {
        status = XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime);
        if (status == GrabSuccess) XUngrabKeyboard(d, CurrentTime);
        XSync(d, False);
        return status == GrabSuccess;
    });
    check(status == GrabSuccess, "after the kill another client grabs the keyboard (XGrabKeyboard)",
          QString("status %1").arg(status));
}

void endByXkill(Run& run, const QString&) {
    Display* d = run.desktop.programDisplay;
    const Window stage = stageWindow(d, run.program.name);
    XKillClient(d, stage);  // what xkill does to the window picked
    XSync(d, False);
    waitFor(10s, [&] { return !run.child.running(); });
    check(!run.child.running(), "the program ends when its X connection is killed");
}

void endBySignal(Run& run, const QString&) {
    kill(run.child.pid, SIGTERM);
    waitFor(10s, [&] { return !run.child.running(); });
    check(!run.child.running(), "SIGTERM ends the program");
}

// Each end by its name; a name ending in ':' takes what follows it. Any other end is SIGTERM's.
struct End {
    const char* name;
    void (*act)(Run&, const QString& argument);
};

const End kEnds[] = {
    {"password", endByPassword}, {"command:", endByCommand}, {"click", endByClick},
    {"sigkill", endBySigkill},   {"xkill", endByXkill},      {"signal", endBySignal},
};

void endProgram(Run& run, const QString& end) {
    for (const End& e : kEnds) {
        const QString name = e.name;
        if (name.endsWith(':') ? end.startsWith(name) : end == name) {
            e.act(run, end.mid(name.size()));
            return;
        }
    }
    endBySignal(run, {});
}

// ---------------------------------------------------------------------------------------------
// The run.

// The X servers the options name: 0 once all are open, else the exit status.
int openDesktop(const Options& options, Desktop& desktop) {
    if (options.viewAddress.startsWith("x11:") && !(desktop.view = openDisplay(options.viewAddress, "the screen")))
        return 1;
    if (options.inputAddress != "none") {
        if (!(desktop.input = openDisplay(options.inputAddress, "input"))) return 1;
        desktop.westonPointer = options.inputAddress.startsWith("weston:");
        int e, r, major, minor;
        if (!XTestQueryExtension(desktop.input, &e, &r, &major, &minor)) {
            failed("the input X server has no XTest");
            return 1;
        }
    }
    if (!options.programDisplayName.isEmpty() &&
        !(desktop.programDisplay = openDisplay("x11:" + options.programDisplayName, "the program's")))
        return 1;
    return 0;
}

// Another client's ordinary window, open before the program starts: the command given, or an
// xmessage.
pid_t startOtherClient(const QString& otherCommand) {
    const pid_t other = fork();
    if (other == 0) {
        if (!otherCommand.isEmpty())
            execl("/bin/sh", "sh", "-c", ("exec " + otherCommand).toLocal8Bit().constData(), static_cast<char*>(nullptr));
        else
            execlp("xmessage", "xmessage", "-geometry", "+40+40", "Another window", static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(otherCommand.isEmpty() ? 1s : 3s);
    return other;
}

// The program's own clicks, each followed by what it must show; then kontrol's name form (its
// journal on) and its lock.
void actAsPupil(const Desktop& desktop, const Placement& place, const Program& program, const Options& options,
                bool journal) {
    for (const auto& step : program.steps) {
        for (QPoint p : step.clicks) desktop.click(place.at(p.x(), p.y()));
        screenShows(desktop, program, step.then, "a click on " + step.what + " acts on it");
        desktop.moveTo(place.at(program.quiet.x(), program.quiet.y()));
    }
    if (journal) enterPupil(desktop, program, options.pupil, options.typeCommand);
    if (program.name == "kontrol") checkKontrolLock(desktop, place, program);
    if (const char* keep = std::getenv("DESKTOP_CHECK_SHOTS")) desktop.grab().save(QString(keep) + "/acted.png");
}

// A close request from outside leaves the program running, and the screen as it was.
void checkIgnoredClose(const Desktop& desktop, const Placement& place, const Program& program, Child& child,
                       const QString& ignoredClose) {
    const QImage before = desktop.grab();
    std::system(ignoredClose.toLocal8Bit().constData());
    std::this_thread::sleep_for(2s);
    check(child.running(), "a close request leaves the program running");
    // Kontrol ends with the password field in front: its caret blinks, whatever else happens.
    const QRect caret = program.name == "kontrol" ? place.inside(kTxtPass).adjusted(-4, -4, 4, 4) : QRect();
    QPoint first;
    const int changed =
        pixelsChanged(before, desktop.grab(), [&](int x, int y) { return caret.contains(x, y); }, &first);
    check(changed == 0, "a close request changes nothing on the screen",
          QString("%1 pixels changed, the first at %2,%3").arg(changed).arg(first.x()).arg(first.y()));
}

// The screen's size after: back to what it was (a switched display restored), or what another
// program set meanwhile; and nothing of the program left on the screen.
void checkScreenAfter(const Desktop& desktop, const Program& program, const Options& options, QSize before) {
    const auto screenSize = [&] { return desktop.programDisplay ? rootSize(desktop.programDisplay) : desktop.grab().size(); };
    QSize after;
    const QSize expected = options.sizeAfter.isValid() ? options.sizeAfter : before;
    waitFor(5s, [&] {
        after = screenSize();
        return after == expected;
    });
    if (options.sizeAfter.isValid()) {
        // Given time to do wrong: whatever restores a killed program's display has acted by then.
        std::this_thread::sleep_for(3s);
        after = screenSize();
    }
    // After SIGKILL the program itself can restore nothing; only the keyboard is checked there.
    if (options.end != "sigkill")
        check(after == expected,
              options.sizeAfter.isValid() ? "the screen keeps the size another program set, " + sizeText(expected)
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
}

int run(Options& options) {
    Program program = programFor(QFileInfo(options.programPath).fileName());
    if (program.name.isEmpty()) {
        std::fprintf(stderr, "desktop_check: no checks known for %s\n", qPrintable(options.programPath));
        return 2;
    }

    Desktop desktop;
    if (const int status = openDesktop(options, desktop)) return status;
    QString& end = options.end;
    if ((options.wm || end == "xkill" || end == "sigkill" || !options.hold.isEmpty()) &&
        (!desktop.programDisplay || !desktop.input)) {
        std::fprintf(stderr, "desktop_check: --wm, --hold and --end xkill|sigkill need --program-display and --input\n");
        return 2;
    }
    if (!options.hold.isEmpty()) end = "password";
    if (!options.settings.isEmpty() && options.hide.isEmpty()) {
        std::fprintf(stderr, "desktop_check: --settings needs --hide, the folder they go into\n");
        return 2;
    }
    // With the journal on, Test1 brings up the name form first.
    const bool journal = !options.journalFolder.isEmpty() && program.name == "kontrol";
    if (journal) program.steps.front().then = kNameFormShown;
    if (end == "click" && !program.exitButton) end = "signal";  // kontrol's level form has no exit
    if (end == "password" && program.name != "kontrol") end = "signal";
    if (options.inputAddress == "none" && (end == "click" || end == "password")) end = "signal";

    // The screen's size before: the program's X server, or the compositor's output.
    const QImage first = desktop.grab();
    if (first.isNull()) {
        failed("no screenshot of the desktop could be taken before the program started");
        return 1;
    }
    const QSize before = desktop.programDisplay ? rootSize(desktop.programDisplay) : first.size();
    say("desktop_check: screen before the program: %s", sizeText(before));

    // The keymap that holding on X11 may change only for its time, by the grab-breaking actions.
    std::optional<Keymap> keymapBefore;
    if (!options.hold.isEmpty() && options.hold != "windows") {
        keymapBefore = keymapOf(desktop.programDisplay);
        check(keymapBefore.has_value(), "the keymap is read through XKB before the program starts");
        const QStringList breaking = keymapBefore ? grabBreakingKeys(*keymapBefore) : QStringList();
        if (options.grabBreakActions)
            check(!breaking.isEmpty(), "before the program the keymap carries the X server's grab-breaking actions");
        else
            check(breaking.isEmpty(), "before the program the keymap carries no grab-breaking action", breaking.join("; "));
    }

    const pid_t other = options.hold.isEmpty() ? -1 : startOtherClient(options.otherCommand);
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
    if (options.command.empty()) options.command.push_back(options.programPath.toStdString());
    Child child;
    child.pid = startProgram(options.command, options.hide, errors, options.settings);
    if (child.pid < 0) return 1;
    const auto running = [&] { return child.running(); };
    const auto finish = [&] {
        child.killIfRunning();
        if (other > 0) {
            kill(other, SIGTERM);
            waitpid(other, nullptr, 0);
        }
        std::printf("desktop_check: %d check(s) failed\n", failureCount());
        return failureCount() == 0 ? 0 : 1;
    };

    if (options.switches) {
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
    if (desktop.programDisplay && !options.switches)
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
    if (options.wm) checkUnderWindowManager(desktop, program);
    if (options.compositorRequests && desktop.input) checkCompositorRequests(desktop, program, running);
    if (options.takesFocus && desktop.programDisplay) checkTakesFocus(desktop, program);
    if (!options.whileRunning.isEmpty())
        check(succeeds(options.whileRunning), "\"" + options.whileRunning + "\" succeeds");

    if (!options.hold.isEmpty()) {
        checkHold(desktop, program, options.hold, options.level, other, options.windowsHold,
                  keymapBefore ? &*keymapBefore : nullptr, options.grabBreakActions);
    } else if (end == "sigkill") {
        // Nothing else to do here: the program holds the keyboard until it is killed below.
    } else if (options.onScreenKeyboard && program.name == "kontrol" && desktop.input) {
        checkOnScreenKeyboard(desktop, place, program);
    } else if (desktop.input) {
        actAsPupil(desktop, place, program, options, journal);
    }

    if (!options.ignoredClose.isEmpty()) checkIgnoredClose(desktop, place, program, child, options.ignoredClose);

    // The end.
    Run ending{options, program, desktop, place, child, errors};
    endProgram(ending, end);
    if (!running()) {
        // zadanie changes nothing outside itself and may simply die of SIGTERM; the others restore
        // the display on it and exit normally.
        const int status = child.status;
        const bool killedPlainly = end == "signal" && program.name == "zadanie" && WIFSIGNALED(status) &&
                                   WTERMSIG(status) == SIGTERM;
        if (end != "xkill" && end != "sigkill" && !killedPlainly && !options.killed)
            check(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the program ends normally", endText(status));
        else
            say("desktop_check: the program ended with %s", endText(status));
    }

    checkScreenAfter(desktop, program, options, before);
    if (keymapBefore) {
        const auto after = keymapOf(desktop.programDisplay);
        const QStringList differences = after ? keymapDifferences(*keymapBefore, *after, false) : QStringList{"none read"};
        check(differences.isEmpty(), options.grabBreakActions
                                         ? "after the test the keymap is as before, its grab-breaking actions back"
                                         : "after the test the keymap is as before",
              differences.join("; "));
    }
    if (journal) checkJournal(options.journalFolder, options.pupil, options.listed);
    if (options.hold == "windows" && !running() && !options.otherFront.isEmpty() && !options.otherLog.isEmpty())
        checkKeysReachOthers(desktop, options.otherFront, options.otherLog);
    return finish();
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
    std::optional<Options> options = parseOptions(argc, argv);
    if (!options) return 2;
    return run(*options);
}
