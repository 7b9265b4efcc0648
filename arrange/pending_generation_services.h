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

// ---- Recorded-part engine: the time mode (0 normal, 1 half, 2 double,
// 3 triple) in which it holds the song while it writes a part; it never
// changes it until it exists.
extern uint8_t gNormalHalftimeDoubletime;
// The tick offset of a track's LiveLayers part in the style: none until
// recorded parts exist.
int16_t StyleMakerGetLiveLayersTICKOffsetOfTk(uint8_t tk);
