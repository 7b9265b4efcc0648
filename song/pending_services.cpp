/*
 * Answers services of other subsystems that the song model and facade call: most queries return a
 * fixed none value (false, 0, -1, null or empty text) and most actions do nothing. A few carry
 * real rules: SR80 picks a string table by number, the dirty-flag and NW-track calls touch shared
 * globals, and FileExistsNonZero, MainWAV and MixerPatchNumofTrack read files, the song name or
 * track records. Chord-sheet text comes from a function installed through SetChordStringSource,
 * and MIDI events go into one capture vector instead of out. Globals here start zeroed, except
 * CurrentFunctionKey at 3 and every NewOkToPlay entry true.
 */
#include "song/pending_services.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <system_error>

#include "core/english_strings.h"
#include "core/files/folder_locations.h"
#include "core/globals_gen.h"
#include "platform/user_notices.h"
#include "song/second_string_table.h"
#include "song/timeline/bar_map.h"
#include "song/timeline/chord_timeline.h"
#include "song/tracks/track_store.h"

namespace {


// Null until SetChordStringSource installs a function; while it is null, ChordSheetChordString
// answers empty text.
ChordStringSource gChordStringSource = nullptr;

}  // namespace

uint32_t NotationDoubleClickTime = 0;
uint8_t CurrentFunctionKey = 3;
uint8_t LastFavChosen = 0;
uint8_t SongForm[96] = {};
bool NewOkToPlay[13] = {true, true, true, true, true, true, true,
                        true, true, true, true, true, true};
bool TempLockTrack[32] = {};
uint8_t AudioTrackVolume = 0;
bool SourceisStandaloneTitlz = false;

// ---- Application core

std::string SR80(int32_t number) {
    // Numbers from 39907 up are looked up with srx, lower ones in the English table: 39906 goes to
    // EnglishSR, 39907 to srx.
    if (number >= 39907) {
        return srx(number);
    }
    return EnglishSR(number);
}


void DebugFlashMessage(const std::string&, int32_t, int32_t) {}
void PM(const std::string&) {}

// code is always reset to 0 and the default-answer flag is ignored; the answer is whatever the
// notices yes/no prompt returns.
bool PopBoolean(std::string_view question, bool, int32_t& code) {
    code = 0;
    return Notices().askYesNo(question, "");
}

bool AskYesNo(std::string_view question) {
    return Notices().askYesNo(question, "");
}

void PauseMessage(std::string_view text) {
    Notices().showMessage(text, "");
}

void SetFileIsDirty(bool dirty) {
    FileIsDirty = dirty;
}

void SetFileIsDirtyToTrue(uint8_t track) {
    // Only tracks 5, 6, 15 and 99 set the flag; any other track leaves FileIsDirty as it was, and
    // nothing here clears it.
    if (track == 5 || track == 6 || track == 15 || track == 99) {
        FileIsDirty = true;
    }
}

uint8_t GetNWTrk() {
    // Without a NewVar record the answer is 5, and SetNWTrk below drops the value it is given.
    return NewVar ? NewVar->private_NWTrk : 5;
}

void SetNWTrk(uint8_t track) {
    if (NewVar) {
        NewVar->private_NWTrk = track;
    }
}

