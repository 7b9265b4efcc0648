/*
 * Resets the MIDI file writer's options in the shared JVWI record to their defaults, and builds
 * the item texts of the lyric format list (from the string table) and of the resolution list
 * (multiples of 120).
 */
#include "interchange/midi_file_options.h"

#include "core/globals_gen.h"
#include "core/string_lookup.h"
#include "interchange/midi_texts.h"

void SetMIDIFileOptionsToDefaults() {
    // JVWI is dereferenced without a check, so it must already point to a live record.
    TJVWI& w = *JVWI;
    w.WriteGMVTLyrics = 0;
    w.MIDIFilePPQ_0_to_15 = 0;
    w.WriteHarmonyToMIDIFile = true;
    w.MIDIFileHarmonyOnSeparateTracks = true;
    w.WritePatchesToMIDIFIle = true;
    w.WriteControllersToMIDIFIle = true;
    w.WriteForcedChannelMetaToMultiChannelFiles = false;
    w.xWriteGuitarControllerPositionToMIDIFile = false;
    w.OKtoWriteSoloistOnChannel5 = false;
    w.WriteGuitarStylesOnSixChannelstoMIDIFIle = false;
    w.IncludeLeadInBarsInMIDIFile = true;
    w.WriteTextEventsToMIDIFile = false;
    w.WritePartMarkerTextToMIDIFile = false;
    w.PartialMIDIFileCutoffNotesAtEnd = true;
    w.MIDIFileAlsoGenerateMIDIDrums = true;
    w.MIDIFileAlsoGenerateLiveKits = true;
}

std::vector<std::string> MIDIFileLyricFormatItems() {
    return {SR80(8848), SR80(8849)};
}

std::vector<std::string> MIDIFileResolutionItems() {
    std::vector<std::string> items;
    // Index i holds 120 × (i + 1): index 0 is "120 PPQ" and index 15 is "1920 PPQ", so the list
    // index equals the MIDIFilePPQ_0_to_15 value.
    for (int i = 1; i <= 16; ++i) {
        items.push_back(std::to_string(120 * i) + " PPQ");
    }
    return items;
}
