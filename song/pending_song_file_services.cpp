/*
 * Services that other song-handling code calls under their final names: queries give fixed "none"
 * answers, most actions do nothing, and a few act on globals (FileIsDirty, NV, SetNWTrk,
 * SongKeyNum). Data a loaded song carries for the lyric window, the chord-sheet text layers and
 * the audio analysis is kept in one function-local HeldSongData, so each get call returns exactly
 * the bytes its set call stored and a loaded song saves back unchanged. JVWPopString replays
 * queued HeadlessTextAnswers in order, so callers queue replies before the prompts that consume
 * them.
 */
#include "song/pending_song_file_services.h"

#include <filesystem>
#include <map>
#include <string_view>

#include "core/files/folder_locations.h"
#include "core/globals_gen.h"
#include "song/pending_services.h"

namespace {


// Data the song carries for subsystems not built yet, held as it came.
struct HeldSongData {
    // Raw lyric document bytes; empty means the lyric view counts as hidden.
    std::vector<uint8_t> lyricDocument;
    // One byte block per chord-sheet text layer, indexed 0..3; indexes outside that range are
    // ignored on both read and write.
    std::vector<uint8_t> textLayers[4];
    // Analysis bytes returned by AcwGetData; analysisShort serves AcwGetDataS the same way.
    std::vector<uint8_t> analysis;
    std::vector<uint8_t> analysisShort;
    // Zero-filled block handed out by reference through JVACWExchangeFmtSBytes, so callers fill it
    // in place; AcwReset zeroes it again.
    std::array<uint8_t, 10016> exchange{};
};

// Built on first use, so it exists before any caller touches it whatever the static initialization
// order, and shared by every accessor below.
HeldSongData& Held() {
    static HeldSongData held;
    return held;
}

}  // namespace

bool LockMAINWAVName = false;


// ---- Application core and shell
bool SoloPreventsMessage() {
    return false;
}
void SetFileIsDirtyToFalse() {
    FileIsDirty = false;
}
bool StyleIsStraight(int32_t) {
    return false;
}
int32_t StyleNameToSongStyleNum(const std::string&) {
    return 0;
}
std::string PreferredFirstStyleName() {
    // A fixed style file name, whatever styles are installed.
    return "VURIDE.STY";
}
void ReduceOrExpandIfNeeded() {}
void AssignAllF5Empty() {
    // With no NV there is nothing to mark; otherwise every F5Empty entry becomes true.
    if (NV)
        NV->F5Empty.fill(true);
}
void FixOutOfRangeToneSettings() {}
void ChangeNotationTrackTo(uint8_t track) {
    SetNWTrk(track);
}
void xQ2TSetup(uint8_t) {}
void SetLiveChartTrackType(uint8_t) {}
bool IsMultiChannelGuitarTrack(uint8_t) {
    return false;
}
void WriteSongFileName() {}
void WriteSongStyleName() {
    // Keeps only the file name of the style path, e.g. "Styles/Jazz.STY" shows as "Jazz.STY".
    NV->DisplayedStyleName = std::filesystem::path(NV->gUserSTYNameBig.str()).filename().string();
}
void SetMenuForTrackTypes() {}
void FixUpLiveKitsChangeAtBar1() {}
bool JVW2OKToProceedWithNewFile() {
    return true;
}
bool InPlusMinus() {
    return false;
}
bool InReBuildBinaryNowFound() {
    return false;
}
bool ForceSave() {
    return false;
}
bool InFreeze() {
    return false;
}
void RepaintMainWindow() {}
std::string FileDisplayName(const std::string& name, int maxLength) {
    // Names that fit, and limits under 4 that leave no room past the three dots, come back whole.
    if (int(name.size()) <= maxLength || maxLength < 4)
        return name;
    // Keeps the tail: "LongSongName" with maxLength 8 gives "..." plus its last 5 characters,
    // "...gName".
    return "..." + name.substr(name.size() - size_t(maxLength - 3));
}
void SetFileMenuItem(int, bool, const std::string&) {}
void StatusText(const std::string&) {}
std::string TranslateMasterMemo(const std::string& memo) {
    return memo;
}
bool LanguageIsJapaneseOrChinese() {
    return false;
}
// One queue shared by every JVWPopString call; callers push replies in the order the prompts will
// come.
std::deque<std::string>& HeadlessTextAnswers() {
    static std::deque<std::string> answers;
    return answers;
}
std::string JVWPopString(const std::string&, const std::string& defaultText, int32_t& code) {
    auto& answers = HeadlessTextAnswers();
    // An empty queue acts as a cancel: code 1 and the default text unchanged.
    if (answers.empty()) {
        code = 1;
        return defaultText;
    }
    // Each answer is used once, front first, with code 0.
    code = 0;
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
}
void FlashMessageImportantWithAction(const std::string&, int, int32_t) {}
void ClearFlashMessage() {}
void ReportSongVersionToLog() {}
void SetApplicationTitle() {}
std::string BuiltInStyleDisplayName(int32_t) {
    return {};
}
void RefreshSongDisplaysAfterLoad() {}
void BlankMixerNames() {}
void ClearDrumGrooveChorusAndReverbUpdate() {}
void JVWStopChosen(int32_t) {}
void AutomaticTickOffset() {}
void NewLoopData() {}
void ReadChordsOfLoadedAudio() {}
void UnfreezeSong() {}
bool LoadMIDIorKaraokeFile(const std::string&, bool) {
    return false;
}
bool LoadInABCSong(const std::string&, bool) {
    return false;
}
void xMaybeShowChordsForThisFile(const std::string&) {}
void LoadStyle(const std::string&, bool) {}
bool StylePickerIsOpen() {
    return false;
}
bool AnyPickerWindowOpen() {
    return false;
}
bool MemoWindowIsOpen() {
    return false;
}