std::string TotalTimeMS(int32_t ms) {
    // Whole seconds, truncated, with no hours: 125999 ms gives 125 s, shown as "2:05", and 3600000
    // ms gives "60:00".
    const int32_t seconds = ms / 1000;
    const int32_t rest = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void CalculategTotalTimeMS() {}

bool ALLF5Empty() {
    return true;
}
bool AnyVolumeChanges() {
    return false;
}
bool AnyLiveKitsChanges() {
    return false;
}
void JVWHook(int32_t, bool, int64_t) {}
int64_t MenuItem(int32_t) {
    return 0;
}
bool PostMenuItem(int32_t) {
    return true;
}
void MainMenuCheck(int32_t, bool) {}
void CheckAllPlayMenuItems() {}
void SingleFreezeChecksOnMainMenu() {}
void DrumColor() {}
void DrawWindowTitle(std::string_view) {}
void ChangeSongEmbellishBasedOnJVWIDefaults() {}
void CompileSong(int32_t) {}

bool FileExistsNonZero(const std::string& path) {
    // The error_code overloads keep failures from throwing. A missing path stops at
    // is_regular_file; a failed file_size returns an all-ones size that passes the > 0 test, so
    // the final !error check is what rejects it. An empty file answers false.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) &&
           std::filesystem::file_size(path, error) > 0 && !error;
}

std::string TkName(uint8_t track) {
    // Tracks 0..6 get fixed names; any other number gives "Track N", so 9 becomes "Track 9".
    static constexpr std::string_view kNames[7] = {"Bass",    "Drums",  "Piano",  "Guitar",
                                                   "Strings", "Melody", "Soloist"};
    return track < 7 ? std::string(kNames[track]) : "Track " + std::to_string(track);
}

bool StyleEnabled() {
    return true;
}
uint8_t ProgramLanguageNumber() {
    return 0;
}
std::string programLanguageChar(bool) {
    return {};
}
uint32_t stringResCodePageID() {
    // Always code page 1252.
    return 1252;
}
std::string programResourcePath() {
    return ShippedDataPathSlash();
}
std::string jvDataPath() {
    return ShippedDataPathSlash();
}
int32_t GetLatencyMS() {
    return 0;
}
uint8_t GetAudioDriverType() {
    return 0;
}

uint32_t TimeGetTime() {
    // Milliseconds since the steady clock's epoch, cut to 32 bits, so the value wraps about every
    // 49.7 days and only differences between readings are meaningful.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

bool IsDBCSLeadByte(uint8_t) {
    return false;
}
std::string HarmonyTitle(uint8_t) {
    return {};
}
std::string SoloistTitle(int32_t) {
    return {};
}
uint8_t SoloistSGPatchNumber(int32_t) {
    return 0;
}
std::string ComboName(int32_t) {
    return {};
}
std::string GSDrumName(int32_t) {
    return {};
}
void SetLanguageFontDefault(int32_t, const std::string&, int32_t, bool) {}
void Beep() {}
void CopyBarInfo(int32_t, int32_t) {}
void NotifyNotationRowsChanged() {}
void SetNotationLayoutToDefaults() {}

// ---- Song editing tools and chord sheet

void ToggleTrackEmbellish(uint8_t) {}
ChordSheetRange ChordSheetSelection() {
    return {};
}

std::string ChordSheetChordString(int32_t bar, int32_t beat, int32_t) {
    // Only bars 1..255 and beats 1..4 reach the source; anything outside, or no installed source,
    // gives empty text. flags is ignored.
    if (!gChordStringSource || bar < 1 || bar > 255 || beat < 1 || beat > 4) {
        return {};
    }
    return gChordStringSource(bar, beat);
}

// Passing nullptr returns ChordSheetChordString to empty answers.
void SetChordStringSource(ChordStringSource source) {
    gChordStringSource = source;
}
void SetBarPickerRequestedBar(int32_t) {}
bool TrackHasEmbeddedPatches(uint8_t, int&, int&) {
    return false;
}

// ---- Style engine



uint8_t* StyleXBytes() {
    return nullptr;
}
std::string HigherBankStylePatchName(int32_t) {
    return {};
}
bool StyleHasBeenLoadedIn() {
    // True exactly when SV is non-null.
    return SV != nullptr;
}
void InstallTGSFileToTrack(uint8_t, const std::string&) {}
void PlayFromAnyWhere() {}
std::string FastLongStyleName() {
    return {};
}
std::string StyleDemoNameForThisstyle(const std::string&) {
    return {};
}
int32_t StyleMaker_GetTrack_NoneHalftimeDoubleTime(uint8_t) {
    return 0;
}

// ---- MIDI playback and devices

std::vector<MidiOutMessage>& MidiOutCapture() {
    // A function-local static built on first use and kept for the program's life; it only grows,
    // so a test should clear it before the calls it checks.
    static std::vector<MidiOutMessage> capture;
    return capture;
}

void MidiEventOut(uint8_t status, uint8_t data1, uint8_t data2, uint8_t length, uint8_t piano) {
    // Appended to the capture in call order; nothing is sent to a device.
    MidiOutCapture().push_back({status, data1, data2, length, piano});
}

void EngineChangeTempoTo(uint16_t) {}
int32_t EngineVerseOfBar(int32_t) {
    return 0;
}
void ResetMixUnlessValid() {}
void UpdateMixer() {}

int32_t MixerPatchNumofTrack(uint8_t track) {
    // A track at or above kTrackCount, or a null Tr entry, gives 0; otherwise the entry's Patc.
    return track < kTrackCount && Tr[track] ? Tr[track]->Patc : 0;
}

bool MixerTrackIsMuted(int32_t) {
    return false;
}
bool MixerTrackIsDisabled(int32_t) {
    return false;
}
std::string JVWDrumPatchListName(int32_t) {
    return {};
}
void JustSetSongPatchForTrack(uint8_t, uint8_t, bool) {}
int32_t ChannelOfFunKey(int32_t) {
    return 0;
}
void SelectiveNotesOff(int32_t) {}
void TurnHarmonyNotesOff(int32_t) {}
void PanicMidiCode(int32_t) {}
void MuteLight() {}
void TranzportUpdate() {}
void RunLiveComboMenu() {}

// ---- Audio, recorded parts, loops, drums

std::string MainWAV() {
    // Replaces or adds the extension: "Blues.sgu" gives "Blues.wav" and "Blues" gives "Blues.wav".
    // No NewVar, or an empty song name, gives empty text.
    std::filesystem::path song(NewVar ? NewVar->gUserSongNameBig.str() : std::string());
    return song.empty() ? std::string() : song.replace_extension(".wav").string();
}

bool AudioTrackActive(bool, int32_t) {
    return false;
}
bool gPerfTrackExists(uint8_t) {
    return false;
}
int32_t RecordedPartPhraseCount(uint8_t) {
    return 0;
}
int32_t GetLiveLayersNumberOfTk(uint8_t) {
    return 0;
}
int32_t GetLiveorMegaLayersNumberOfTk(uint8_t) {
    return 0;
}
int32_t GetMegaLayersNumberOfTk(uint8_t) {
    return 0;
}
bool MegaLayer(uint8_t) {
    return false;
}
uint8_t LiveChartType(uint8_t) {
    return 0;
}
int32_t GetLiveCharts(int32_t) {
    return 0;
}
bool LLSilent(int32_t) {
    return false;
}
void ClearSourceIsDrumColor() {}
bool KQUsingLiveLayer(uint8_t) {
    return false;
}
int32_t trackIsSoloistGeneratedLiveLayer(uint8_t) {
    return 0;
}
int32_t trackIsSoloistGeneratedMML(uint8_t) {
    return 0;
}
uint8_t* LLExtraEntryBytes(int32_t) {
    return nullptr;
}
int32_t LLExtraNormalHalfDoubleTime(int32_t) {
    return 0;
}
std::string getLLExtraMegaLayerTGSName(int32_t) {
    return {};
}
int32_t GetMegaLayerLL(uint8_t) {
    return -1;
}
std::string LiveLayersName(int32_t) {
    return {};
}
std::string LLNAString(int32_t) {
    return {};
}
std::string LKNAString(const std::string&) {
    return {};
}
std::string LiveLayers_ToVorNotToV(int32_t, bool, bool, bool) {
    return {};
}
std::string LiveKits_ToVorNotToV(const std::string&, bool, bool, bool) {
    return {};
}
std::string LiveLayersFolderNameTranslationLine(int32_t) {
    return {};
}
bool UsingDrumAudio() {
    return false;
}
bool OriginallyUsingDrumAudio() {
    return false;
}
std::string GetAudioDrumStyleName() {
    return {};
}
std::string BiggerDrumAudioName(const std::string& drumStyle, bool) {
    return drumStyle;
}
int32_t DrumTrackHasLiveChartAvailable_NoneSomeAll() {
    return 0;
}
void SetSongMultipleLiveKitsFromFolder(const std::string&) {}

bool LoopIsOwnLayers(const std::string& loop) {
    // Case-insensitive prefix test: the path must start with the folder name and then a slash or
    // backslash. "ownlayers/beat.wav" is true; "OwnLayers" alone and "OwnLayersX/a" are false.
    const std::string folder = OwnLayersFolderName();
    // The size test comes first so that loop[folder.size()] is always in range.
    if (loop.size() <= folder.size() ||
        (loop[folder.size()] != '\\' && loop[folder.size()] != '/')) {
        return false;
    }
    for (size_t i = 0; i < folder.size(); ++i) {
        // The unsigned char cast keeps toupper defined for bytes above 127.
        if (std::toupper(static_cast<unsigned char>(loop[i])) !=
            std::toupper(static_cast<unsigned char>(folder[i]))) {
            return false;
        }
    }
    return true;
}

std::string OwnLayersFolderName() {
    return "OwnLayers";
}
std::string UserPathLiveLayers() {
    return ShippedDataPathSlash() + "LiveLayers/";
}
std::string AnyLoopSlash() {
    return DataPathSlash() + "Loops/";
}
std::string NameOfInstallTGSFileToTrack(uint8_t) {
    return {};
}
std::string FXPresetsSlash() {
    return DataPathSlash() + "FXPresets/";
}
bool replaceSampleTankWithSforzando(std::string&) {
    return false;
}
bool SaveSongAsAudio(const std::string&, int32_t) {
    return false;
}
void StopMainWasapiStream() {}
void StartMainWasapiStream() {}
void MMEAlwaysOnToggle(bool) {}
void AudioEditorPossiblyRedraw() {}

const TJVBarMap& RefreshedAudioEditorBarMap() {
    // One static map, recalculated on every call with 44100 and the current SongNewTempo; the
    // returned reference stays valid, but its contents change at the next call.
    static TJVBarMap map;
    map.Calculate(44100, static_cast<float>(SongNewTempo));
    return map;
}

std::string GM2BankString(uint8_t) {
    return {};
}

// ---- Windows and panels

void GoSynthWindowFixInstrumentLabel() {}
void ShowPossibleTempoSwapMessage() {}
void MixerUpdateTrackLabels() {}
void MixerMuteTrackToggle(int32_t) {}
void ToolPanelUpdateTrackLabels() {}
void RefreshTrackLabelsEverywhere() {}
std::string JustInstrumentLabel(int32_t) {
    return {};
}
void MoveNotationAndCellToNOW() {}
bool FakesheetIncludesLeadin() {
    return false;
}
void UpdateStyleAndDrumTempos() {}
void PrintChordsOnly() {}
void ClearBigPianoAndGuitarNotes() {}
void OldToolbarOpenSong() {}
std::string LaunchFavFoldersDlg() {
    return {};
}
void ChangeToFolderAndRememberIt(const std::string&) {}
bool RunTitlzDialog() {
    return false;
}
void RunStylzDialog() {}
void RunDuvirOzezavDialog() {}
void MediaPreviewDialog(const std::string&) {}
int32_t SystemScrollBarWidth() {
    return 0;
}
int32_t SystemTaskBarHeight() {
    return 0;
}
void EmbellishTrackNowIfPlaying() {}
void KillEmbellishTrackNowIfPlaying() {}
