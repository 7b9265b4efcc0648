// Stand-ins for the services of the audio engine and plug-ins that are called before it is built,
// under their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

void wasapi_setDefaultSettings();

// MIDI-file import settings reset after every preferences read.
void SetMIDIFileImportVariablesToDefaults();

// Audio port values saved by older versions.
void possiblyReadOldPortValues();
