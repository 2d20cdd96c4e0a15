// The rule by which kontrol's keyboard hook on Windows swallows the keys that leave a program and
// lets every other key through: key events played in order as the hook sees them.
#include "common/leaving_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace keyboard_hold;

// Windows virtual-key codes for the cases; a letter or digit key's code is its own ASCII
// character, which is why D, R and 1 are written as character literals.
constexpr std::uint32_t VkReturn = 0x0D, VkShift = 0x10, VkLeftShift = 0xA0, VkF4 = 0x73, VkD = 'D', VkR = 'R',
                        Vk1 = '1', VkLeft = 0x25, VkF10 = 0x79;

// One key event in the form the hook is given it: the virtual key, its direction, and the system
// flag, which the Alt cases set to match what Windows sends while Alt is down.
struct Event {
    std::uint32_t key;
    bool down;
    bool system = false;  // reported as WM_SYSKEYDOWN/UP
};
// The system flag defaults to false, so most cases read as a plain key sequence; a held, repeating
// key is several presses with no release between them.
Event press(std::uint32_t key, bool system = false) { return {key, true, system}; }
Event release(std::uint32_t key, bool system = false) { return {key, false, system}; }

// What the hook answers to each event, as a string: 'x' swallowed, '.' let through.
std::string play(const std::vector<Event>& events, LeavingKeys& keys) {
    // One character is appended for each event, so the answer string always has as many characters
    // as there are events and lines up with the expected string position by position.
    std::string answers;
    for (const Event& e : events) answers += keys.swallow(e.key, e.down, e.system) ? 'x' : '.';
    return answers;
}
// A fresh LeavingKeys for each case, so no modifier from an earlier case is still counted as down;
// the second test shares one object on purpose.
std::string play(const std::vector<Event>& events) {
    LeavingKeys keys;
    return play(events, keys);
}

