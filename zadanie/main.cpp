// Zadanie: match six garment models to the geometric figures of their silhouettes.
#include "common/program_start.h"
#include "zadanie/zadanie_form.h"

int main(int, char** argv) {
    forms::ProgramStart start(argv, forms::ProgramStart::Display::LeftAlone);
    // This program leaves the display alone: the scene is fitted to the screen as it is, before
    // the form decodes its photographs for the pixels they will cover.
    start.fitSceneToScreen();
    zadanie::ZadanieForm form(start.services());
    form.showForm();
    return start.exec();
}
