/*
 * Strip, tool-panel and menu services: queries answer empty, every action does nothing, every
 * track is allowed to play, and TkName supplies fixed track names.
 */
#include "song/pending_strips_menus.h"

bool GetSongFileOKToPlay_OfTrack(uint8_t) {
    return true;
}

// Starts false; nothing in this file sets it.
bool ForceLiveChartsRenders = false;

std::string TkName(uint8_t track) {
    static constexpr std::string_view kNames[7] = {"Bass",    "Drums",  "Piano",  "Guitar",
                                                   "Strings", "Melody", "Soloist"};
    // Tracks 0..6 get a fixed name and any other gets its number, e.g. track 9 gives "Track 9".
    return track < 7 ? std::string(kNames[track]) : "Track " + std::to_string(track);
}

void ToggleTrackEmbellish(uint8_t) {}

void ToolPanelUpdateTrackLabels() {}

void RefreshTrackLabelsEverywhere() {}

std::string JustInstrumentLabel(int32_t) {
    return {};
}

void OldToolbarOpenSong() {}

void SetFileMenuItem(int, bool, const std::string&) {}

void TJVToolPanel_displayChorusStructure(bool) {}

void TJVToolPanel_displayFakeSheet() {}

void TJVToolPanel_displayLoop() {}

std::string GetLockedString() {
    return {};
}

void w7KeyBoxMenuChoice(int32_t) {}

void F5PatchChangeMessage(uint8_t, uint8_t, uint8_t, uint8_t) {}
