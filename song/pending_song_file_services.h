// Services of other subsystems that the song document (song files, the
// song's style, the song lifecycle and file commands) and the side song call,
// under their final names, until their owners exist. Queries answer "none"
// (no window open, no audio, no recorded part, nothing missing), actions that
// would show, play or install something do nothing, and data that a song
// carries for a subsystem not built yet (the lyric document, the chord
// sheet's text layers, the audio analysis) is held as it came, so that a
// song loaded and saved again keeps it. Remove a line when its owner lands.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// ---- Application core and shell
bool SoloPreventsMessage();
void SetFileIsDirtyToFalse();
bool StyleIsStraight(int32_t style);
int32_t StyleNameToSongStyleNum(const std::string& name);
std::string PreferredFirstStyleName();
void ReduceOrExpandIfNeeded();
void AssignAllF5Empty();
void FixOutOfRangeToneSettings();
void ChangeNotationTrackTo(uint8_t track);
void xQ2TSetup(uint8_t track);
void SetLiveChartTrackType(uint8_t track);
bool IsMultiChannelGuitarTrack(uint8_t track);
void WriteSongFileName();
void WriteSongStyleName();
void SetMenuForTrackTypes();
void FixUpLiveKitsChangeAtBar1();
// Asks to save a changed song; false when the user cancels.
bool JVW2OKToProceedWithNewFile();
bool InPlusMinus();
bool InReBuildBinaryNowFound();
bool ForceSave();
bool InFreeze();
void RepaintMainWindow();
std::string FileDisplayName(const std::string& name, int maxLength);
void SetFileMenuItem(int item, bool visible, const std::string& caption);
void StatusText(const std::string& text);
std::string TranslateMasterMemo(const std::string& memo);
bool LanguageIsJapaneseOrChinese();
// A text entry box; code 1 when cancelled. Until the dialog exists it
// answers from HeadlessTextAnswers (cancelling when that is empty).
std::string JVWPopString(const std::string& prompt, const std::string& defaultText, int32_t& code);
std::deque<std::string>& HeadlessTextAnswers();
void FlashMessageImportantWithAction(const std::string& text, int ms, int32_t action);
void ClearFlashMessage();
void ReportSongVersionToLog();
void SetApplicationTitle();
std::string BuiltInStyleDisplayName(int32_t style);
void RefreshSongDisplaysAfterLoad();
void BlankMixerNames();
void ClearDrumGrooveChorusAndReverbUpdate();
void JVWStopChosen(int32_t how);
void AutomaticTickOffset();
void NewLoopData();
void ReadChordsOfLoadedAudio();
void UnfreezeSong();
bool LoadMIDIorKaraokeFile(const std::string& fileName, bool karaoke);
bool LoadInABCSong(const std::string& fileName, bool quiet);
void xMaybeShowChordsForThisFile(const std::string& fileName);
void LoadStyle(const std::string& styleName, bool askQuestions);
bool StylePickerIsOpen();
bool AnyPickerWindowOpen();
bool MemoWindowIsOpen();

// ---- Chord sheet
void TCS_preLoadSong();
void TCS_postLoadSong();
// The compressed text layer (2 or 3); empty when it is empty.
std::vector<uint8_t> compressTextData(int32_t element);
int32_t decompressTextData(int32_t element, const uint8_t* data, int32_t size);

