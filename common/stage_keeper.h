#pragma once
// Keeps the stage full screen against the compositor or window manager: whatever takes it out of
// full screen or maximises it (weston's Super+Shift+F and Super+Shift+M, a resize request), it asks
// for full screen again, so the scene is fitted to the whole screen once more. Minimising is left
// alone: it is not a change of size, and a program that holds the pupil deals with it itself.
class QWidget;

namespace stage_keeper {

// Call once, after the stage was first shown full screen.
void keepFullScreen(QWidget* stage);

} // namespace stage_keeper
