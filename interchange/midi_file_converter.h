// The converter of written MIDI files into the other file types the user can
// choose: format 0 (every event on one track), karaoke (lyrics also as the
// text events of a "Words" track) and drums on separate tracks (one track
// per drum note). It takes its orders from an instruction file of lines
// "Tool=1|2|3", "Lyrics=GM|VT", "Input=1=<path>" and "Output=1=<path>".
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// Runs the instructions; false when they, the input or the output fail.
bool RunMidiFileConverter(const std::filesystem::path& instructions);

// The conversion itself, on file images; false for an input it cannot read.
enum class MidiFileTool { Type0 = 1, Karaoke = 2, DrumsSeparate = 3 };
bool ConvertMidiFileImage(const std::vector<uint8_t>& input, MidiFileTool tool,
                          bool generalMidiLyrics, std::vector<uint8_t>& output);
