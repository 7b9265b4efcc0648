// Saving a range of the song as a Standard MIDI File (hook 68).
#pragma once

void MakePartialMIDIFile();
