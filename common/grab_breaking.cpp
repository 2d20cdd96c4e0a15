/*
 * Decides which keys carry the X server's grab-breaking private actions, and keeps track of what
 * is taken out of the keymap and what goes back. takeOut first forgets each remembered key the
 * server no longer holds as written, then records every key that still carries such an action,
 * together with its cleaned copy. putBack returns a key's original only while the key still
 * matches that copy, so a later change by another client is left alone.
 */
#include "common/grab_breaking.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace grab_breaking {

namespace {

std::string lowerMessage(const Action& action) {
    std::string message;
    for (std::uint8_t byte : action.data) {
        // The message ends at the first zero byte; a seven-character message with no zero uses the
        // whole array.
        if (byte == 0) break;
        message += char(std::tolower(byte));
    }
    return message;
}

const Key* findKey(const std::vector<Key>& keys, unsigned code) {
    const auto at = std::find_if(keys.begin(), keys.end(), [code](const Key& k) { return k.code == code; });
    return at == keys.end() ? nullptr : &*at;
}

} // namespace

Action serverAction(const char* message) {
    Action action;
    action.type = kServerPrivate;
    // At most seven bytes are copied: a shorter message keeps the zero fill, and a longer one is
    // cut off.
    std::memcpy(action.data.data(), message, std::min(std::strlen(message), action.data.size()));
    return action;
}

bool breaksGrabs(const Action& action) {
    if (action.type != kServerPrivate) return false;
    const std::string message = lowerMessage(action);
    return message == "ungrab" || message == "clsgrb";
}

std::optional<Key> withoutGrabBreaking(const Key& key) {
    if (std::none_of(key.actions.begin(), key.actions.end(), breaksGrabs)) return std::nullopt;
    Key held = key;
    for (Action& action : held.actions)
        if (breaksGrabs(action)) action = Action{};
    held.explicitComponents |= kExplicitInterpret;
    return held;
}

std::vector<Key> TakenOut::takeOut(const std::vector<Key>& current) {
    std::erase_if(keys_, [&](const Entry& e) {
        const Key* now = findKey(current, e.written.code);
        return !now || *now != e.written;
    });
    std::vector<Key> toWrite;
    for (const Key& key : current) {
        if (auto held = withoutGrabBreaking(key)) {
            keys_.push_back({key, *held});
            toWrite.push_back(*held);
        }
    }
    return toWrite;
}

std::vector<Key> TakenOut::putBack(const std::vector<Key>& current) const {
    std::vector<Key> toWrite;
    for (const Entry& e : keys_) {
        const Key* now = findKey(current, e.written.code);
        if (now && *now == e.written) toWrite.push_back(e.found);
    }
    return toWrite;
}

} // namespace grab_breaking
