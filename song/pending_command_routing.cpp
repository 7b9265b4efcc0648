#include "song/pending_command_routing.h"

#include "core/files/folder_locations.h"

std::string DXiMIDIFIleName() {
    return JVWBootPathSlash() + "DXiTemp.MID";
}

void CopyBarInfo(int32_t, int32_t) {}

std::string FXPresetsSlash() {
    return DataPathSlash() + "FXPresets/";
}

bool JVW2OKToProceedWithNewFile() {
    return true;
}

void JVWStopChosen(int32_t) {}

void NewLoopData() {}

bool LoadMIDIorKaraokeFile(const std::string&, bool) {
    return false;
}

bool LoadInABCSong(const std::string&, bool) {
    return false;
}

void xMaybeShowChordsForThisFile(const std::string&) {}

void LoadStyle(const std::string&, bool) {}

void CorrectAlwaysOnTop() {}

void SizeWindowToPluginWindowSize() {}
