#pragma once
// Which keys take a pupil out of a program on Windows, decided one key event at a time as a
// low-level keyboard hook sees them. Plain C++ over Windows' virtual-key numbers, so the rule can be
// tried without Windows.
#include <bitset>
#include <cstdint>

namespace keyboard_hold {

// Windows' virtual-key codes that the rule looks at.
enum VirtualKey : std::uint32_t {
    VkTab = 0x09,
    VkControl = 0x11,
    VkMenu = 0x12,  // Alt
    VkEscape = 0x1B,
    VkSpace = 0x20,
    VkLeftWindows = 0x5B,
    VkRightWindows = 0x5C,
    VkLeftControl = 0xA2,
    VkRightControl = 0xA3,
    VkLeftMenu = 0xA4,
    VkRightMenu = 0xA5,
};

// Swallowed: the Windows keys, alone and with anything pressed while one is down (the Start menu,
// Win+Tab, Win+D, Win+R, Win+number, the virtual-desktop keys...); Tab, Esc and Space while Alt is
// down (Alt+Tab, Alt+Shift+Tab, Alt+Esc, Alt+Space); Esc while Ctrl is down (Ctrl+Esc,
// Ctrl+Shift+Esc). The release of a swallowed key is swallowed too, and only that: a key let
// through is let through up as well. Everything else passes: typing, Tab, Enter, Esc, Alt+F4.
class LeavingKeys {
public:
    // One key event. systemKey: Windows reports it as a system key (WM_SYSKEYDOWN/UP), which
    // means Alt is down even where the hook's own flags do not say so. True: swallow it.
    bool swallow(std::uint32_t virtualKey, bool down, bool systemKey);

private:
    bool leftAlt_ = false, rightAlt_ = false, anyAlt_ = false;
    bool leftControl_ = false, rightControl_ = false, anyControl_ = false;
    bool leftWindows_ = false, rightWindows_ = false;
    std::bitset<256> swallowedDown_;
};

} // namespace keyboard_hold
