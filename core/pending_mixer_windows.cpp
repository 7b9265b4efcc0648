/*
 * Gives the piano-roll and guitar-window setters empty bodies; the best guitar position query
 * always answers 0.
 */
#include "core/pending_mixer_windows.h"

void TPianoRollWindow_initSettings() {}

void TGuitarWin_XYPixelsToDefaults() {}

int BestGPos() {
    return 0;
}
