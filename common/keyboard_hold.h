#pragma once
// Keeps a pupil inside one program until it ends itself (kontrol's password).
class QWidget;

namespace keyboard_hold {

// Call once, before the window is first shown. From then on, until the process ends, the window
// holds the keyboard, lies on every desktop above other windows, and whatever takes it out of full
// screen, hides it or takes the focus from it is undone at once (a few tries a second at most).
// Keys still go to whichever of the program's own windows has the focus (its message boxes).
// On X11: an active keyboard grab on the window, _NET_WM_DESKTOP 0xFFFFFFFF, _NET_WM_STATE_ABOVE
// and icewm's layer above its task bar; a window another client unmaps (withdraws) gets these and
// the states it was first shown with written on it again before it is mapped, since window managers
// forget them on withdrawal; one put in a layer under icewm's task bar is withdrawn and mapped afresh
// the same way. The X server drops the grab with the connection, so a crash cannot leave the
// keyboard dead. The X server's own grab-breaking keys (grab:break_actions: Ctrl+Alt+keypad * and /)
// are taken out of the keymap first, and again whenever a changed keymap brings them back
// (grab_breaking.h). On Windows: a low-level keyboard hook that swallows the keys that leave a program
// (leaving_keys.h), the window in the topmost band, and the foreground taken back; Windows removes
// the hook with the process. Elsewhere (Wayland) a client cannot hold the keyboard and this does
// nothing.
//
// False when the hold cannot be made sound: on X11 the keymap carries the X server's grab-breaking
// keys and they cannot be taken out. Nothing is held then, and the program should not run the test.
bool holdPupil(QWidget* window);

// Puts back what holding changed outside the program: on X11 the grab-breaking keys, on each key
// that still holds what the hold wrote there. Every exit calls it before the process ends; it does
// nothing where nothing was changed.
void letGo();

} // namespace keyboard_hold