// ---- Chord sheet
void TCS_preLoadSong() {
    // Empties all four layers so a song without text layers does not keep the previous song's.
    for (auto& layer : Held().textLayers)
        layer.clear();
}
void TCS_postLoadSong() {}
std::vector<uint8_t> compressTextData(int32_t element) {
    // A copy of the held bytes; an index outside 0..3 gives an empty vector.
    return element >= 0 && element < 4 ? Held().textLayers[element] : std::vector<uint8_t>();
}
int32_t decompressTextData(int32_t element, const uint8_t* data, int32_t size) {
    // Nothing to store gives -1; a valid block for an unknown layer is dropped with 0; otherwise
    // the layer takes a copy and the byte count returns, e.g. 40 bytes for layer 2 returns 40.
    if (size <= 0 || !data)
        return -1;
    if (element < 0 || element >= 4)
        return 0;
    Held().textLayers[element].assign(data, data + size);
    return size;
}

// ---- Audio-track files and audio
bool AudioFilesAreLocked() {
    // Locked while LockMAINWAVName is set or while LoadingLotsOfSongs is.
    return LockMAINWAVName || LoadingLotsOfSongs;
}
void DeleteTemp853WavFile() {}
void EraseUndoAudioFile() {}
void MarkAudioForDeletionIfNotSaved() {}
void RenameAndCopyWAVFilesForChangedSongName() {}
bool SongAudioFileIsEmpty() {
    return true;
}
bool SongAudioFileExists() {
    return false;
}
void CopySongVideoBesideSong() {}
bool MultiTrackAudioHandlerExists() {
    return false;
}
void ClearAudioHandlerForNewSong() {}
void ApplyDbBoost() {}
std::array<uint8_t, 60> CurrentReverbPresetSettings() {
    return {};
}
void SetSongReverbSettings(const std::array<uint8_t, 60>&) {}
void ResetSongReverbToDefaults() {}
void RedrawReverbDisplay() {}
uint8_t MakeKeyGuessScore() {
    // The current song key, unchanged, serves as the score.
    return SongKeyNum;
}
std::string acwExchangeFilePath(int32_t kind) {
    // Only eACW_NEWINFO has a file, ACWNewInfo.bin under the data folder; any other kind gives an
    // empty path.
    return kind == eACW_NEWINFO ? DataPathSlash() + "ACWNewInfo.bin" : std::string();
}
bool AcwGetData(std::vector<uint8_t>& data) {
    // Hands back a copy; true only when the held bytes are non-empty.
    data = Held().analysis;
    return !data.empty();
}
bool AcwGetDataS(std::vector<uint8_t>& data) {
    data = Held().analysisShort;
    return !data.empty();
}
void AcwSetData(const uint8_t* data, size_t size) {
    // Replaces, not appends to, any earlier analysis.
    Held().analysis.assign(data, data + size);
}
void AcwSetDataS(const uint8_t* data, size_t size) {
    Held().analysisShort.assign(data, data + size);
}
// Resets all three analysis stores together, so a new song starts with no analysis at all.
void AcwReset() {
    Held().analysis.clear();
    Held().analysisShort.clear();
    Held().exchange.fill(0);
}
// A reference to the held block, so the caller's writes last until AcwReset.
std::array<uint8_t, 10016>& JVACWExchangeFmtSBytes() {
    return Held().exchange;
}
void EraseACWTempFiles() {}
void InitACWSyncData() {}
void FreeAudioBeatMap() {}
void ShowAudioFileNotFoundDialog() {}
bool LaunchImportWaveDialog(bool, const std::string&, int32_t) {
    return false;
}
void ClearVideoForNewSong() {}
void ImportSongVideo() {}
void AuditionThisMediaFile(const std::string&, const std::string&) {}
bool CurrentlyLoadingFromVideoWin() {
    return false;
}
bool LoadXML(const std::string&, bool) {
    return false;
}

