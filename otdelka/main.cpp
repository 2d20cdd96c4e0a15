// Otdelka: pick a trim colour for three aprons with the help of a colour wheel.
#include "common/program_start.h"
#include "otdelka/otdelka_form.h"

int main(int, char** argv) { return forms::runSwitchingExercise<otdelka::OtdelkaForm>(argv); }
