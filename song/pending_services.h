// Services of other subsystems that the song model and the facade call, under
// their final names, until their owners exist. Each does the least that is
// still honest: queries answer "none" (no part, no file, no style, 0), actions
// that would show or play something do nothing, and texts come from a small
// table of the English strings these modules use. Where an owner's Part gives
// a small rule, the rule itself is built here. Remove a line when its owner
// lands.
#pragma once

#include "core/random_source.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/chord/chord_entry.h"
#include "core/chord/chord_extensions.h"
#include "core/chord/chord_symbol_chars.h"
#include "core/undo_snapshots.h"
#include "song/style/style_changes.h"

class TJVBarMap;

// ---- Application core
std::string SR80(int32_t number);
void DebugFlashMessage(const std::string& text, int32_t ms, int32_t flags);
void PM(const std::string& text);
bool PopBoolean(std::string_view question, bool defaultYes, int32_t& code);
bool AskYesNo(std::string_view question);
void PauseMessage(std::string_view text);
void SetFileIsDirty(bool dirty);
void SetFileIsDirtyToTrue(uint8_t track);
uint8_t GetNWTrk();
void SetNWTrk(uint8_t track);
std::string TotalTimeMS(int32_t ms);
void CalculategTotalTimeMS();
bool ALLF5Empty();
bool AnyVolumeChanges();
bool AnyLiveKitsChanges();
void JVWHook(int32_t code, bool send, int64_t data);
int64_t MenuItem(int32_t id);
bool PostMenuItem(int32_t id);
void MainMenuCheck(int32_t id, bool checked);
void CheckAllPlayMenuItems();
void SingleFreezeChecksOnMainMenu();
void DrumColor();
void DrawWindowTitle(std::string_view text);
void ChangeSongEmbellishBasedOnJVWIDefaults();
void CompileSong(int32_t how);
bool FileExistsNonZero(const std::string& path);
std::string TkName(uint8_t track);
bool StyleEnabled();
uint8_t ProgramLanguageNumber();
std::string programLanguageChar(bool emptyForEnglish);
uint32_t stringResCodePageID();
std::string programResourcePath();
std::string jvDataPath();
int32_t GetLatencyMS();
uint8_t GetAudioDriverType();
uint32_t TimeGetTime();
extern uint32_t NotationDoubleClickTime;
bool IsDBCSLeadByte(uint8_t byte);
std::string HarmonyTitle(uint8_t number);
std::string SoloistTitle(int32_t number);
uint8_t SoloistSGPatchNumber(int32_t number);
std::string ComboName(int32_t index);
std::string GSDrumName(int32_t index);
extern uint8_t CurrentFunctionKey;
extern uint8_t LastFavChosen;
void SetLanguageFontDefault(int32_t which, const std::string& name, int32_t height, bool hasHeight);
void Beep();
void CopyBarInfo(int32_t from, int32_t to);
void NotifyNotationRowsChanged();
void SetNotationLayoutToDefaults();

// ---- Song editing tools and chord sheet
extern uint8_t SongForm[96];
void ToggleTrackEmbellish(uint8_t track);
struct ChordSheetRange {
    bool active = false;
    int32_t first = 0;
    int32_t last = 0;
};
ChordSheetRange ChordSheetSelection();
// The chord-sheet display text of the chord typed at a bar and beat; empty
// until the chord sheet exists. Tests may install a source of their own.
std::string ChordSheetChordString(int32_t bar, int32_t beat, int32_t flags);
using ChordStringSource = std::string (*)(int32_t bar, int32_t beat);
void SetChordStringSource(ChordStringSource source);
void SetBarPickerRequestedBar(int32_t bar);
bool TrackHasEmbeddedPatches(uint8_t track, int& patch, int& bar);

// ---- Style engine
uint8_t* StyleXBytes();
std::string HigherBankStylePatchName(int32_t instrument);
bool StyleHasBeenLoadedIn();
void InstallTGSFileToTrack(uint8_t track, const std::string& path);
void PlayFromAnyWhere();
std::string FastLongStyleName();
std::string StyleDemoNameForThisstyle(const std::string& style);
int32_t StyleMaker_GetTrack_NoneHalftimeDoubleTime(uint8_t track);

