// Runs a program that switches the display, as a pupil would: the screen must go to 800 x 600
// while it runs, a click on its exit button (or the session's termination signal) must end it, and
// the screen must be back at the size it had before. A program killed outright (SIGKILL) must have
// its display watcher give the size back, unless someone else has set another size meanwhile; in
// every case the watcher must be gone afterwards, having done only what was needed.
//   program_exit_check <program> <click x> <click y>
//   program_exit_check <program> signal TERM|HUP|INT|KILL
//   program_exit_check <program> resized-then-killed    (xrandr -s 640x480, then SIGKILL)
// Runs under with_xorg.sh, whose server starts at 1024 x 768. Exits 0 only when all of it held.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <dirent.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>
#include <cstdlib>
#include <csignal>
#include <functional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Size {
    unsigned width = 0;
    unsigned height = 0;
};

Size screenSize(Display* display) {
    Window root;
    int x, y;
    Size size;
    unsigned border, depth;
    XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &size.width, &size.height, &border, &depth);
    return size;
}

bool is(Size s, unsigned width, unsigned height) { return s.width == width && s.height == height; }

// A shown top-level window covering the whole 800 x 600 screen: the program's first form.
bool fullScreenWindowShown(Display* display) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable && a.x <= 0 && a.y <= 0 &&
            a.x + a.width >= 800 && a.y + a.height >= 600)
            found = true;
    }
    if (children) XFree(children);
    return found;
}

// Polls until the condition holds or the time is up.
bool waitFor(std::chrono::milliseconds limit, const std::function<bool()>& condition) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}

void click(Display* display, int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

// The watcher's exit statuses (common/display_watcher.h).
constexpr int kNothingToRestore = 0;
constexpr int kRestored = 10;

// The processes whose parent is this one, with their names.
std::vector<std::pair<pid_t, std::string>> ownChildren() {
    std::vector<std::pair<pid_t, std::string>> found;
    DIR* proc = opendir("/proc");
    if (!proc) return found;
    while (const dirent* entry = readdir(proc)) {
        const pid_t pid = std::atoi(entry->d_name);
        if (pid <= 0) continue;
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const auto open = text.find('('), close = text.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(text.substr(close + 1));
        std::string state;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == getpid()) found.emplace_back(pid, text.substr(open + 1, close - open - 1));
    }
    closedir(proc);
    return found;
}

