#include "common/leaving_keys.h"

namespace keyboard_hold {

bool LeavingKeys::swallow(std::uint32_t virtualKey, bool down, bool systemKey) {
    const std::uint32_t key = virtualKey & 0xFF;
    switch (key) {
    case VkLeftMenu: leftAlt_ = down; break;
    case VkRightMenu: rightAlt_ = down; break;
    case VkMenu: anyAlt_ = down; break;
    case VkLeftControl: leftControl_ = down; break;
    case VkRightControl: rightControl_ = down; break;
    case VkControl: anyControl_ = down; break;
    default: break;
    }
    if (key == VkLeftWindows || key == VkRightWindows) {
        (key == VkLeftWindows ? leftWindows_ : rightWindows_) = down;
        swallowedDown_[key] = false;
        return true;
    }
    if (!down) {
        const bool wasSwallowed = swallowedDown_[key];
        swallowedDown_[key] = false;
        return wasSwallowed;
    }
    const bool alt = leftAlt_ || rightAlt_ || anyAlt_ || systemKey;
    const bool control = leftControl_ || rightControl_ || anyControl_;
    bool leaves = leftWindows_ || rightWindows_;
    if (alt && (key == VkTab || key == VkEscape || key == VkSpace)) leaves = true;
    if (control && key == VkEscape) leaves = true;
    // A key held down repeats: every repeat of a swallowed key is swallowed too, until it is
    // released, even when the modifier that made it leave is let go first.
    if (leaves) swallowedDown_[key] = true;
    return swallowedDown_[key];
}

} // namespace keyboard_hold
