// Builds the image of a Standard MIDI File from the song: the header chunk,
// the conductor track, one track per part with its set-up events, lyrics and
// note-offs, harmony voices on tracks of their own, and the chord-output
// track. The writer's switches (midi_file_writer.h) are set before.
#pragma once

#include <cstdint>

#include "interchange/program_meta_events.h"

class TMidiFileImage;

struct TMidiImageRequest {
    int32_t ppq = 120;
    TMetaSongRange range;               // lead-in and range of the file
    bool melodyStartsInLeadIn = false;  // for the song information
    bool singleTrack = false;
    uint8_t singleTrackNumber = 0;
};

// Writes the whole file into `image`. Beeps once when a negative delta had
// to be written as 0.
void BuildStandardMidiFileImage(TMidiFileImage& image, const TMidiImageRequest& request);

// The song's tracks 5 and 6 start inside the lead-in: the first note found
// (stamp in `firstNote`, else L) lies before L - 10, L the lead-in length.
bool NWFirstBarIsLeadIn(uint8_t track, int32_t leadInTicks, int32_t& firstNote);
