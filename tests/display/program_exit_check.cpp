// Runs a program that switches the display, as a pupil would: the screen must go to 800 x 600
// while it runs, a click on its exit button (or the session's termination signal) must end it, and
// the screen must be back at the size it had before.
//   program_exit_check <program> <click x> <click y>
//   program_exit_check <program> signal TERM|HUP|INT
// Runs under with_xorg.sh, whose server starts at 1024 x 768. Exits 0 only when all of it held.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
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
    if (argc != 4) {
        std::fprintf(stderr, "usage: program_exit_check <program> <click x> <click y> | signal TERM|HUP|INT\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0); // in order with the failures on stderr
    const bool bySignal = std::string(argv[2]) == "signal";
    const int clickX = bySignal ? 0 : std::atoi(argv[2]);
    const int clickY = bySignal ? 0 : std::atoi(argv[3]);
    int signalNumber = 0;
    if (bySignal) {
        const std::string name = argv[3];
        signalNumber = name == "TERM" ? SIGTERM : name == "HUP" ? SIGHUP : name == "INT" ? SIGINT : 0;
        if (!signalNumber) {
            std::fprintf(stderr, "program_exit_check: unknown signal %s\n", argv[3]);
            return 2;
        }
    }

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

    // A press can reach a window that is mapped but not yet ready for input: press again while the
    // program runs on, a few times at most.
    bool ended = false;
    if (bySignal) {
        kill(child, signalNumber);
        std::printf("program_exit_check: sent SIG%s\n", argv[3]);
        ended = waitFor(std::chrono::seconds(10), [&] { return !running(); });
        if (!ended) return fail(child, "the program still runs after the signal", screenSize(display));
    }
    for (int attempt = 1; attempt <= 3 && !ended; ++attempt) {
        click(display, clickX, clickY);
        std::printf("program_exit_check: clicked at %d,%d\n", clickX, clickY);
        ended = waitFor(std::chrono::seconds(5), [&] { return !running(); });
    }
    if (!ended) return fail(child, "the program still runs after the exit button was clicked", screenSize(display));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ending();
        return fail(0, "the program did not end normally", screenSize(display));
    }

    const Size after = screenSize(display);
    if (!is(after, 1024, 768)) return fail(0, "the screen was not restored to 1024x768", after);
    std::printf("program_exit_check: the program ended and the screen is 1024x768 again\n");
    XCloseDisplay(display);
    return 0;
}
