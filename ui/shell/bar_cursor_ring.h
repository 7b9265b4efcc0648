// The bar-cursor ring: the engine's timer thread writes a code for every bar
// it reaches, each loop pass, tempo change, end and panic, and posts
// WM_USER+1001; the UI thread drains it here and moves everything that
// follows the played bar.
#pragma once

#include <cstdint>

inline constexpr int kBarRingSize = 1000;

// Drains at most 1,000 entries; answers how many were handled. Entries stay
// in the ring while bar drawing is not wanted. `endDuringJukeBox` tells that
// an end code arrived during juke-box play, so the next song is due.
int DrainBarCursorRing(bool& endDuringJukeBox);

// One code's work: a loop pass end (0-999), a bar (1000-4999), the song end
// (5000-6999), a tempo change (9000-9999) or a panic (10000 up).
void ActOnBarCode(uint16_t code, bool& endDuringJukeBox);

// The work of a newly played bar.
void PlaybackBarReached(int32_t bar);

// Appends a code as the engine does: the entry after the head first, then
// the head. Engine thread (or a test standing in for it); false when full or
// when the ring is not allocated.
bool AddToPlaybackBarBuf(int32_t code);
