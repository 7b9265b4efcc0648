/*
 * Builds the reader's message for a file with more tracks than it reads.
 */
#include "interchange/midi_texts.h"

std::string MidiTooManyTracksText(int32_t tracks, int32_t read) {
    return "The MIDI file has " + std::to_string(tracks) + " tracks; only the first " +
           std::to_string(read) + " were read, and the rest were left out";
}
