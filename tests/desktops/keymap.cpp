// The X server's keymap as the hold must leave it: every key's actions and explicit components read
// through XKB, the server's grab-breaking actions (grab:break_actions) found in it, and two keymaps
// compared key by key.
#include "desktop_check_p.h"

#include <X11/XKBlib.h>

#include <cstring>

namespace desktop_check {

namespace {

// The server's private action and its message, as the server reads it (up to the first zero).
constexpr unsigned char kServerPrivate = 0x86;

// Reads bytes until the first zero or the end of the data, so a message that fills every byte is
// still read whole; each byte becomes one Latin-1 character.
QString messageOf(const KeyAction& action) {
    QString message;
    for (unsigned char byte : action.data) {
        if (byte == 0) break;
        message += QChar(byte);
    }
    return message;
}

// Server-private actions show their message; any other action shows its type in hex and each data
// byte as two hex digits, so bytes 1 and 255 read "01ff".
QString actionText(const KeyAction& action) {
    if (action.type == kServerPrivate) return "Private(" + messageOf(action) + ")";
    QString bytes;
    for (unsigned char byte : action.data) bytes += QString::number(byte, 16).rightJustified(2, '0');
    return QString("type 0x%1 data %2").arg(action.type, 0, 16).arg(bytes);
}

} // namespace

// Only the message is lower-cased before comparing, so "Ungrab" and "ClsGrb" both match, but the
// type must still equal kServerPrivate.
bool breaksGrabs(const KeyAction& action) {
    const QString message = messageOf(action).toLower();
    return action.type == kServerPrivate && (message == "ungrab" || message == "clsgrb");
}

// Yields nothing when XKB cannot be queried or its map cannot be fetched; an empty map means no
// key carries actions or explicit components.
std::optional<Keymap> keymapOf(Display* d) {
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(d, &opcode, &event, &error, &major, &minor)) return std::nullopt;
    XkbDescPtr xkb = XkbGetMap(d, XkbKeySymsMask | XkbKeyActionsMask | XkbExplicitComponentsMask, XkbUseCoreKbd);
    if (!xkb) return std::nullopt;
    Keymap keymap;
    for (int code = xkb->min_key_code; code <= xkb->max_key_code; ++code) {
        KeymapKey key;
        // A description without the server part or its explicit array counts every key as having
        // no explicit components.
        key.explicitComponents = xkb->server && xkb->server->c_explicit ? xkb->server->c_explicit[code] : 0;
        if (XkbKeyHasActions(xkb, code)) {
            const XkbAction* actions = XkbKeyActionsPtr(xkb, code);
            for (int i = 0; i < XkbKeyNumActions(xkb, code); ++i) {
                KeyAction action;
                action.type = actions[i].any.type;
                std::memcpy(action.data.data(), actions[i].any.data, action.data.size());
                key.actions.push_back(action);
            }
        }
        // Keys with neither actions nor explicit components are left out, and keymapDifferences
        // treats a missing key the same way.
        if (!key.actions.empty() || key.explicitComponents) keymap[code] = key;
    }
    // Everything needed has already been copied into keymap, so the whole XKB description is freed
    // here.
    XkbFreeKeyboard(xkb, 0, True);
    return keymap;
}

// One entry per grab-breaking action, so a key with two such actions is listed twice.
QStringList grabBreakingKeys(const Keymap& keymap) {
    QStringList found;
    for (const auto& [code, key] : keymap)
        for (const KeyAction& action : key.actions)
            if (breaksGrabs(action)) found << QString("key %1: %2").arg(code).arg(actionText(action));
    return found;
}

QStringList keymapDifferences(const Keymap& before, const Keymap& now, bool allowTakenOut) {
    QStringList differences;
    // insert keeps the existing entries, but only the codes of all are used, so the walk covers
    // every key found on either side.
    Keymap all = before;
    all.insert(now.begin(), now.end());
    for (const auto& [code, unused] : all) {
        const KeymapKey was = before.count(code) ? before.at(code) : KeymapKey{};
        const KeymapKey is = now.count(code) ? now.at(code) : KeymapKey{};
        if (!allowTakenOut && was.explicitComponents != is.explicitComponents)
            differences << QString("key %1: explicit components 0x%2, before 0x%3")
                               .arg(code).arg(is.explicitComponents, 0, 16).arg(was.explicitComponents, 0, 16);
        // After a changed count, the actions are not compared one by one, because their indices no
        // longer correspond.
        if (was.actions.size() != is.actions.size()) {
            differences << QString("key %1: %2 actions, before %3").arg(code).arg(is.actions.size()).arg(was.actions.size());
            continue;
        }
        for (std::size_t i = 0; i < was.actions.size(); ++i) {
            if (was.actions[i] == is.actions[i]) continue;
            // Taken out while the test holds: a grab-breaking action became no action at all.
            if (allowTakenOut && breaksGrabs(was.actions[i]) && is.actions[i] == KeyAction{}) continue;
            differences << QString("key %1, action %2: %3, before %4")
                               .arg(code).arg(i).arg(actionText(is.actions[i]), actionText(was.actions[i]));
        }
    }
    return differences;
}

} // namespace desktop_check
