#pragma once
// The X server's own keys that break a keyboard grab. With the XKB option grab:break_actions (or a
// keymap of an administrator's own) a key may carry one of the X.Org server's private actions:
// "Ungrab" (on Ctrl+Alt+keypad / by default) drops every grab, and "ClsGrb" (Ctrl+Alt+keypad *)
// drops them and disconnects the clients that held them, the test among them. No client sees those
// keys before the server acts on them; what a client can do is take the actions out of the keymap
// while it holds the keyboard and put them back after. Plain C++ over XKB's key actions, so the
// rules can be tried without an X server.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace grab_breaking {

// XKB's numbers that the rules look at.
inline constexpr std::uint8_t kNoAction = 0x00;          // XkbSA_NoAction
inline constexpr std::uint8_t kServerPrivate = 0x86;     // XkbSA_XFree86Private
inline constexpr std::uint8_t kExplicitInterpret = 0x10; // XkbExplicitInterpretMask

// One key action as XKB sends it: its type and seven bytes of data.
struct Action {
    std::uint8_t type = kNoAction;
    std::array<std::uint8_t, 7> data{};
    bool operator==(const Action&) const = default;
};

// The server's private action with that message (up to seven characters).
Action serverAction(const char* message);

// Whether pressing a key with this action breaks the keyboard grab: the server's private action
// whose message, read as the server reads it (up to its first zero byte, letters in either case),
// is "Ungrab" or "ClsGrb". Its other private actions (+VMode, -VMode, PrGrbs, PrWins) and
// every other action leave grabs alone.
bool breaksGrabs(const Action& action);

// A key's actions, one for each group and level, and its explicit components (the bits that keep
// the server from deriving them afresh from its interpretations).
struct Key {
    unsigned code = 0;
    std::vector<Action> actions;
    std::uint8_t explicitComponents = 0;
    bool operator==(const Key&) const = default;
};

// The key as it is written while the pupil is held: every grab-breaking action replaced by no
// action, the rest as they were, and the interpretation made explicit, so that a change to the
// key's symbols by another client cannot derive the actions again. None when the key carries no
// grab-breaking action.
std::optional<Key> withoutGrabBreaking(const Key& key);

// What was taken out of the keymap and what goes back. The keymap may change meanwhile (a keyboard
// plugged in, a layout loaded): each time it does, its keys are given to `takeOut` again.
class TakenOut {
public:
    // The keys to write now, from the keys as the server has them: those that carry a grab-breaking
    // action, without it. Each is remembered as it was, to go back; a key remembered before that
    // the server no longer has as it was written (a new keymap took its place) is forgotten.
    std::vector<Key> takeOut(const std::vector<Key>& current);
    // The keys to write back, from the keys as the server has them: each remembered key that is
    // still as it was written goes back as it was found; any other is left as the server has it.
    std::vector<Key> putBack(const std::vector<Key>& current) const;
    bool empty() const { return keys_.empty(); }

private:
    struct Entry {
        Key found;
        Key written;
    };
    std::vector<Entry> keys_;
};

} // namespace grab_breaking
