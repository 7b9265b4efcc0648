// The few texts of the MIDI file reader and writer that have no string
// number.
#pragma once

#include <cstdint>
#include <string>

// Errors of the reader that the string table has no number for.
inline constexpr const char* kMidiFileDamagedText =
    "Error: MIDI file is damaged (its data ends in the middle of a track)";
inline constexpr const char* kMidiFileResolutionText =
    "Error: MIDI file has no ticks per quarter note";
// A file with more tracks than a read takes: what was left out.
std::string MidiTooManyTracksText(int32_t tracks, int32_t read);
