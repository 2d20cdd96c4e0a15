// Kontrol: a graded test on skirt construction in two levels, ending in a mark from 1 to 5.
#include "common/keyboard_hold.h"
#include "common/program_start.h"
#include "common/stage.h"
#include "kontrol/glavn.h"

int main(int, char** argv) {
    forms::ProgramStart start(argv, forms::ProgramStart::Display::Switched);
    kontrol::Glavn glavn(start.services());
    // Order matters: the display is switched, then the scene is fitted to the screen it gave,
    // then the menu is shown.
    glavn.load();
    start.fitSceneToScreen();
    start.leaveThrough(&glavn, [&glavn] { glavn.program().exit(); });
    // Of the four programs only the test holds the pupil, from its first form to the password;
    // where it cannot hold soundly, it says so to the teacher and ends.
    const bool held = keyboard_hold::holdPupil(&forms::Stage::instance());
    glavn.showForm();
    if (!held) glavn.program().refuseToHold(&forms::Stage::instance());
    return start.exec();
}
