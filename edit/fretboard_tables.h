// The fretboard kinds of fretted parts shown on the fretboard and in tablature.
// The open-string notes of each kind are the global `Open`; `CurFB` holds the
// kind in use.
#pragma once

#include <cstdint>

#include "core/record_types.h"

constexpr uint8_t kGuitarFretboard = 0;
constexpr uint8_t kBassFretboard = 1;

// How many notes each string covers at a hand position before the next
// higher string takes over, by fretboard kind and string (0 the highest).
extern const PArray<PArray<uint8_t, 0, 5>, 0, 16> StringNumNOtes;
