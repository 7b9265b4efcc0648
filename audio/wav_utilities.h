// File-to-file operations on WAV files that are not bound to a description
// (the others are class functions of TWAVdescription).
#pragma once

#include <cstdint>
#include <filesystem>

// The file's length in seconds; 0 when it cannot be read as a WAV.
double GetWAVFileDuration(const std::filesystem::path& filepath);

// Marks a WAV as a loop ("acid" chunk) and, unless it is a one-shot or beats
// is given (> 0), trims or pads it to whole beats: beats 0 rounds the length
// up, a negative beats rounds it. 0 on success; −1 unreadable, −2 unwritable,
// −3 an "acid" chunk of the wrong size, −4 the padding failed.
int AcidizeWaveFile(const std::filesystem::path& fname, float tempo, int32_t& beats, int rootnote,
                    int tsNum, int tsDen, bool oneShot, bool transpose);