int fail(pid_t child, const char* message, Size screen) {
    std::fprintf(stderr, "program_exit_check: FAILED: %s (screen %ux%u)\n", message, screen.width, screen.height);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 3 ? argv[2] : "";
    const bool bySignal = argc == 4 && mode == "signal";
    const bool resizedThenKilled = argc == 3 && mode == "resized-then-killed";
    if (argc != 4 && !resizedThenKilled) {
        std::fprintf(stderr, "usage: program_exit_check <program> <click x> <click y> | signal TERM|HUP|INT|KILL"
                             " | resized-then-killed\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0); // in order with the failures on stderr
    const int clickX = argc == 4 && !bySignal ? std::atoi(argv[2]) : 0;
    const int clickY = argc == 4 && !bySignal ? std::atoi(argv[3]) : 0;
    int signalNumber = resizedThenKilled ? SIGKILL : 0;
    if (bySignal) {
        const std::string name = argv[3];
        signalNumber = name == "TERM" ? SIGTERM : name == "HUP" ? SIGHUP : name == "INT" ? SIGINT
                     : name == "KILL" ? SIGKILL : 0;
        if (!signalNumber) {
            std::fprintf(stderr, "program_exit_check: unknown signal %s\n", argv[3]);
            return 2;
        }
    }
    const bool killed = signalNumber == SIGKILL;
    // The watcher leaves the program's process tree; as the subreaper this checker gets it back
    // and can see it end.
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) return fail(0, "cannot become a subreaper", {});

    Display* display = XOpenDisplay(nullptr);
    if (!display) return fail(0, "no X server at $DISPLAY: run through with_xorg.sh", {});
    int eventBase, errorBase, major, minor;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor))
        return fail(0, "the server has no XTest", {});
    const Size before = screenSize(display);
    if (!is(before, 1024, 768)) return fail(0, "the server does not start at 1024x768", before);

    const pid_t child = fork();
    if (child < 0) return fail(0, "cannot start the program", before);
    if (child == 0) {
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        std::perror("exec");
        _exit(127);
    }
    int status = 0;
    const auto running = [&] { return waitpid(child, &status, WNOHANG) == 0; };
    const auto ending = [&] {
        if (WIFEXITED(status)) std::fprintf(stderr, "program_exit_check: the program exited with %d\n", WEXITSTATUS(status));
        if (WIFSIGNALED(status)) std::fprintf(stderr, "program_exit_check: the program died of signal %d\n", WTERMSIG(status));
    };

    waitFor(std::chrono::seconds(30), [&] { return !running() || is(screenSize(display), 800, 600); });
    if (!running()) {
        ending();
        return fail(0, "the program ended before its exit button was clicked", screenSize(display));
    }
    if (!is(screenSize(display), 800, 600))
        return fail(child, "the program did not switch the screen to 800x600", screenSize(display));
    std::printf("program_exit_check: the screen is 800x600 while the program runs\n");
    waitFor(std::chrono::seconds(30), [&] { return !running() || fullScreenWindowShown(display); });
    if (!running()) {
        ending();
        return fail(0, "the program ended before its exit button was clicked", screenSize(display));
    }
    if (!fullScreenWindowShown(display))
        return fail(child, "the program showed no form filling the screen", screenSize(display));

    // Besides the program, one display watcher among the children of this checker: it is handed
    // over when the process that forked it ends. (Other orphans, such as a session bus a library
    // may have started, are not the program's doing.)
    const auto watchers = [&] {
        std::vector<pid_t> found;
        for (const auto& [pid, name] : ownChildren())
            if (name == "display-watch") found.push_back(pid);
        return found;
    };
    const std::vector<pid_t> started = watchers();
    if (started.size() != 1) {
        for (const auto& [pid, name] : ownChildren())
            std::fprintf(stderr, "program_exit_check: child %d (%s)\n", int(pid), name.c_str());
        return fail(child, "the program did not start exactly one display watcher", screenSize(display));
    }
    const pid_t watcher = started.front();
    std::printf("program_exit_check: the display watcher runs as process %d\n", int(watcher));

    if (resizedThenKilled) {
        if (std::system("xrandr -s 640x480") != 0 || !is(screenSize(display), 640, 480))
            return fail(child, "xrandr could not set the screen to 640x480", screenSize(display));
        std::printf("program_exit_check: someone else set the screen to 640x480\n");
    }

    // A press can reach a window that is mapped but not yet ready for input: press again while the
    // program runs on, a few times at most.
    bool ended = false;
    if (signalNumber) {
        kill(child, signalNumber);
        std::printf("program_exit_check: sent SIG%s\n", killed ? "KILL" : argv[3]);
        ended = waitFor(std::chrono::seconds(10), [&] { return !running(); });
        if (!ended) return fail(child, "the program still runs after the signal", screenSize(display));
    }
    for (int attempt = 1; attempt <= 3 && !ended; ++attempt) {
        click(display, clickX, clickY);
        std::printf("program_exit_check: clicked at %d,%d\n", clickX, clickY);
        ended = waitFor(std::chrono::seconds(5), [&] { return !running(); });
    }
    if (!ended) return fail(child, "the program still runs after the exit button was clicked", screenSize(display));
    if (killed ? !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) : !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        ending();
        return fail(0, killed ? "the program did not die of SIGKILL" : "the program did not end normally",
                    screenSize(display));
    }

    // A program that ended through its exits restored the screen itself, before it ended.
    if (!killed && !is(screenSize(display), 1024, 768))
        return fail(0, "the program did not restore the screen to 1024x768", screenSize(display));

    // The watcher ends once the program has: at once after a normal end, after its restore when
    // the program was killed.
    int watcherStatus = 0;
    const bool watcherEnded =
        waitFor(std::chrono::seconds(15), [&] { return waitpid(watcher, &watcherStatus, WNOHANG) == watcher; });
    if (!watcherEnded) {
        kill(watcher, SIGKILL);
        waitpid(watcher, nullptr, 0);
        return fail(0, "the display watcher still runs after the program ended", screenSize(display));
    }
    const int expected = killed && !resizedThenKilled ? kRestored : kNothingToRestore;
    if (!WIFEXITED(watcherStatus) || WEXITSTATUS(watcherStatus) != expected) {
        if (WIFEXITED(watcherStatus))
            std::fprintf(stderr, "program_exit_check: the watcher exited with %d, not %d\n", WEXITSTATUS(watcherStatus),
                         expected);
        else
            std::fprintf(stderr, "program_exit_check: the watcher died of signal %d\n", WTERMSIG(watcherStatus));
        return fail(0, expected == kRestored ? "the display watcher did not restore the screen"
                                             : "the display watcher acted when there was nothing to restore",
                    screenSize(display));
    }
    if (!watchers().empty()) return fail(0, "a display watcher is still left", screenSize(display));
    std::printf("program_exit_check: the display watcher ended (%s), no process is left\n",
                expected == kRestored ? "it restored the screen" : "nothing to restore");

    const Size after = screenSize(display);
    if (resizedThenKilled) {
        if (!is(after, 640, 480)) return fail(0, "the screen someone else set to 640x480 was changed", after);
        std::printf("program_exit_check: the program was killed and the screen stays at 640x480\n");
    } else {
        if (!is(after, 1024, 768)) return fail(0, "the screen was not restored to 1024x768", after);
        std::printf("program_exit_check: the screen is 1024x768 again\n");
    }
    XCloseDisplay(display);
    return 0;
}
