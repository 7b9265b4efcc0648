// The texts the MIDI file reader and writer show, by their numbers in the
// program's string table, in English until that table carries them; and the
// few texts of our own that have no number.
#pragma once

#include <cstdint>
#include <string>

// The string table's text when it has one, else the English text.
std::string MidiSR80(int32_t number);
// The English text, whatever the interface language.
std::string MidiEnglishText(int32_t number);

// Errors of the reader that the string table has no number for.
inline constexpr const char* kMidiFileDamagedText =
    "Error: MIDI file is damaged (its data ends in the middle of a track)";
inline constexpr const char* kMidiFileResolutionText =
    "Error: MIDI file has no ticks per quarter note";
// A file with more tracks than a read takes: what was left out.
std::string MidiTooManyTracksText(int32_t tracks, int32_t read);
