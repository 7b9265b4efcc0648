// Stand-ins for the services of MIDI and ABC interchange that are called before it is built, under
// their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>

// "Choose Destination for Standard MIDI File": 201 file on disk, 202
// clipboard, 203 options, 227 set range, 1845 batch mode, 2 cancelled.
// Without the dialog it answers gMIDIFileChoiceAnswer (2 unless a test or
// the automation path sets it).
int32_t RunMIDIFileChoiceDialog();
extern int32_t gMIDIFileChoiceAnswer;

// Writes the song's chords into the track as held chord notes.
bool PumpTheChordsToaTrack(uint8_t track, bool force);

// Saves the song as an ABC notation file.
void SaveAsABC();