// Each expected string is traced event by event. For example, Ctrl+Win+D with Ctrl first gives
// ".xxxx.": Ctrl's press passes because nothing is held yet, Win, D and their releases are
// swallowed, and Ctrl's release passes. Alt+F4 gives "....", since that chord is left to the
// program.
TEST(LeavingKeys, SwallowsTheWaysOutAndNothingElse) {
    const struct {
        const char* what;
        std::vector<Event> events;
        const char* answers;
    } cases[] = {
        {"the Windows key alone (Start menu)", {press(VkLeftWindows), release(VkLeftWindows)}, "xx"},
        {"the right Windows key alone", {press(VkRightWindows), release(VkRightWindows)}, "xx"},
        {"Win+D (the desktop)", {press(VkLeftWindows), press(VkD), release(VkD), release(VkLeftWindows)}, "xxxx"},
        {"Win+R, the Windows key let go first",
         {press(VkLeftWindows), press(VkR), release(VkLeftWindows), release(VkR)}, "xxxx"},
        {"Win+Tab (Task View)", {press(VkLeftWindows), press(VkTab), release(VkTab), release(VkLeftWindows)}, "xxxx"},
        {"Win+1 (the first task-bar program)", {press(VkRightWindows), press(Vk1), release(Vk1), release(VkRightWindows)},
         "xxxx"},
        {"Win+Ctrl+Left (the virtual desktop on the left)",
         {press(VkLeftWindows), press(VkLeftControl), press(VkLeft), release(VkLeft), release(VkLeftControl),
          release(VkLeftWindows)},
         "xxxxxx"},
        {"Ctrl+Win+D, Ctrl first (a new virtual desktop)",
         {press(VkLeftControl), press(VkLeftWindows), press(VkD), release(VkD), release(VkLeftWindows),
          release(VkLeftControl)},
         ".xxxx."},
        {"Alt+Tab", {press(VkLeftMenu, true), press(VkTab, true), release(VkTab, true), release(VkLeftMenu)}, ".xx."},
        {"Alt+Tab, Alt let go before Tab",
         {press(VkLeftMenu, true), press(VkTab, true), release(VkLeftMenu), release(VkTab)}, ".x.x"},
        {"Alt+Tab with Tab repeating",
         {press(VkLeftMenu), press(VkTab), press(VkTab), press(VkTab), release(VkTab), release(VkLeftMenu)}, ".xxxx."},
        {"Alt+Shift+Tab",
         {press(VkLeftMenu), press(VkLeftShift), press(VkTab), release(VkTab), release(VkLeftShift),
          release(VkLeftMenu)},
         "..xx.."},
        {"right Alt+Tab", {press(VkRightMenu), press(VkTab), release(VkTab), release(VkRightMenu)}, ".xx."},
        {"Alt+Esc", {press(VkLeftMenu), press(VkEscape), release(VkEscape), release(VkLeftMenu)}, ".xx."},
        {"Alt+Space (the window menu)", {press(VkMenu), press(VkSpace), release(VkSpace), release(VkMenu)}, ".xx."},
        {"Tab of Alt+Tab known only by its system-key message (no Alt seen)",
         {press(VkTab, true), release(VkTab, true)}, "xx"},
        {"Ctrl+Esc (Start menu)", {press(VkLeftControl), press(VkEscape), release(VkEscape), release(VkLeftControl)},
         ".xx."},
        {"Ctrl+Shift+Esc (Task Manager)",
         {press(VkRightControl), press(VkShift), press(VkEscape), release(VkEscape), release(VkShift),
          release(VkRightControl)},
         "..xx.."},
        {"Alt+F4, which the program ignores itself",
         {press(VkLeftMenu), press(VkF4, true), release(VkF4, true), release(VkLeftMenu)}, "...."},
        {"Tab, Return, Esc and Space alone",
         {press(VkTab), release(VkTab), press(VkReturn), release(VkReturn), press(VkEscape), release(VkEscape),
          press(VkSpace), release(VkSpace)},
         "........"},
        {"typing: Shift+D, 1", {press(VkLeftShift), press(VkD), release(VkD), release(VkLeftShift), press(Vk1), release(Vk1)},
         "......"},
        {"F10 (a system key without Alt)", {press(VkF10, true), release(VkF10, true)}, ".."},
        {"Ctrl+Tab and Ctrl+Space", {press(VkControl), press(VkTab), release(VkTab), press(VkSpace), release(VkSpace),
                                     release(VkControl)},
         "......"},
        {"Tab held before Alt is pressed repeats through",
         {press(VkTab), press(VkLeftMenu), press(VkTab), release(VkTab), release(VkLeftMenu)}, "..xx."},
    };
    // The case's description goes into the failure message, so a mismatch names the chord that
    // broke.
    for (const auto& c : cases) EXPECT_EQ(play(c.events), c.answers) << c.what;
}

// After each way out the modifiers are known to be up again: the keys that follow are the pupil's.
TEST(LeavingKeys, ForgetsAModifierOnceItIsReleased) {
    // One object across every play: each chord's releases must clear the modifier state, or the
    // plain keys played later would be swallowed.
    LeavingKeys keys;
    EXPECT_EQ(play({press(VkLeftMenu), press(VkTab), release(VkTab), release(VkLeftMenu)}, keys), ".xx.");
    EXPECT_EQ(play({press(VkLeftWindows), release(VkLeftWindows)}, keys), "xx");
    EXPECT_EQ(play({press(VkLeftControl), press(VkEscape), release(VkEscape), release(VkLeftControl)}, keys), ".xx.");
    // Tab, Esc, 1 and Space alone, after the three chords: all "." proves no Alt, Ctrl or Windows
    // key is still counted as down.
    EXPECT_EQ(play({press(VkTab), release(VkTab), press(VkEscape), release(VkEscape), press(Vk1), release(Vk1),
                    press(VkSpace), release(VkSpace)},
                   keys),
              "........");
    // One Alt let go while the other is still down: Alt is still down.
    EXPECT_EQ(play({press(VkLeftMenu), press(VkRightMenu), release(VkLeftMenu), press(VkTab), release(VkTab),
                    release(VkRightMenu), press(VkTab), release(VkTab)},
                   keys),
              "...xx...");
}

} // namespace
