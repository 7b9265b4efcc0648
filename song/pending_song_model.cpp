/*
 * Holds the 32 per-track TempLockTrack flags, all starting false.
 */
#include "song/pending_song_model.h"

bool TempLockTrack[32] = {};
