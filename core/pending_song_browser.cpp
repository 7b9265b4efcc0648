/*
 * Gives the title, song, chord-melody-match and plus-minus default hooks empty bodies, so calling
 * them changes nothing.
 */
#include "core/pending_song_browser.h"

void SetTitlzToDefaults() {}

void SetSongzToDefaults() {}

void FirstTimeInitChordsMelodyMatch() {}

void PlusMinusDefaults() {}
