// The display watcher's notes and its decision whether a program's end leaves the display to give
// back: plain C++, no display.
#include "common/display_watcher.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using display::PixelSize;
using display::WatchNotes;

// The pupil's size before the program, and the exercise's switched size.
constexpr PixelSize kStart{1024, 768};
constexpr PixelSize kSwitched{800, 600};

// Filled directly, without parsing, so the decision tests do not depend on the note format.
WatchNotes notes(std::optional<PixelSize> start, std::optional<PixelSize> asked) {
    WatchNotes n;
    n.start = start;
    n.asked = asked;
    return n;
}

// In the table, mayNeedRestore needs only the notes: both sizes must be known and differ.
// mustRestore also needs the display now shown to equal the last asked size. Anything else (a
// logout, another program's size, the start size already back) leaves the display alone.
TEST(DisplayWatcher, RestoresOnlyWhatTheProgramLeftSwitched) {
    const struct {
        const char* why;
        std::optional<PixelSize> start, asked, shownNow;
        bool looksAtScreen, restores;
    } cases[] = {
        {"killed while switched", kStart, kSwitched, kSwitched, true, true},
        {"killed after its last switch made another size", kStart, PixelSize{640, 480}, PixelSize{640, 480}, true,
         true},
        {"ended through its exit, which asked for the start size", kStart, kStart, kStart, false, false},
        {"someone else set another size meanwhile", kStart, kSwitched, PixelSize{640, 480}, true, false},
        {"someone else already put the start size back", kStart, kSwitched, kStart, true, false},
        {"the X server is gone (a logout)", kStart, kSwitched, std::nullopt, true, false},
        {"killed before it asked for any change", kStart, std::nullopt, kStart, false, false},
        {"no start size heard", std::nullopt, kSwitched, kSwitched, false, false},
        {"the screen was 800x600 already at start", kSwitched, kSwitched, kSwitched, false, false},
    };
    // Labels any failure with its case's description.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const WatchNotes n = notes(c.start, c.asked);
        EXPECT_EQ(display::mayNeedRestore(n), c.looksAtScreen);
        EXPECT_EQ(display::mustRestore(n, c.shownNow), c.restores);
    }
}

TEST(DisplayWatcher, ReadsNotesInPiecesOfAnySize) {
    const std::string stream = display::startNote(kStart) + display::askedNote(kSwitched) +
                               display::askedNote(kStart) + display::askedNote(PixelSize{640, 480});
    // Pieces of 1, 3 and 7 bytes split notes across take calls, so partial lines must be kept and
    // joined. min shortens the last piece when the stream's length is not a multiple.
    for (std::size_t piece : {std::size_t(1), std::size_t(3), std::size_t(7), stream.size()}) {
        SCOPED_TRACE(piece);
        WatchNotes n;
        for (std::size_t at = 0; at < stream.size(); at += piece)
            n.take(stream.data() + at, std::min(piece, stream.size() - at));
        EXPECT_EQ(n.start, kStart);
        // Three asked notes arrive (800x600, 1024x768, 640x480). Later notes replace asked but
        // leave the start note's size untouched.
        EXPECT_EQ(n.asked, (PixelSize{640, 480})) << "the last change counts";
    }
}

// Each stream but the noise opens with a good 800x600 note. asked staying at that size shows the
// bad second line was dropped, neither replacing nor clearing it. The noise has no good line, so
// asked stays empty.
TEST(DisplayWatcher, SkipsWhatIsNotAWholeNote) {
    const struct {
        const char* why;
        std::string stream;
        std::optional<PixelSize> asked;
    } cases[] = {
        {"a note cut off by the program's death", "asked 800 600\nasked 1024 7", kSwitched},
        {"an unknown word", "asked 800 600\nswitched 1024 768\n", kSwitched},
        {"a missing height", "asked 800 600\nasked 1024\n", kSwitched},
        {"something after the height", "asked 800 600\nasked 1024 768 x\n", kSwitched},
        {"a zero size", "asked 800 600\nasked 0 768\n", kSwitched},
        {"a negative size", "asked 800 600\nasked -1024 768\n", kSwitched},
        {"an overlong line", "asked 800 600\nasked 1024 768" + std::string(100, ' ') + "\n", kSwitched},
        {"nothing but noise", std::string("\0\n\n\xff\n", 5), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        WatchNotes n;
        n.take(c.stream.data(), c.stream.size());
        EXPECT_EQ(n.asked, c.asked);
        // No stream carries a start note, so a malformed line must never be read as one.
        EXPECT_FALSE(n.start.has_value());
    }
}

} // namespace
