/*
 * Stands in for command routing. Most entry points do nothing or answer false, zero or empty.
 * Commands a user can reach report through FlashNotAvailableYet or FlashMessage that they are not
 * available. A few pieces do real work: the DXi and FX-preset paths are built from the boot and
 * data folders, AutoSetTickOffset copies the measured lateness into the preferences, and
 * JVW2HandleMenuItemCommand filters menu command numbers before reporting them.
 */
#include "song/pending_command_routing.h"

#include "core/feature_availability.h"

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
    // Always lets a new file replace the current one, as if nothing needs saving.
    return true;
}

void JVWStopChosen(int32_t) {}

void NewLoopData() {}

bool LoadMIDIorKaraokeFile(const std::string&, bool) {
    return false;
}

bool LoadInABCSong(const std::string&, bool) {
    FlashNotAvailableYet("Opening ABC notation files");
    return false;
}

void xMaybeShowChordsForThisFile(const std::string&) {}

void LoadStyle(const std::string&, bool) {}

void AutoSetTickOffset() {
    // This needs both JVWI and NewVar set and the option on. The sign is flipped: a
    // CurrentLateness of 12 stores -12 in MoveNotationAheadBy.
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

void JVW2HandleMenuItemCommand(HWND, WPARAM wParam, LPARAM lParam) {
    // Only the low 32 bits of lParam are checked. Both 16-bit halves must be zero, or the message
    // is ignored.
    if ((lParam & 0xFFFF) != 0 || ((lParam >> 16) & 0xFFFF) != 0)
        return;
    const uint16_t id = static_cast<uint16_t>(wParam & 0xFFFF);
    // 450 is the start-up's own first-paint step, posted at every start, not
    // a command the user chose.
    constexpr uint16_t kFirstPaintStartUp = 450;
    // Command 0 and the start-up paint pass quietly. For example, id 120 flashes "Command 120" as
    // not available.
    if (id != 0 && id != kFirstPaintStartUp)
        FlashNotAvailableYet("Command " + std::to_string(id));
}

void JVW4Replay() {
    FlashNotAvailableYet("Playing the song");
}

void PossiblyLaunchPianoRollWindow(const void*, bool) {
    FlashNotAvailableYet("The piano roll window");
}

void JVW2Menu9991(WPARAM, LPARAM) {
    FlashNotAvailableYet("Choosing a test dialog by number");
}

void ReducePitchBendVibratoEffect(uint8_t, int32_t, bool, bool) {
    FlashNotAvailableYet("Reducing pitch bend");
}

void NowPlayFrom() {}

void ChangeToThisFunctionKey(uint8_t) {}

int32_t AcceleratorFound(uint16_t, uint32_t) {
    // Reports no accelerator for any key and shift state, so key presses find no command.
    return {};
}

void NewFileRedraw() {}

void ToggleNotationChildWindow(bool) {}

int32_t HandleImportMIDIFileForDrumNotes() {
    return {};
}

int32_t HandleImportMIDIFileForDrumGRID() {
    return {};
}

void JVW2ReduceOrExpandIfNeeded() {}

void SilentGenerateSolo() {}

void ClearShownAndSoundingNotes() {}

void JVWRecordFromStartOrAnywhere(bool, bool, bool, bool) {}

void PlayAudioRegion() {}

void ReadInputTXTFileForCommands() {}

void ProcessDrag(int32_t, int32_t, bool) {}

void JVW2WMQueryNewPalette() {}

void JVW2PaletteChanged() {}

void JVW4UpdateMeter(int64_t, int64_t) {}

void JVW2NewKeyNumPressed(int64_t, int64_t) {}

void PartialTranspose(int64_t, int64_t) {}

void JVW3PlayThisSongOrStyleMsg(int64_t, int64_t) {}

int64_t JVWChooseAUserSTYStyle() {
    return {};
}

bool InSaveTrackAsMIDIFile = false;
