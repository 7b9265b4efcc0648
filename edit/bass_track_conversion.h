// Bass parts shown on the fretboard and in tablature: every note of the bass
// track gets the string of a four-string bass on which a bass player would
// finger it, recorded in the note's channel (string s on channel 11 + s,
// string 0 the G string).
#pragma once

#include <cstdint>

// Gives each note of track tk that has no string yet a bass string, following
// the line note by note with one hand position that moves with the music.
// Leaves CurFB at the bass fretboard.
void ConvertBassTrack(uint8_t tk);
