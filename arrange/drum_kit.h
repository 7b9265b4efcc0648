// The drum kit program a style asks for, which decides whether its snare
// and hi-hat parts are played with brushes.
#pragma once

#include <cstdint>

// The style's drum kit program (41 is the brush kit); 1, the standard kit,
// once the song's brush notes were remapped.
uint8_t DrumPatchOfStyle();
