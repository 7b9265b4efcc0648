/*
 * No song form is ever being created, and automatic tempo does nothing.
 */
#include "song/pending_divareza.h"

bool Creatinga64BarForm() {
    return false;
}

void AutoSetTempo() {}
