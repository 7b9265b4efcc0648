// Tidying of generated guitar tracks written one string per channel (11 to
// 16): a string cannot ring on when it is struck again.
#pragma once

#include <cstdint>

void EliminateGuitarNoteOverlap(uint8_t tk);
