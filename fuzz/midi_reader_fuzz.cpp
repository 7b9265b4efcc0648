// Feeds arbitrary bytes to the MIDI file reader (plain, with lyrics, and as
// the chord import reads) and to the converter of written files.
#include <cstdint>
#include <string>
#include <vector>

#include "core/chord/chord_arrays.h"
#include "core/global_records.h"
#include "core/globals_gen.h"
#include "interchange/midi_file_converter.h"
#include "interchange/midi_file_reader.h"
#include "interchange/program_meta_events.h"
#include "song/tracks/lyrics_store.h"
#include "song/tracks/track_init.h"
#include "song/tracks/track_store.h"

namespace {

void SetUpOnce() {
    static bool ready = false;
    if (ready) {
        return;
    }
    ResetGlobalRecordsForTests();
    AllocateChordArrays();
    OnceOnlyInitAllTracks(uint64_t(1) << 30);
    ready = true;
}

// The error text and event count are thrown away; only reading without a crash is tested.
void Read(const uint8_t* data, size_t size, const TMidiFileFilter& filter, uint8_t track) {
    std::string error;
    int32_t count = 0;
    MIDIImageToBigArray(data, size, filter, track, error, count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    TMidiFileFilter open;
    Read(data, size, open, 5);

    // A second read keeps channels 0 and 9 and lyrics, the input's length choosing karaoke (even)
    // and 1920 import (multiple of 3).
    TMidiFileFilter filtered;
    filtered.Enabled = true;
    filtered.ChannelOK[0] = filtered.ChannelOK[9] = true;
    filtered.LyricsOK = true;
    ForceKaraoke = size % 2 == 0;
    JVWI->ImportAt1920 = size % 3 == 0;
    JVWI->LiveLayersDeveloperMode = true;
    Read(data, size, filtered, 13);

    // A third read as the chord import does, with CAM mode turned off again and the lyrics cleared
    // so the next input starts with none.
    CAMMode = 1;
    JVWI->CAM.CAMOKToUseChordNamesFromMIDIFile = true;
    Read(data, size, open, 13);
    CAMMode = 0;
    VTDeleteAlltheLyrics();

    const std::vector<uint8_t> input(data, data + size);
    std::vector<uint8_t> output;
    // Each of the three converters gets the same bytes, its flag set by an even length.
    for (auto tool : {MidiFileTool::Type0, MidiFileTool::Karaoke, MidiFileTool::DrumsSeparate}) {
        ConvertMidiFileImage(input, tool, size % 2 == 0, output);
    }
    return 0;
}
