// The clipboard format "Standard Midi File": a whole MIDI file image. Kept
// inside the program until the platform layer carries binary clipboard
// formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// False when the image cannot be placed (no memory).
bool PutMidiFileOnClipboard(const uint8_t* bytes, size_t size);
// False when the clipboard holds no MIDI file.
bool GetMidiFileFromClipboard(std::vector<uint8_t>& bytes);
void ClearMidiFileClipboard();
