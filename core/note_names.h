// MIDI note numbers written as names for editors that print them: letter,
// accidental or blank (black keys spelled for the song's key), octave.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "C 5 " for 60, "Db5 " or "C#5 " for 61, "C 10" for 120: at least four
// characters.
std::string notewrite(uint8_t z);
// The octave alone: z div 12.
std::string notewriteOctaveOnly(uint8_t z);
// The scale step of a one-letter name (D 2, E 4, F 5, G 7, A 9, B 11); C and
// anything else 0.
uint8_t NoteNameToStep(std::string_view NoteName);
