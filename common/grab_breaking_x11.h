#pragma once
// The X server's grab-breaking keys (grab_breaking.h) taken out of the keymap while the test holds
// the keyboard, through an Xlib connection of this program's own: Qt's may be gone by the time they
// go back (a window killed with xkill ends its client's connection).
class QObject;

namespace grab_breaking {

// Looks at the core keyboard's keymap (which the server passes on to every keyboard attached to it)
// and takes every grab-breaking action out of it; from then on, while `context` lives, takes out any
// that a changed keymap brings back (a keymap loaded, a keyboard plugged in). False, with the keymap
// as it was, when one is there and cannot be taken out. Without a second connection or XKB there
// is nothing to look at, and it says so on stderr and answers true.
bool takeOutOfKeymap(QObject* context);

// Puts back what was taken out, on each key that still holds what was written there; keys another
// client has changed since are left as they are. Does nothing when nothing was taken out; may be
// called more than once, and from the program's exit.
void putBackIntoKeymap();

} // namespace grab_breaking