// ---- MIDI playback and devices
struct MidiOutMessage {
    uint8_t status, data1, data2, length, piano;
};
void MidiEventOut(uint8_t status, uint8_t data1, uint8_t data2, uint8_t length, uint8_t piano);
// Every message MidiEventOut was given, for tests.
std::vector<MidiOutMessage>& MidiOutCapture();
void EngineChangeTempoTo(uint16_t tempo);
int32_t EngineVerseOfBar(int32_t bar);
void ResetMixUnlessValid();
void UpdateMixer();
int32_t MixerPatchNumofTrack(uint8_t track);
bool MixerTrackIsMuted(int32_t mixerTrack);
bool MixerTrackIsDisabled(int32_t mixerTrack);
std::string JVWDrumPatchListName(int32_t patch);
void JustSetSongPatchForTrack(uint8_t track, uint8_t patch, bool record);
int32_t ChannelOfFunKey(int32_t functionKey);
void SelectiveNotesOff(int32_t channel);
void TurnHarmonyNotesOff(int32_t which);
void PanicMidiCode(int32_t level);
extern bool NewOkToPlay[13];
void MuteLight();
void TranzportUpdate();
void RunLiveComboMenu();

// ---- Audio, recorded parts, loops, drums
extern bool TempLockTrack[32];
extern uint8_t AudioTrackVolume;
std::string MainWAV();
bool AudioTrackActive(bool mustHaveAudio, int32_t which);
bool gPerfTrackExists(uint8_t track);
int32_t RecordedPartPhraseCount(uint8_t track);
int32_t GetLiveLayersNumberOfTk(uint8_t track);
int32_t GetLiveorMegaLayersNumberOfTk(uint8_t track);
int32_t GetMegaLayersNumberOfTk(uint8_t track);
bool MegaLayer(uint8_t track);
uint8_t LiveChartType(uint8_t track);
int32_t GetLiveCharts(int32_t part);
bool LLSilent(int32_t part);
void ClearSourceIsDrumColor();
bool KQUsingLiveLayer(uint8_t track);
int32_t trackIsSoloistGeneratedLiveLayer(uint8_t track);
int32_t trackIsSoloistGeneratedMML(uint8_t track);
uint8_t* LLExtraEntryBytes(int32_t part);
int32_t LLExtraNormalHalfDoubleTime(int32_t part);
std::string getLLExtraMegaLayerTGSName(int32_t part);
int32_t GetMegaLayerLL(uint8_t track);
std::string LiveLayersName(int32_t part);
std::string LLNAString(int32_t part);
std::string LKNAString(const std::string& drumStyle);
std::string LiveLayers_ToVorNotToV(int32_t part, bool a, bool b, bool c);
std::string LiveKits_ToVorNotToV(const std::string& drumStyle, bool a, bool b, bool c);
std::string LiveLayersFolderNameTranslationLine(int32_t part);
bool UsingDrumAudio();
bool OriginallyUsingDrumAudio();
std::string GetAudioDrumStyleName();
std::string BiggerDrumAudioName(const std::string& drumStyle, bool flag);
int32_t DrumTrackHasLiveChartAvailable_NoneSomeAll();
void SetSongMultipleLiveKitsFromFolder(const std::string& name);
bool LoopIsOwnLayers(const std::string& loop);
std::string OwnLayersFolderName();
std::string UserPathLiveLayers();
std::string AnyLoopSlash();
std::string NameOfInstallTGSFileToTrack(uint8_t track);
std::string FXPresetsSlash();
bool replaceSampleTankWithSforzando(std::string& path);
bool SaveSongAsAudio(const std::string& path, int32_t format);
void StopMainWasapiStream();
void StartMainWasapiStream();
void MMEAlwaysOnToggle(bool on);
void AudioEditorPossiblyRedraw();
// The audio editor's bar map, recomputed for the current song.
const TJVBarMap& RefreshedAudioEditorBarMap();
std::string GM2BankString(uint8_t number);

// ---- Windows and panels
void GoSynthWindowFixInstrumentLabel();
void ShowPossibleTempoSwapMessage();
void MixerUpdateTrackLabels();
void MixerMuteTrackToggle(int32_t mixerTrack);
void ToolPanelUpdateTrackLabels();
void RefreshTrackLabelsEverywhere();
std::string JustInstrumentLabel(int32_t functionKey);
void MoveNotationAndCellToNOW();
bool FakesheetIncludesLeadin();
void UpdateStyleAndDrumTempos();
void PrintChordsOnly();
void ClearBigPianoAndGuitarNotes();
void OldToolbarOpenSong();
std::string LaunchFavFoldersDlg();
void ChangeToFolderAndRememberIt(const std::string& folder);
bool RunTitlzDialog();
void RunStylzDialog();
void RunDuvirOzezavDialog();
extern bool SourceisStandaloneTitlz;
void MediaPreviewDialog(const std::string& file);
int32_t SystemScrollBarWidth();
int32_t SystemTaskBarHeight();
void EmbellishTrackNowIfPlaying();
void KillEmbellishTrackNowIfPlaying();
