#include "song/pending_command_routing.h"

#include "core/files/folder_locations.h"
#include "core/flash_messages.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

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

void AutoSetTickOffset() {
    if (JVWI && NewVar && JVWI->AutoTickOffset)
        JVWI->MoveNotationAheadBy = static_cast<int16_t>(-NewVar->Q2T.CurrentLateness);
}

bool UserPlugIn = false;

void CorrectAlwaysOnTop() {}

void SizeWindowToPluginWindowSize() {}

void JVW2WriteHarmonyNames() {}

void JVW2DLLMessageVisualMetronomeBeat(int32_t, bool) {}

void UpdateScreenLoopSettings() {}

void BarChangedWoodShedTempo() {}

void JVW2MoveRequest(int32_t, int32_t, int32_t) {}

void JVW2PianoNotePressed(uint64_t, int64_t) {}

void JVWPlayChosen() {
    FlashMessage("Playing songs is not available yet.", 5000);
}

int32_t FnJukeBoxPreviewToNextSongNumberOfBars() {
    return 0;
}

void FixUpInvisibleToolbars() {}
