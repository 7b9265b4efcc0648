/*
 * Answers that the style being played is a user style, whatever the state of the program.
 */
#include "core/play_modes.h"

bool F4IsUserPlay() {
    return true;
}