// ---- MIDI playback and devices
void LoadDefaultMix() {}
void RestoreDefaultsOfVPRCB() {}
void FillPriorToSaving_SongYesBPDGHSMT_VPRCB() {}
void ResetControllersAndPitchBend() {}
void InstallSongPatchesToTracks() {}
void SendPerPartSettingsToSynth() {}
void StylePatchesBecomeSongPatches() {}
void SetMelodyAndSoloistPatches() {}
void MaybeTurnOnAutomaticBankSaving() {}
void SilenceMIDI() {}
void ClearPlayLoopRunning() {}

// ---- Recorded parts, drums and loops
void StopRenderThread() {}
void EraseUnneededBeatTempoFiles() {}
void ClearLockedLiveKitsGenerated() {}
void ClearRenderInstructionsAndLockedDrumStyle() {}
void ClearRecordedPartLists() {}
bool UsesFourBarEnding() {
    return false;
}
void HandlePerformanceTracks() {}
void NotePerformanceAudio() {}
void AutomaticReverb() {}
void CopyPerfFiles(const std::string&) {}
bool LiveLayersPartMissing(uint8_t, MissingRecordedPart&) {
    return false;
}
bool LiveKitsStyleFolderMissing() {
    return false;
}
int32_t StyleLiveLayersNumberOfTk(uint8_t) {
    return 0;
}
void DecompressAudioWithSongName() {}
void FetchActiveMultipleLiveKits() {}
void EnsureLoopInfoFiles() {}
bool BrillexTrack(uint8_t) {
    return false;
}

// ---- Soloist, harmonies, notation, melody tools
void NewRiffFile() {}
void LoadRiffFileForSong(const std::string&) {}
bool AllRiffsMarked() {
    return false;
}
void SaveZQRiffFile(const std::string&) {}
void RetrieveSoloist(int32_t) {}
void RetrieveHarmony(uint8_t) {}
bool HarmonyEditorWindowIsOpen() {
    return false;
}
void GuitarTrackSetup() {}
void StripNotationSymbols(uint8_t) {}
void RemoveEmbellishedMelodyCopy() {}
void InstallMelodyPatches() {}
void VocalWizardTranspose() {}
void NowTransposeMelodyAndSoloist(int32_t, int32_t, int32_t) {}
bool ShowBigLyricsWindow() {
    return false;
}
bool LyricViewVisible() {
    // Visible whenever a non-empty lyric document is held.
    return !Held().lyricDocument.empty();
}
bool JVProgramWantsToSaveTheSong(std::vector<uint8_t>& document) {
    // Returns true even when the held document is empty, so a save writes back whatever was
    // loaded.
    document = Held().lyricDocument;
    return true;
}
void LyricWindowLoadDocument(const uint8_t* data, size_t size) {
    // Replaces the held bytes; LyricWindowHasNoDocument empties them, which turns LyricViewVisible
    // false.
    Held().lyricDocument.assign(data, data + size);
}
void LyricWindowHasNoDocument() {
    Held().lyricDocument.clear();
}
void GetHarmonyTrackData() {}
void CloseKaraokeWindowFile() {}
void OpenKaraokeGraphicsFor(const std::string&) {}

// ---- Style engine, picker and style maker
std::string LiveLayersAliasName(const std::string&) {
    return {};
}
void SetCustomPanningReverbToneForStyle() {}

// ---- Song editing tools
void ClearUndoList() {}
void BlankSongForm() {}
void FoldDefaults() {}
void RecomputeMultiChannelTracks() {}
