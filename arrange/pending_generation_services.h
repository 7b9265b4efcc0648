// Services of subsystems not built yet that generation calls, under their
// final names. Remove a line when its owner lands.
#pragma once

#include <cstdint>

// ---- Application core: whether a generated track may be embellished.
bool FnSongEmbellishOK(uint8_t track);

// ---- MIDI playback: starts playing the generated tracks.
// Nothing plays until the player exists.
void UARTPlaybackOfTracks();

// ---- Style maker: whether its window is open. It is not
// built yet, so never.
bool StyleWindowIsOpen();
