// Services that other parts of the program own and that the core calls.
// Until their owners exist, the setters leave their fields as the zero-filled
// record has them and the messages go to the log.
#pragma once

#include <string>

void TCSPrefs_loadDefaultSettings(bool only2016);
void StylzU_SetStylzToDefaults();
void SetVocalWizardToDefaults();
void SetTitlzToDefaults();
void SetSongzToDefaults();
void SetMIDIGuitarSettingsToDefault();
void FirstTimeInitChordsMelodyMatch();
void TPianoRollWindow_initSettings();
void MISoloistSetPresets();
void wasapi_setDefaultSettings();
void TLKPicker_loadDefaultSettings();
void DefaultjvwiVocalSynthSettings();
void TAudioEdit_loadDefaultSettings();
void TJVToolPanel_loadDefaultSettings();
void TJVToolPanel_setDefaultCustomButtonOrder();
void PlusMinusDefaults();
void TGuitarWin_XYPixelsToDefaults();
void SetLoosenToDefaults();
std::string GetAWEControlName(int index);
int BestGPos();
// MIDI-file import settings reset after every preferences read.
void SetMIDIFileImportVariablesToDefaults();
// Audio port values saved by older versions.
void possiblyReadOldPortValues();

// Non-modal flash messages of the main window.
void FlashMessage(const std::string& text, int ms);
void FlashMessageImportant(const std::string& text, int ms);
void FlashMessageSilent(const std::string& text);
// Takes the library folder locations from the folder-locations file (first start).
void LoadJVFolderLocations();
