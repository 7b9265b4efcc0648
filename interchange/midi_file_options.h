// The options of every MIDI file the writer makes, as the MIDI file options
// dialog shows them: their defaults and the texts of its two lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes the defaults of the Defaults button into JVWI (the LiveCharts
// option stays as it is).
void SetMIDIFileOptionsToDefaults();
// The lyric formats: "General MIDI format", "Vantorel format (old)".
std::vector<std::string> MIDIFileLyricFormatItems();
// The 16 resolutions, "120 PPQ" to "1920 PPQ"; item i is option value i.
std::vector<std::string> MIDIFileResolutionItems();
