/*
 * Hands the arguments to RunJamvera and returns its exit code.
 */
#include "app/program_body_window.h"

int main(int argc, char** argv) {
    return RunJamvera(argc, argv);
}
