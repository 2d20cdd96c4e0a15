#pragma once
// Gives the display back when a program that switched it dies without passing its exits: kill -9,
// a crash, the out-of-memory killer. A small process started at the top of main() outlives the
// program; the program tells it, over a socket, the size it noted at start and every size it asks
// for. When the socket closes (the program has ended, in whatever way) the watcher restores the
// start size through the same setDisplayMode path, if the screen still shows what the program
// asked for, and ends. A normal exit has asked for the start size already, so the watcher then
// has nothing to do and does not even connect to the display.
//
// Only a signal to both, the program and its watcher, leaves the display switched.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace display {

struct PixelSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const PixelSize&) const = default;
};

// What the watcher has heard from its program: one line per note, "start W H" and "asked W H".
class WatchNotes {
public:
    // Bytes as they come off the socket, in pieces of any size; unknown or broken lines are skipped.
    void take(const char* bytes, std::size_t count);

    std::optional<PixelSize> start;  // the size noted at start, before the switch
    std::optional<PixelSize> asked;  // the size of the program's last change

private:
    void takeLine(const std::string& line);
    std::string partial_;
};

std::string startNote(PixelSize size);
std::string askedNote(PixelSize size);

// Whether the program's end may leave the display switched: it asked for a size other than the
// one it noted at start. Decided before anyone looks at the screen.
bool mayNeedRestore(const WatchNotes& notes);
// Whether to restore, given the size the program's output shows now (none: no display to reach).
// A screen someone else has set since is left alone.
bool mustRestore(const WatchNotes& notes, std::optional<PixelSize> shownNow);

// The watcher's exit status: what it did, for whoever reaps it.
enum WatcherStatus : int { NothingToRestore = 0, Restored = 10, RestoreFailed = 11 };

namespace watcher {

// Starts the watcher of this process. Call it first thing in main(), while the process has one
// thread and no connection to the display. Where the platform has no watcher, it does nothing.
void start();
// Notes for the watcher; without one they go nowhere.
void noteStart(PixelSize size);
void noteAsked(PixelSize size);

} // namespace watcher
} // namespace display
