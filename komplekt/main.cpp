// Komplekt: complete three aprons with a bib and pockets that suit them.
#include "common/program_start.h"
#include "komplekt/komplekt_form.h"

int main(int, char** argv) { return forms::runSwitchingExercise<komplekt::KomplektForm>(argv); }
