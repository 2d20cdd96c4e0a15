// The watcher on POSIX systems with X11. It is a fork of the program taken first thing in main(),
// while the process has one thread and no display connection: the copy holds none of the
// program's X resources, and no lock of a thread that does not exist in it (a fork once Qt runs
// would copy a process with threads). A separate helper binary would need a place beside the
// programs and a way to be found from the build tree; a hidden entry point in the programs would
// be an argument that changes a program. The fork is doubled, so the watcher is nobody's child to
// reap, and it runs in a session of its own: it holds no terminal and no terminal signal or
// process-group kill meant for the program reaches it. A session's logout ends it like everything
// else, and takes the X server with it, so there is nothing left to restore then.
#include "common/display_watcher.h"

#include "common/display_mode.h"
#include "common/display_x11.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace display {
namespace watcher {
namespace {

int noteSocket = -1;

void send(const std::string& note) {
    if (noteSocket < 0) return;
    // A watcher that is gone must not end the program with SIGPIPE.
    [[maybe_unused]] const auto sent = ::send(noteSocket, note.data(), note.size(), MSG_NOSIGNAL);
}

std::optional<PixelSize> shownNow(X11Display& x11) {
    DevModeA record;
    std::memset(&record, 0, sizeof record);
    if (!x11.currentDisplaySettings(record)) return std::nullopt;
    return PixelSize{record.dmPelsWidth, record.dmPelsHeight};
}

// Lets go of everything the program had open: the terminal, its parent's pipes, the directory.
void detach(int& socket) {
    if (socket <= 2) socket = ::fcntl(socket, F_DUPFD, 3);  // a program started without stdin
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd)
        if (null >= 0 && null != fd) ::dup2(null, fd);
    if (socket != 3) {
        ::dup2(socket, 3);
        socket = 3;
    }
    if (::close_range(4, ~0U, 0) != 0) {
        const long open = ::sysconf(_SC_OPEN_MAX);
        for (long fd = 4; fd < (open > 0 && open < 65536 ? open : 65536); ++fd) ::close(int(fd));
    }
    [[maybe_unused]] const int moved = ::chdir("/");

    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int signalNumber : {SIGTERM, SIGALRM}) ::signal(signalNumber, SIG_DFL);
}

int watch(int socket) {
    detach(socket);
    WatchNotes notes;
    char buffer[256];
    for (;;) {
        const ssize_t count = ::read(socket, buffer, sizeof buffer);
        if (count > 0) notes.take(buffer, std::size_t(count));
        else if (count < 0 && errno == EINTR) continue;
        else break;  // the program has ended
    }
    ::close(socket);
    if (!mayNeedRestore(notes)) return NothingToRestore;

    // A server that no longer answers must not keep the watcher.
    ::alarm(10);
    const auto x11 = X11Display::open();
    if (!x11) return NothingToRestore;  // the session and its X server are gone
    if (!mustRestore(notes, shownNow(*x11))) return NothingToRestore;
    const float width = float(notes.start->width);
    const float height = float(notes.start->height);
    setDisplayMode(*x11, width, height);
    return shownNow(*x11) == notes.start ? Restored : RestoreFailed;
}

} // namespace

void start() {
    if (noteSocket >= 0) return;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        std::perror("display watcher");
        return;
    }
    const pid_t first = ::fork();
    if (first < 0) {
        std::perror("display watcher");
        ::close(ends[0]);
        ::close(ends[1]);
        return;
    }
    if (first == 0) {
        ::close(ends[0]);
        ::setsid();
        // Another name than the program's, so that ending the program by its name leaves the
        // watcher; taken here, so the watcher has it from its first moment.
        ::prctl(PR_SET_NAME, "display-watch", 0, 0, 0);
        const pid_t second = ::fork();
        if (second == 0) ::_exit(watch(ends[1]));
        ::_exit(second < 0 ? 1 : 0);
    }
    ::close(ends[1]);
    int status = 0;
    while (::waitpid(first, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "display watcher: not started; a killed program leaves the display switched\n");
        ::close(ends[0]);
        return;
    }
    noteSocket = ends[0];
}

void noteStart(PixelSize size) { send(startNote(size)); }
void noteAsked(PixelSize size) { send(askedNote(size)); }

} // namespace watcher
} // namespace display
