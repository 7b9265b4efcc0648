/*
 * Gives each call the core makes into other program parts a body. The tool panel and the audio
 * editor fill their records in JVWI with defaults, while the other setters leave their fields as
 * they are. The name query answers empty and the position query answers 0. All three flash-message
 * calls print the text to standard error.
 */
#include "core/pending_services.h"

#include <cstdio>

#include "core/colour_records.h"
#include "core/globals_gen.h"

// The tool panel's and the audio editor's colour defaults are known here.
void TJVToolPanel_loadDefaultSettings() {
    TGUIcolors_setDefaults(JVWI->guiColors);
}

void TAudioEdit_loadDefaultSettings() {
    TAEcolors_setDefaults(JVWI->audioEditColors);
    TAESettings_setDefaults(JVWI->audioEditSettings);
}

// The owners of these groups replace them.
void TCSPrefs_loadDefaultSettings(bool) {}
void StylzU_SetStylzToDefaults() {}
void SetVocalWizardToDefaults() {}
void SetTitlzToDefaults() {}
void SetSongzToDefaults() {}
void SetMIDIGuitarSettingsToDefault() {}
void FirstTimeInitChordsMelodyMatch() {}
void TPianoRollWindow_initSettings() {}
void MISoloistSetPresets() {}
void wasapi_setDefaultSettings() {}
void TLKPicker_loadDefaultSettings() {}
void DefaultjvwiVocalSynthSettings() {}
void TJVToolPanel_setDefaultCustomButtonOrder() {}
void PlusMinusDefaults() {}
void TGuitarWin_XYPixelsToDefaults() {}
void SetLoosenToDefaults() {}
std::string GetAWEControlName(int) {
    return {};
}
int BestGPos() {
    return 0;
}
void SetMIDIFileImportVariablesToDefaults() {}
void possiblyReadOldPortValues() {}

void FlashMessage(const std::string& text, int) {
    std::fprintf(stderr, "jamvera: %s\n", text.c_str());
}
// The important variant prints exactly as the plain one does, and the silent variant passes a time
// of 0; none of them can be told apart in the output.
void FlashMessageImportant(const std::string& text, int ms) {
    FlashMessage(text, ms);
}
void FlashMessageSilent(const std::string& text) {
    FlashMessage(text, 0);
}
void LoadJVFolderLocations() {}
