// Services of subsystems not built yet that generation calls, under their
// final names. Remove a line when its owner lands.
#pragma once

#include <cstdint>

// ---- Application core: whether a generated track may be embellished.
bool FnSongEmbellishOK(uint8_t track);
