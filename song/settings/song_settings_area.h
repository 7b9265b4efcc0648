// The settings area of a song file unpacked: one flat byte array holding the
// title, style, key, tempo, part markers and chords of bars 1..255, the song
// form, then the extended settings (per-bar styles, meters and tempos, bar
// lyrics, the style name, melody count, saved patches, pushes and rests,
// arrangement flags, loaded harmonies, lead-sheet texts) and the whole V7
// array. Offsets: song/song_file_layout.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Version byte of the file being read.
extern uint8_t VersionNumber;
// The harmonies that were current before a song loaded its own.
extern uint8_t MelodyHarmonyPrevious;
extern uint8_t THRUHarmonyPrevious;

// Fills `linear` (songfile::kLinearArraySize bytes) from the song and
// returns the used length (21,646). Stores the mixer settings and the
// notation layout into V7 first.
uint16_t NewPutVariablesIntoLinearArray(uint8_t* linear);
// The extended part of the writer, from index 2374 on.
void PutBellsAndWhistlesIntoLinearArray(uint8_t* linear);

// The base section into the song; the extended section for versions 49..78,
// otherwise the extended settings are reset.
void LinearArrayToSongVariables(const uint8_t* linear);
void GetBellsAndWhistlesFromLinearArray(const uint8_t* linear);

// The text without its trailing blanks and zero characters, at most
// `maxLength` characters.
std::string StripEndingSpaces(std::string_view text, int maxLength);