// ---- Song audio-track files and audio
extern bool LockMAINWAVName;
bool AudioFilesAreLocked();
void DeleteTemp853WavFile();
void EraseUndoAudioFile();
void MarkAudioForDeletionIfNotSaved();
void RenameAndCopyWAVFilesForChangedSongName();
bool SongAudioFileIsEmpty();
bool SongAudioFileExists();
void CopySongVideoBesideSong();
bool MultiTrackAudioHandlerExists();
void ClearAudioHandlerForNewSong();
void ApplyDbBoost();
std::array<uint8_t, 60> CurrentReverbPresetSettings();
void SetSongReverbSettings(const std::array<uint8_t, 60>& settings);
void ResetSongReverbToDefaults();
void RedrawReverbDisplay();
uint8_t MakeKeyGuessScore();
constexpr int32_t eACW_NEWINFO = 1;
std::string acwExchangeFilePath(int32_t kind);
bool AcwGetData(std::vector<uint8_t>& data);
bool AcwGetDataS(std::vector<uint8_t>& data);
void AcwSetData(const uint8_t* data, size_t size);
void AcwSetDataS(const uint8_t* data, size_t size);
void AcwReset();
// JVACWExchangeFmtS (TACWExchangeFmtS, FileVersion first).
std::array<uint8_t, 10016>& JVACWExchangeFmtSBytes();
void EraseACWTempFiles();
void InitACWSyncData();
void FreeAudioBeatMap();
void ShowAudioFileNotFoundDialog();
bool LaunchImportWaveDialog(bool fromSongList, const std::string& fileName, int32_t frame);
void ClearVideoForNewSong();
void ImportSongVideo();
void AuditionThisMediaFile(const std::string& caption, const std::string& fileName);
bool CurrentlyLoadingFromVideoWin();
bool LoadXML(const std::string& fileName, bool quiet);

// ---- MIDI playback and devices
void LoadDefaultMix();
void RestoreDefaultsOfVPRCB();
void FillPriorToSaving_SongYesBPDGHSMT_VPRCB();
void ResetControllersAndPitchBend();
void InstallSongPatchesToTracks();
void SendPerPartSettingsToSynth();
void StylePatchesBecomeSongPatches();
void SetMelodyAndSoloistPatches();
void MaybeTurnOnAutomaticBankSaving();
void SilenceMIDI();
void ClearPlayLoopRunning();

// ---- Recorded parts, drums and loops
void StopRenderThread();
void EraseUnneededBeatTempoFiles();
void ClearLockedLiveKitsGenerated();
void ClearRenderInstructionsAndLockedDrumStyle();
void ClearRecordedPartLists();
bool UsesFourBarEnding();
void HandlePerformanceTracks();
void NotePerformanceAudio();
void AutomaticReverb();
void CopyPerfFiles(const std::string& oldSongName);
struct MissingRecordedPart {
    bool isMegaLayers = false;
    int32_t number = 0;
    std::string setName;
    std::string folder;
};
bool LiveLayersPartMissing(uint8_t track, MissingRecordedPart& part);
bool LiveKitsStyleFolderMissing();
int32_t StyleLiveLayersNumberOfTk(uint8_t track);
void DecompressAudioWithSongName();
void FetchActiveMultipleLiveKits();
void EnsureLoopInfoFiles();
bool BrillexTrack(uint8_t track);

// ---- Soloist, harmonies, notation, melody tools
void NewRiffFile();
void LoadRiffFileForSong(const std::string& riffFile);
bool AllRiffsMarked();
void SaveZQRiffFile(const std::string& riffFile);
void RetrieveSoloist(int32_t number);
void RetrieveHarmony(uint8_t number);
bool HarmonyEditorWindowIsOpen();
void GuitarTrackSetup();
void StripNotationSymbols(uint8_t track);
void RemoveEmbellishedMelodyCopy();
void InstallMelodyPatches();
void VocalWizardTranspose();
void NowTransposeMelodyAndSoloist(int32_t shift, int32_t firstBar, int32_t lastBar);
bool ShowBigLyricsWindow();
bool LyricViewVisible();
// The lyric document the lyric window holds, for saving.
bool JVProgramWantsToSaveTheSong(std::vector<uint8_t>& document);
void LyricWindowLoadDocument(const uint8_t* data, size_t size);
void LyricWindowHasNoDocument();
void GetHarmonyTrackData();
void CloseKaraokeWindowFile();
void OpenKaraokeGraphicsFor(const std::string& fileName);

// ---- Style engine, picker and style maker
std::string LiveLayersAliasName(const std::string& style);
void SetCustomPanningReverbToneForStyle();

// ---- Song editing tools
void ClearUndoList();
void BlankSongForm();
void FoldDefaults();
void RecomputeMultiChannelTracks();
