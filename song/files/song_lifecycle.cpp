/*
 * Song lifecycle hooks. Before a load, MajorHookPreLoadOfSong restores the previous song's own
 * settings and then runs MajorHookPreLoadOrCreate, the reset shared with File New. After the bytes
 * are read, MajorHookASongFileHasBeenOpened repairs tracks and settings and then calls
 * MajorHookANewFIleHasBeenCreatedOrOpened. That second hook is also the tail of
 * MajorHookANewFIleHasBeenCreated. On save, MajorHookPRESaveOfFile stores the soloist, reverb,
 * form and audio tempo into the song settings bytes before the file is built, and
 * MajorHookASongFileHasBeenSaved follows it. The module globals carry state between these hooks,
 * such as the tempo before a load, which tracks took instrument files, and whether the melody must
 * be embellished again.
 */
#include "song/files/song_lifecycle.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "core/chord/chord_entry.h"
#include "core/current_style_name.h"
#include "core/files/folder_locations.h"
#include "core/files/path_names.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/jvwi_defaults.h"
#include "core/language_table.h"
#include "core/main_window_requests.h"
#include "core/menu_commands.h"
#include "core/questions.h"
#include "core/small_utilities.h"
#include "core/string_lookup.h"
#include "core/text_cuts.h"
#include "platform/message_dispatch.h"
#include "song/app_operations.h"
#include "song/files/recent_files.h"
#include "song/files/song_file_commands.h"
#include "song/files/song_info.h"
#include "song/files/song_meta_chunks.h"
#include "song/main_menu_marks.h"
#include "song/main_window_title.h"
#include "song/master_memo.h"
#include "song/pending_application_core.h"
#include "song/pending_arrangement.h"
#include "song/pending_audio_editor.h"
#include "song/pending_audio_engine.h"
#include "song/pending_chord_sheet.h"
#include "song/pending_command_routing.h"
#include "song/pending_harmonies_guitar.h"
#include "song/pending_lead_sheet_lyrics.h"
#include "song/pending_localisation.h"
#include "song/pending_media.h"
#include "song/pending_melody_tools.h"
#include "song/pending_midi_playback.h"
#include "song/pending_mixer_windows.h"
#include "song/pending_notation_editing.h"
#include "song/pending_recorded_drums.h"
#include "song/pending_recorded_parts.h"
#include "song/pending_shell.h"
#include "song/pending_soloist.h"
#include "song/pending_song_document.h"
#include "song/pending_song_editing.h"
#include "song/pending_song_model.h"
#include "song/pending_style_maker.h"
#include "song/pending_style_picker.h"
#include "song/pending_user_loops.h"
#include "song/settings/bar_lyrics.h"
#include "song/settings/bar_tempo.h"
#include "song/settings/song_settings.h"
#include "song/settings/song_settings_area.h"
#include "song/settings/song_summary.h"
#include "song/settings/song_tone_transpose.h"
#include "song/settings/style_switch.h"
#include "song/song_shared_operations.h"
#include "song/song_version_stamp.h"
#include "song/style/style_engine_link.h"
#include "song/timeline/chorus_form.h"
#include "song/tracks/facade_tracks.h"
#include "song/tracks/onscreen_mixer_values.h"
#include "song/tracks/quantize_to_tempo.h"
#include "song/tracks/track_locks.h"
#include "song/tracks/track_store.h"
#include "song/window_title.h"

// Holds the tempo from just before the last load or new song; GetNewSongTempo falls back to it
// when a style gives no usable tempo.
int32_t SavedTempoPreLoadOrCreate = 0;
bool ThisFileIsLiveLayersWMALoadedWithChords = false;
// Cleared before every load or new song. After a load, tracks 0..6 whose entries are both false
// have their install file names cleared.
bool TGSWasLoadedForTrack[11] = {};
bool BrillexWasLoadedForTrack[11] = {};
// Added to the loaded tempo by ADjustTempoChangeTempo, with the result clamped to 30..500; zero
// leaves the tempo alone.
int32_t AdjustAllLoadedTempoBy = 0;
// Both flags are set by CheckThisStyleForMissingLiveKitsOrLiveLayers and reset at the start of
// each of its calls.
bool gLiveKitsMissing = false;
bool gLivelayersMissing = false;
// Set by the pre-save hook when it stops a playing embellished melody, and cleared by the saved
// hook after embellishing again.
bool gNeedToReEmbellishTheTrack = false;

namespace {

constexpr uint8_t kMelody = 5;
constexpr uint8_t kSoloist = 6;
// Loops over "all parts" cover tracks 0 to kLastPart inclusive.
constexpr int kLastPart = 6;
constexpr UINT kHarmoniesChangedMessage = 2054;
constexpr UINT kTrackTypesMessage = 1055;
constexpr UINT kBeforeSaveMessage = 1056;
constexpr UINT kKeyChangedMessage = 1048;
constexpr UINT kReverbEtcMessage = 2064;
constexpr int32_t kOpenMemoCommand = 238;
constexpr int32_t kLyricsWindowCommand = 1152;
constexpr int32_t kLyricDocumentCommand = 1253;
constexpr int32_t kSoloistIsLiveLayers = 31835;
constexpr int32_t kOnlyFourFourRiffs = 3586;
constexpr int32_t kUnfrozen = 31205;
constexpr int32_t kTempoDiffers = 30826;
constexpr int32_t kKeepAudioTempo = 33716;
constexpr int32_t kLiveKitsMissing = 31327;
constexpr int32_t kLiveLayersMissing = 31328;
constexpr int32_t kMegaLayersMissing = 33370;
constexpr int32_t kStyleText = 31325;
constexpr int32_t kSongText = 31326;
constexpr int32_t kSubstituteTip = 32410;
constexpr int32_t kAudioTransposed = 41219;
constexpr int32_t kAudioTransposedIn = 41220;
constexpr int32_t kUnloadingPlugins = 33715;
constexpr int kReverbSettingsMark = 9211;
constexpr int kReverbSettings = 9212;  // 60 bytes
// Song settings byte kSoloistSettings[i] pairs with SongSG byte kSoloistSettingBytes[i]; for
// example, song byte 3093 holds SongSG byte 6.
constexpr int kSoloistSettings[6] = {3087, 3088, 3089, 3093, 3098, 3099};
constexpr int kSoloistSettingBytes[6] = {0, 1, 2, 6, 7, 8};
// Songs saved by a build below this number get automatic reverb after their stored reverb and tone
// are loaded.
constexpr int kOldBuildWithoutReverb = 288;
constexpr int kMemoMax = 2000;

int32_t RiffPath(const std::string& songName, std::string& riff) {
    // The last three characters are replaced: "SONG.MGA" gives "SONG.RIF". Names shorter than
    // three characters are used unchanged. riff is set whether or not the file exists, and the
    // answer is 1 only when it does.
    riff = songName.size() >= 3 ? songName.substr(0, songName.size() - 3) + "RIF" : songName;
    std::error_code ec;
    return std::filesystem::exists(riff, ec) ? 1 : 0;
}

// Lets SongSG be read and written byte by byte through the offsets in kSoloistSettingBytes.
uint8_t* SongSGBytes() {
    return reinterpret_cast<uint8_t*>(&SongSG);
}

void ClearEventTracksForNewSong() {
    // Only tracks holding events are killed, but every part's LiveChart flag is cleared before the
    // melody and soloist track types are set again.
    for (uint8_t tk = 0; tk <= kLastPart; ++tk) {
        if (Tr[tk]->PlayEvCount > 0)
            KillTrack(tk);
        Tr[tk]->trLiveChart = false;
    }
    SetLiveChartTrackType(kMelody);
    SetLiveChartTrackType(kSoloist);
}

void ResetInstrumentFileNames() {
    if (auto* names = StyleEngine().nameOfInstallTGSFileToTrack) {
        // Each name becomes a single space rather than an empty string; after a load,
        // MajorHookASongFileHasBeenOpened empties the names of tracks that took no instrument
        // file.
        for (auto& name : *names)
            name.assign(" ");
    }
    BlankMixerNames();
}

// Soloist settings the song carries (V7 3085 and on), over the defaults.
void TakeSongSoloistSettings() {
    // Both the preference and the song's stored flag are needed. The defaults are copied aside
    // first so that RestorePreviousSongSettingsIfNeeded can put them back before the next load.
    if (!JVWI->LoadSoloistSettingsWithSongs || !GetSongBoolean(v7::kSoloistStored))
        return;
    DEFAULTSongSG = SongSG;
    ThisSongHasACustomSONGSG = true;
    uint8_t* sg = SongSGBytes();
    for (int i = 0; i < 6; ++i)
        sg[kSoloistSettingBytes[i]] = GetSongByte(kSoloistSettings[i]);
    // SongSG byte 8 keeps the value 2; any other loaded value becomes 1.
    if (sg[8] != 2)
        sg[8] = 1;
    // The soloist number is stored in two bytes: high 1 and low 44 give 1 * 256 + 44 = 300.
    JVWI->xSoloistNumber = static_cast<int16_t>(GetSongByte(v7::kSoloistNumberHigh) * 256 +
                                                GetSongByte(v7::kSoloistNumberLow));
    RetrieveSoloist(JVWI->xSoloistNumber);
}

void StoreSongSoloistSettings() {
    // This mirrors TakeSongSoloistSettings. When the song does not carry its own soloist, fixed
    // values are written in place of the current ones. The soloist event count is written in both
    // cases.
    if (GetSongBoolean(v7::kSoloistStored)) {
        const auto number = static_cast<uint16_t>(JVWI->xSoloistNumber);
        SetSongByte(v7::kSoloistNumberLow, static_cast<uint8_t>(number));
        SetSongByte(v7::kSoloistNumberHigh, static_cast<uint8_t>(number >> 8));
        const uint8_t* sg = SongSGBytes();
        for (int i = 0; i < 6; ++i)
            SetSongByte(kSoloistSettings[i], sg[kSoloistSettingBytes[i]]);
    } else {
        SetSongByte(v7::kSoloistNumberLow, 0);
        SetSongByte(v7::kSoloistNumberHigh, 0);
        SetSongByte(3087, 1);
        SetSongByte(3088, 0);
        SetSongByte(3089, 1);
        for (int i : {3090, 3091, 3092})
            SetSongBoolean(i, false);
    }
    SetSongLongInt(v7::kSoloistEventCount, Tr[kSoloist]->PlayEvCount);
}

// Older files kept other flags in the notation bits of their melody and
// soloist events.
void ClearOldNotationFlags() {
    // Files above version 72 are left alone. Version 72 keeps the low five bits and older files
    // keep the low four. Version 70 melody events keep only bit 1. The walk stops at the first
    // position with no slot.
    if (VersionNumber > 72)
        return;
    const uint16_t keep = VersionNumber == 72 ? 0x1F : 0x0F;
    for (uint8_t tk : {kMelody, kSoloist}) {
        TTrack& t = *Tr[tk];
        for (uint32_t pos = 0; pos < t.PlayEvCount; ++pos) {
            BigEvent* ev = t.Slot(static_cast<uint16_t>(pos));
            if (!ev)
                break;
            if (VersionNumber == 70 && tk == kMelody)
                ev->ScoreBits &= 2;
            ev->ScoreBits &= keep;
        }
    }
}

void AssignStraightStyle() {
    LinkedAssignF4StyleIsStraight();
    // Both the melody and all the RC styles are reset from the F4 test, with every RC entry set to
    // false.
    MelodyIsStraight = F4StyleIsStraight;
    NV->RCStyleIsStraight.fill(false);
}

void FlashWhatIsMissing(int ms) {
    std::string missing;
    // The check limits the text to 255 characters, and a message is flashed only when something is
    // missing.
    if (!CheckThisStyleForMissingLiveKitsOrLiveLayers(missing, 255))
        FlashMessage(missing, ms);
}

void TakeSongPatches() {
    // Without the reverb-etc preference, nothing changes, not even the synth. A part's stored
    // patch replaces its patch, with both bank bytes zeroed, only when it is non-zero and patch
    // changes are allowed. Entry 8 of the tables feeds the play-along patch and banks.
    if (!JVWI->xAllowReverbEtcSavedWithSong)
        return;
    for (uint8_t tk = 0; tk <= kLastPart; ++tk) {
        const uint8_t patch = NV->SavedSongPatch[SavedSongPatchIndexOfTrack[tk]];
        if (patch == 0 || !JVWI->OverRideSongAllowPatchChanges)
            continue;
        Tr[tk]->Patc = patch;
        Tr[tk]->Bank0 = 0;
        Tr[tk]->Bank32 = 0;
    }
    if (JVWI->OverRideSongAllowPatchChanges && JVWI->SaveLoadThruSettingsWithSongs) {
        SongPlayAlongPatchNumber = NV->SavedSongPatch[8];
        SongPlayAlongBank0Number = NewVar->SongYesBPDGHSMT_VPRCBL[8][4];
        SongPlayAlongBank32Number = NewVar->SongYesBPDGHSMT_VPRCBL[8][5];
    }
    SendPerPartSettingsToSynth();
}

void HandOverLyricDocument() {
    // The lyric text is freed after it is handed over or found empty, so each load hands over its
    // document once. When it is empty and THACtive is set, the window is not told.
    if (LyricView.empty()) {
        if (!THACtive)
            LyricWindowHasNoDocument();
    } else {
        LyricWindowLoadDocument(LyricView.data(), LyricView.size());
    }
    LyricView.clear();
    LyricView.shrink_to_fit();
}

// Posts the memo menu command only when the window's open state differs from whether the song has
// a memo, toggling it to match. Picker windows and batch loads leave it alone.
void OpenOrCloseMemoWindow() {
    if (AnyPickerWindowOpen() || LoadingLotsOfSongs || CurrentlyBuildingSongListDOC ||
        !JVWI->AutoOpenMemoWindowForSongsWithMemos) {
        return;
    }
    const bool hasMemo = !GetSongMemo().empty();
    if (hasMemo != MemoWindowIsOpen())
        PostMenuItem(kOpenMemoCommand);
}

// The LiveLayers substitute of the song's style, loaded in its place when
// the preferences allow it.
void MaybeUseLiveLayersStyleSubstitute() {
    // Nothing happens when aliases are off, when an alias is already in use, when there is no
    // substitute, or when the substitute names the style's own file. LoadStyleNoWipe keeps the
    // song's LiveLayers while the substitute loads, and the names before and after are recorded.
    if (!GetAllowSongStyleAliases() || UsingAlias)
        return;
    const std::string style = NV->gUserSTYNameBig.str();
    const std::string substitute = LiveLayersAliasName(style);
    if (substitute.empty() || StringsEqual(substitute, FileOnly(style)))
        return;
    if (!THACtive && JVWI->AllowLiveLayersStyleSubs) {
        LoadStyleNoWipe(substitute, false);
        if (StyleEngine().stylePriorToAlias)
            *StyleEngine().stylePriorToAlias = style;
        if (StyleEngine().styleAfterAlias)
            *StyleEngine().styleAfterAlias = substitute;
        UsingAlias = true;
    } else if (JVWI->ShowTipAboutAvailableStyleSubs && !LoadingLotsOfSongs) {
        FlashMessage(substitute + SR80(kSubstituteTip), 20000);
    }
}

bool AnyPerformanceAudio() {
    for (uint8_t tk = 0; tk <= kLastPart; ++tk) {
        if (gPerfTrackExists(tk))
            return true;
    }
    return false;
}

// The minor key (18..34) written with as many sharps as the key.
uint8_t MinorKeyWithSharpsOf(uint8_t key) {
    // Answers the first key number in 18..34 whose sharp count equals the given key's count. When
    // none matches, the key itself is returned.
    for (uint8_t minor = 18; minor <= 34; ++minor) {
        if (NumSharpsOfKeyNum[minor] == NumSharpsOfKeyNum[key])
            return minor;
    }
    return key;
}

// Songs the program ships carry English memos; the master memo file of the
// program language holds their translations.
void TranslateSongMemo() {
    std::string translation;
    // The trimmed memo is cut to 2000 characters before lookup. The memo is replaced only when a
    // translation is found, and that translation is cut to 2000 characters too.
    if (TranslateMasterMemo(MemoFileName(), Trim(GetSongMemo()).substr(0, kMemoMax), translation))
        SetSongMemo(translation.substr(0, kMemoMax));
}

}  // namespace

std::string MemoFileName() {
    // Boot folder, "MEMOS", the program language character and ".TXT".
    return JVWBootPathSlash() + "MEMOS" + programLanguageChar(false) + ".TXT";
}

void InitV8Structure() {
    std::memset(&NewVar->V8, 0, sizeof NewVar->V8);
}

void RestorePreviousSongSettingsIfNeeded() {
    // Undoes what the song last loaded brought with it: its own soloist settings and its melody
    // and THRU harmonies. Each flag is cleared so that the restore happens once. The main window
    // is told only when a harmony was restored, and SendMessage waits for it to handle the
    // message.
    if (ThisSongHasACustomSONGSG) {
        SongSG = DEFAULTSongSG;
        ThisSongHasACustomSONGSG = false;
    }
    bool restored = false;
    if (MelodyHarmonyLoadedWithThisSong) {
        JVWI->MelodyHarmonyNumber = MelodyHarmonyPrevious;
        RetrieveHarmony(JVWI->MelodyHarmonyNumber);
        MelodyHarmonyLoadedWithThisSong = false;
        restored = true;
    }
    if (ThruHarmonyLoadedWithThisSong) {
        JVWI->xThruHarmonyNumber = THRUHarmonyPrevious;
        RetrieveHarmony(JVWI->xThruHarmonyNumber);
        ThruHarmonyLoadedWithThisSong = false;
        restored = true;
    }
    if (restored)
        SendMessage(MainWinHandle, kHarmoniesChangedMessage, 0, 0);
}

// The previous song's own settings are restored first, before anything else is reset. The undo
// list survives only while audio files are locked. The style-side TCS hook is skipped during batch
// loads.
void MajorHookPreLoadOfSong() {
    RestorePreviousSongSettingsIfNeeded();
    BlankAllTheLyrics(nullptr, false);
    FreeMemoryOFTrack(kSoloist);
    ClearBigPianoAndGuitarNotes();
    JVWHook(39, true, 0);
    FreeMemoryOFTrack(kLyricTrack);
    if (!AudioFilesAreLocked())
        ClearUndoList();
    MajorHookPreLoadOrCreate();
    JVWHook(5, true, 0);
    LoadDefaultMix();
    if (!LoadingLotsOfSongs)
        TCS_preLoadSong();
}

// The reset shared by a load and a new song. It clears per-song track flags, lyrics, repeats,
// titles, text fields, V8 data, event tracks, recorded part lists and the style alias. It also
// stops rendering and unloads audio plugins. The tempo is captured here for GetNewSongTempo.
void MajorHookPreLoadOrCreate() {
    FixOutOfRangeToneSettings();
    ClearVideoForNewSong();
    EraseACWTempFiles();
    FreeAudioBeatMap();
    ThisFileIsLiveLayersWMALoadedWithChords = false;
    std::fill(std::begin(TGSWasLoadedForTrack), std::end(TGSWasLoadedForTrack), false);
    std::fill(std::begin(BrillexWasLoadedForTrack), std::end(BrillexWasLoadedForTrack), false);
    ResetInstrumentFileNames();
    std::fill(std::begin(TempLockTrack), std::end(TempLockTrack), false);
    EraseUnneededBeatTempoFiles();
    StopRenderThread();
    BlankSongForm();
    for (int tk = 0; tk <= kLastPart; ++tk)
        AnyLoopStringsForTrack[tk].clear();
    ClearLockedLiveKitsGenerated();
    LoadDefaultMix();
    ClearPlayLoopRunning();
    EraseUndoAudioFile();
    if (!FirstTimePaint)
        FlashMessage("", 0);
    for (TTrack* t : Tr) {
        t->trLLNumUsedToGenerateThisTrack = 0;
        t->trTrackWasGeneratedByTheSoloist = false;
    }
    std::memset(&Shared->VolBarADjust, 0, sizeof Shared->VolBarADjust);
    SavedTempoPreLoadOrCreate = SongNewTempo;
    InitACWSyncData();
    NewVar2->gLeadsheetMemo.fill(0);
    MAINWAVIsEdited = false;
    JVWI->ShowHarmonyVoiceNumber = 0;
    ZZExtensionOKForFileSave = false;
    // Only the first multi-channel guitar among melody and soloist resets the pitch bend range.
    // The 200 ms pause comes before the controllers are reset, and the break keeps this from
    // running twice.
    for (uint8_t tk : {kMelody, kSoloist}) {
        if (!IsMultiChannelGuitarTrack(tk))
            continue;
        SetPitchBendRange(2, 11, 16);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ResetControllersAndPitchBend();
        break;
    }
    if (MultiTrackAudioHandlerExists()) {
        StatusText(SR80(kUnloadingPlugins));
        ClearAudioHandlerForNewSong();
        StatusText("");
    }
    CloseKaraokeWindowFile();
    // Both range entries return to whole song for the next song.
    JVWI->SetRangePartWholeSong[0] = JVWI->SetRangePartWholeSong[1] = 1;
    Tr[9]->PrepareTrackToCompose();
    RemoveEmbellishedMelodyCopy();
    std::memset(&NewVar4->BarGM2PatchChange, 0, sizeof NewVar4->BarGM2PatchChange);
    SetSZToDefaults();
    std::memset(&Repeats, 0, sizeof Repeats);
    RepeatsHead = 0;
    LyricView.clear();
    NV->NWSongTitle.fill(0);
    for (auto* text : {&NewVar->Style1, &NewVar->Style2, &NewVar->Composer1, &NewVar->Composer2}) {
        text->fill(0);
    }
    NewVar->SongCR.fill(0);
    SourceOfPrintDialogIsAfterPrintPreview = false;
    InitACWSyncData();
    std::memset(&Shared->f5ChorusChanges, 0, sizeof Shared->f5ChorusChanges);
    InitV8Structure();
    ClearEventTracksForNewSong();
    ClearRenderInstructionsAndLockedDrumStyle();
    AlwaysShowAudioControls = false;
    ClearRecordedPartLists();
    LinkedForgetStyleAlias();
    AcwReset();
}

void MajorHookPreOpenSongOldSongNameActive() {
    // The song name still names the outgoing song here, so that song is what goes into the recent
    // files.
    xRecentFilesAdd(NewVar->gUserSongNameBig.str());
}

void MajorHookPriorToCreatingNewSong() {
    xRecentFilesAdd(NewVar->gUserSongNameBig.str());
}

// A new song has no last-save name and starts clean. Melody and soloist are set up empty. The
// tempo comes from GetNewSongTempo before the shared hook runs, and the style's defaults are
// applied after it.
void MajorHookANewFIleHasBeenCreated() {
    DeleteTemp853WavFile();
    ClearBigPianoAndGuitarNotes();
    JVWHook(39, true, 0);
    NewVar->FileNameForLastSave.clear();
    DrawWindowTitle("");
    FileIsDirty = false;
    AssignStraightStyle();
    std::string statistics;
    xQ2TSetup(kMelody, statistics, 255, MelodyIsStraight, true);
    AutomaticTickOffset();
    NewRiffFile();
    xChangeSOLTo(kMelody);
    FreeMemoryOFTrack(kSoloist);
    xForceToCorrectNumberOfChoruses();
    BlankAllTheLyrics(nullptr, false);
    JVWHook(30, true, 0);
    JVWHook(31, true, 0);
    ActBasedOnTransposeTHRUType_None_SongToFavKey_THRUToFavKey(false);
    StyleMakerKeyToC();
    JVWHook(5, true, 0);
    SongNewTempo = GetNewSongTempo();
    EngineChangeTempoTo(SongNewTempo);
    MajorHookANewFIleHasBeenCreatedOrOpened(true);
    HandleSongDefaults();
    ChangeSongEmbellishBasedOnJVWIDefaults();
    SetCustomPanningReverbToneForStyle();
    LinkedInstallStuffFromStyle();
    DrumColor();
}

void MajorHookASongFileHasBeenOpened(const std::string& fileName) {
    // Tracks 0..6 that took neither a TGS nor a Brillex file have their install names emptied; the
    // reset before the load had set them to a space.
    if (auto* names = StyleEngine().nameOfInstallTGSFileToTrack) {
        for (int tk = 0; tk <= kLastPart; ++tk) {
            if (!TGSWasLoadedForTrack[tk] && !BrillexWasLoadedForTrack[tk])
                (*names)[tk].clear();
        }
    }
    // True when the upper-cased name contains ".MG" or ".SG" and ends in 1..9 or A..O. For
    // example, "song.mgb" qualifies but "song.mgp" does not.
    const std::string upper = AsciiUpper(fileName);
    const char last = upper.empty() ? '\0' : upper.back();
    ZZExtensionOKForFileSave =
        (upper.find(".MG") != std::string::npos || upper.find(".SG") != std::string::npos) &&
        ((last >= '1' && last <= '9') || (last >= 'A' && last <= 'O'));
    NewVar->FileNameForLastSave.assign(NewVar->gUserSongNameBig.view());
    DrawWindowTitle("");
    AssignStraightStyle();
    WriteSongFileName();
    FileIsDirty = false;
    // Old flag bits are cleared before the melody setup below reads the melody and soloist events.
    ClearOldNotationFlags();
    if (ZQ)
        NewRiffFile();
    xChangeSOLTo(kMelody);
    std::string statistics;
    // The melody track is set up when it has events, otherwise the soloist track, and neither when
    // both are empty.
    if (Tr[kMelody]->PlayEvCount > 0) {
        xQ2TSetup(kMelody, statistics, 255, MelodyIsStraight, true);
    } else if (Tr[kSoloist]->PlayEvCount > 0) {
        xQ2TSetup(kSoloist, statistics, 255, MelodyIsStraight, true);
    }
    AutomaticTickOffset();
    if (ZQ) {
        std::string riff;
        const bool exists = RiffPath(fileName, riff) != 0;
        // A riff file for a style with a beat count other than 3 or 4 stops this hook after the
        // message. Every later step, including the shared hook, is then skipped.
        if (StyleBeats != 3 && StyleBeats != 4 && exists) {
            PauseMessage(SR80(kOnlyFourFourRiffs));
            return;
        }
        LoadRiffFileForSong(riff);
    }
    if (!ZQCompiling && !AllRiffsMarked())
        ChangeSongEmbellishBasedOnJVWIDefaults();
    TakeSongSoloistSettings();
    xForceToCorrectNumberOfChoruses();
    if (SongTotalChoruses == 1)
        SongTagExists = false;
    SetBarLyricLine(0, "");
    SetBarLyricLine(65, "");
    MajorHookANewFIleHasBeenCreatedOrOpened(false);
    ActBasedOnTransposeTHRUType_None_SongToFavKey_THRUToFavKey(false);
    VocalWizardTranspose();
    StyleMakerKeyToC();
    JVWHook(30, true, 0);
    JVWHook(31, true, 0);
    if (!CurrentlyBuildingSongListDOC && JVWI->DecompressMP3andWMAwithTheSameNameAsAnMGU) {
        DecompressAudioWithSongName();
    }
    // Melody, soloist and lyric events are sorted by stamp before the tempo and time signature
    // events are taken out of the melody and soloist.
    for (uint8_t tk : {kMelody, kSoloist, uint8_t(kLyricTrack)})
        SortTrack(tk);
    DeleteFETempoandTimeSigEventsFromTrack(kMelody);
    DeleteFETempoandTimeSigEventsFromTrack(kSoloist);
    FixUpLiveKitsChangeAtBar1();
    gSongFileWasLoaded = true;
    Shared->ThisIs4BarEnding = UsesFourBarEnding();
    ADjustTempoChangeTempo();
    MaybeUseLiveLayersStyleSubstitute();
    LinkedFlashMessagesForMissingCustomMIDITracks();
    // Bar 1 is always marked as starting a part.
    if (NV->BarNewPart[1] == 0)
        NV->BarNewPart[1] = 1;
    HandlePerformanceTracks();
    // AudioReverb values of 128 and above are set to 0.
    for (int tk = 0; tk <= kLastPart; ++tk) {
        if (Tr[tk]->AudioReverb >= 128)
            Tr[tk]->AudioReverb = 0;
    }
    if (ThisFileIsLiveLayersWMALoadedWithChords)
        ReadChordsOfLoadedAudio();
    if (!LoadingLotsOfSongs) {
        ImportSongVideo();
        WarnAboutAudioTrackTranposeNotZero();
    }
    ReportSongVersionToLog();
}

// The tail shared by File New and File Open. It installs patches and overrides, translates the
// memo and sets up multi-channel and guitar tracks. It opens or closes the lyrics and memo windows
// and loads reverb and tone. It reconciles the audio tempo and transpose with the song, clears the
// undo list and updates the mixer. Steps that pop up windows or messages are skipped during batch
// loads.
void MajorHookANewFIleHasBeenCreatedOrOpened(bool isCreate) {
    NotePerformanceAudio();
    ClearDrumGrooveChorusAndReverbUpdate();
    InstallSongPatchesToTracks();
    EnteringSectionTextViaSlashKey = false;
    // Only a non-zero program language with its memo file present translates the memo.
    if (ProgramLanguageNumber() != 0 && std::filesystem::exists(MemoFileName())) {
        TranslateSongMemo();
    }
    StripEndingBlanksFromSongTitle();
    // Only the first multi-channel guitar among melody and soloist whose range is positive and not
    // 2 sends that range.
    for (uint8_t tk : {kMelody, kSoloist}) {
        const int32_t range = TheCurrentPitchBendRangeOfTrack(tk);
        if (IsMultiChannelGuitarTrack(tk) && range > 0 && range != 2) {
            SetPitchBendRange(static_cast<uint8_t>(range), 11, 16);
            break;
        }
    }
    SetMenuForTrackTypes();
    GuitarTrackSetup();
    MarkAudioForDeletionIfNotSaved();
    NV->RenderWaveFileName.clear();
    NewVar->ForceAudioLeadIn = 60;
    SendMessage(MainWinHandle, kTrackTypesMessage, 0, 0);
    HandleSongOverRides();
    InstallMelodyPatches();
    TakeSongPatches();
    Shared->LoopScreenOrSection = false;
    NewLoopData();
    GetHarmonyTrackData();
    if (!StylePickerIsOpen())
        MaybeOpenLyricsWindow();
    OpenOrCloseMemoWindow();
    HandOverLyricDocument();
    if (SongAudioFileIsEmpty())
        JVWI->UseStereoForAudio = JVWI->PreferredAudioForNewFilesIsStereo;
    if (JVWI->MultiChannelTrackLoadSave)
        MultiChannelTrackLoadFromV7();
    RecomputeMultiChannelTracks();
    TranzportUpdate();
    FoldDefaults();
    DrumColor();
    // An audio master tempo of 0 is taken to mean none is stored, and the song tempo fills it in.
    if (SongAudioFileExists() && GetAudioMasterTempo(0) == 0) {
        SetAudioMasterTempo(static_cast<int16_t>(SongNewTempo));
    }
    NewVar->RestoreItStyleName.clear();
    // With this preference on, every song marks row 0 columns 0..5, both harmonies and the soloist
    // as carried by the song. RestorePreviousSongSettingsIfNeeded therefore acts before the next
    // load.
    if (JVWI->SaveAllDataWithSongs) {
        for (int c = 0; c < 6; ++c)
            NewVar->SongYesBPDGHSMT_VPRCBL[0][c] = 1;
        MelodyHarmonyLoadedWithThisSong = ThruHarmonyLoadedWithThisSong = true;
        SetSongByte(v7::kSoloistStored, 1);
    }
    if (!LoadingLotsOfSongs && SongAudioFileExists() &&
        GetAudioMasterTempo(static_cast<int16_t>(SongNewTempo)) != SongNewTempo) {
        FlashMessage(SR80(kTempoDiffers), 10000);
    }
    // A frozen song with no song audio is unfrozen when it opens.
    if (!LoadingLotsOfSongs && GetSongFrozen() && SongAudioFileIsEmpty()) {
        UnfreezeSong();
        FlashMessage(SR80(kUnfrozen), 15000);
    }
    if (!JVWI->OKToSendDrumBankChanges && !LoadingLotsOfSongs)
        LinkedSongDrumBankWarning();
    CheckAllPlayMenuItems();
    if (!FirstTimePaint)
        FlashWhatIsMissing(15000);
    StylePatchesBecomeSongPatches();
    SetMelodyAndSoloistPatches();
    // The undo list is cleared after all the steps above, so the load itself is not undone.
    ClearUndoList();
    LoadReverbSettings();
    SetAudioReverbAndToneToDefaults(false);
    // A new song always gets automatic reverb. An opened song loads its stored reverb and tone,
    // and songs from builds before kOldBuildWithoutReverb get automatic reverb after that.
    if (isCreate) {
        AutomaticReverb();
    } else {
        LoadAudioReverbAndTone();
        if (GetSongBuildNumberRetroWin() < kOldBuildWithoutReverb)
            AutomaticReverb();
    }
    // An audio transpose is dropped when there is no performance audio and no song audio for it to
    // act on.
    if (Tjvx::GetAudioTrackTransposeSemitones() != 0 && !AnyPerformanceAudio() &&
        SongAudioFileIsEmpty()) {
        Tjvx::SetAudioTrackTransposeSemitones(0, false);
    }
    ShowPossibleTempoSwapMessage();
    PostMessage(MainWinHandle, kReverbEtcMessage, 0, 0);
    LoadSongForm();
    EnsureLoopInfoFiles();
    ApplyDbBoost();
    if (!LoadingLotsOfSongs) {
        if (JVWI->ShowMessagesForAudioFileNotFound && GetSongLongInt(v7::kAudioFileSize) > 0 &&
            !SongAudioFileExists()) {
            ShowAudioFileNotFoundDialog();
        }
        TCS_postLoadSong();
        SetApplicationTitle();
    }
    FixOutOfRangeToneSettings();
    UnlockInappropriateFrozenTracks();
    FetchActiveMultipleLiveKits();
    UpdateMixer();
}

// The fileName argument is unused. The steps write into the song settings before writeFile builds
// the image: app version, volume bars, soloist, multi-channel data, audio tempo, reverb and form.
// A playing embellished melody is stopped here and embellished again by
// MajorHookASongFileHasBeenSaved.
void MajorHookPRESaveOfFile(const std::string&) {
    saveAppVersionIntoSong(false);
    LinkedAllPrepareVolBarADjust();
    MaybeTurnOnAutomaticBankSaving();
    SendMessage(MainWinHandle, kBeforeSaveMessage, 0, 0);
    gNeedToReEmbellishTheTrack = false;
    if (MelIsEmb) {
        KillEmbellishTrackNowIfPlaying();
        gNeedToReEmbellishTheTrack = true;
    }
    NukeTheEndOfPChars();
    StoreSongSoloistSettings();
    // Bar GM2 patch entries for instruments 0..7 and bars 1..255 are zeroed where
    // InternalGetbar128Patch reports 0.
    for (int instrument = 0; instrument < 8; ++instrument) {
        for (int bar = 1; bar <= 255; ++bar) {
            if (InternalGetbar128Patch(instrument, bar) == 0) {
                NewVar4->BarGM2PatchChange[instrument][bar] = 0;
            }
        }
    }
    MultiChannelTrackSaveToV7();
    const bool audio = AnyPerformanceAudio() || !SongAudioFileIsEmpty();
    if (!SongAudioFileIsEmpty() && GetAudioMasterTempo(0) == 0) {
        SetAudioMasterTempo(static_cast<int16_t>(SongNewTempo));
    }
    // With audio present, a stored audio tempo that differs from the song tempo and no tempo
    // changes, the audio tempo is kept and a message is flashed. For example, audio at 100 with
    // the song at 120 stays at 100. In every other case the audio tempo becomes the song tempo.
    if (audio && GetAudioMasterTempo(static_cast<int16_t>(SongNewTempo)) != SongNewTempo &&
        !AnyTempoChanges()) {
        FlashMessage(SR80(kKeepAudioTempo), 10000);
    } else {
        SetAudioMasterTempo(static_cast<int16_t>(SongNewTempo));
    }
    SaveAudioReverbAndTone();
    SaveReverbSettings();
    SaveSongForm();
}

void MajorHookASongFileHasBeenSaved(const std::string& fileName) {
    if (gNeedToReEmbellishTheTrack) {
        EmbellishTrackNowIfPlaying();
        gNeedToReEmbellishTheTrack = false;
    }
    NewVar->FileNameForLastSave.assign(fileName);
    DrawWindowTitle("");
    // With ZQ set, the riff file beside the song is saved when riff data exists (xZQRIffHead
    // non-zero) and removed otherwise; removal errors are ignored.
    if (ZQ) {
        std::string riff;
        RiffPath(fileName, riff);
        if (xZQRIffHead != 0) {
            SaveZQRiffFile(riff);
        } else {
            std::error_code ec;
            std::filesystem::remove(riff, ec);
        }
    }
    gThisIsSongsStyles = 0;
    xRecentFilesAdd(fileName);
    FlashWhatIsMissing(15000);
    CopyPerfFiles(SaveSongOldgUserSongNameBig);
}

// Starts each call with empty text and both flags false. LiveKits add one line. Each missing
// LiveLayers or MegaLayers part adds a line, with a header written once per kind. The last two
// characters are dropped, so a trailing "\r\n" goes but the last part line keeps its ", ". The
// result is cut to maxLength, and true means nothing is missing.
bool CheckThisStyleForMissingLiveKitsOrLiveLayers(std::string& text, int maxLength) {
    text.clear();
    gLiveKitsMissing = false;
    gLivelayersMissing = false;
    if (UsingDrumAudio() && LiveKitsStyleFolderMissing()) {
        text =
            SR80(kLiveKitsMissing) + LKSongStyle() + " [" + GetAudioDrumStyleName() + "]." + "\r\n";
        gLiveKitsMissing = true;
    }
    if (JVWI->LiveLayersEnabled) {
        bool liveHeader = false;
        bool megaHeader = false;
        for (uint8_t tk = 0; tk <= kLastPart; ++tk) {
            MissingRecordedPart part;
            if (!LiveLayersPartMissing(tk, part))
                continue;
            gLivelayersMissing = true;
            bool& header = part.isMegaLayers ? megaHeader : liveHeader;
            if (!header)
                text += SR80(part.isMegaLayers ? kMegaLayersMissing : kLiveLayersMissing);
            header = true;
            text += LLSongOrStyle(tk, part.number) + part.setName + " " +
                    std::to_string(part.number) + " " + part.folder + ", \r\n";
        }
    }
    if (text.size() >= 2)
        text.resize(text.size() - 2);
    text = text.substr(0, static_cast<size_t>(std::max(maxLength, 0)));
    return text.empty();
}

int16_t FindTempoOfStyle(const std::string& styleName, int16_t fallback) {
    int32_t index = 0;
    int32_t tempo = 0;
    // A style found in the index (0..7999) gives its listed tempo. Otherwise SV's tempo is used
    // when SV exists. A tempo outside 30..499, including 0 when neither source applies, gives the
    // fallback: 25 gives the fallback, while 120 is kept.
    if (LinkedFindIndexOfStyleName(styleName, index) && index >= 0 && index < 8000) {
        tempo = NewVar3a->StyleInfoTempo[index];
    } else if (SV) {
        tempo = SV->Tempo;
    }
    return tempo < 30 || tempo > 499 ? fallback : static_cast<int16_t>(tempo);
}

uint16_t GetNewSongTempo() {
    // With the preference off, the current tempo is kept. Otherwise the style's tempo is used,
    // falling back to the tempo saved before the load or creation.
    if (!JVWI->AutoChangeTempoOnFileNewAndStyleLoad)
        return SongNewTempo;
    return static_cast<uint16_t>(
        FindTempoOfStyle(gUserSTYName12(), static_cast<int16_t>(SavedTempoPreLoadOrCreate)));
}

std::string LLSongOrStyle(uint8_t track, int32_t part) {
    // The style text is used when the part number is the style's own LiveLayers number for the
    // track; any other number gives the song text.
    return SR80(part == StyleLiveLayersNumberOfTk(track) ? kStyleText : kSongText) + " ";
}

std::string LKSongStyle() {
    // The song text is used only when the song owns its LiveKits and names them.
    const bool own = GetSongBoolean(v7::kOwnLiveKits) && !GetSongLiveKitsName().empty();
    return SR80(own ? kSongText : kStyleText);
}

void LoadStyleNoWipe(const std::string& styleName, bool askQuestions) {
    // Song LiveLayers wiping is turned off for this load and the flag's old value put back
    // afterwards. Without the flag pointer, the style loads with no such guard.
    bool* wipe = StyleEngine().okToWipeSongLiveLayers;
    const bool kept = wipe ? *wipe : false;
    if (wipe)
        *wipe = false;
    LoadStyle(styleName, askQuestions);
    if (wipe)
        *wipe = kept;
}

void StripEndingBlanksFromSongTitle() {
    std::string title = SongTitle.str();
    while (!title.empty() && title.back() == ' ')
        title.pop_back();
    SongTitle.assign(title);
}

// Zeroes everything from the first zero byte to the end of the field; with no zero byte, the last
// byte becomes one. For size 5, "ab\0xy" becomes "ab\0\0\0" and "abcde" becomes "abcd\0".
void NukeEndOfPChar(char* text, int size) {
    if (size <= 0)
        return;
    const void* zero = std::memchr(text, 0, size_t(size));
    const int length = zero ? static_cast<int>(static_cast<const char*>(zero) - text) : size - 1;
    std::memset(text + length, 0, size_t(size - length));
}

void NukeTheEndOfPChars() {
    for (auto* text : {&NewVar->Style1, &NewVar->Style2, &NewVar->Composer1, &NewVar->Composer2}) {
        NukeEndOfPChar(text->items, text->count);
    }
    NukeEndOfPChar(NewVar->SongCR.items, NewVar->SongCR.count);
    NukeEndOfPChar(NV->NWSongTitle.items, NV->NWSongTitle.count);
}

bool TrackIsSoloistGeneratedLiveLayer(uint8_t track) {
    return RecordedPartPhraseCount(track) > 0 && Tr[track]->trTrackWasGeneratedByTheSoloist;
}

void DealWithTrackIsSoloistGeneratedLiveLayer() {
    // Called from writeFile before the save, so a soloist track generated as a LiveLayer is locked
    // first, with a message, and stays locked.
    if (TrackLocked(kSoloist) || !TrackIsSoloistGeneratedLiveLayer(kSoloist))
        return;
    SetSingleTrackLocked(kSoloist, true);
    FlashMessage(SR80(kSoloistIsLiveLayers), 20000);
}

void SaveReverbSettings() {
    // The '0' mark tells LoadReverbSettings that the 60 preset bytes after it are valid.
    SetSongByte(kReverbSettingsMark, '0');
    const std::array<uint8_t, 60> preset = CurrentReverbPresetSettings();
    for (int i = 0; i < 60; ++i)
        SetSongByte(kReverbSettings + i, preset[size_t(i)]);
}

void LoadReverbSettings() {
    // Songs without the mark get the default reverb instead of reading the bytes.
    if (GetSongByte(kReverbSettingsMark) != '0') {
        ResetSongReverbToDefaults();
        return;
    }
    std::array<uint8_t, 60> preset{};
    for (int i = 0; i < 60; ++i)
        preset[size_t(i)] = GetSongByte(kReverbSettings + i);
    SetSongReverbSettings(preset);
}

// Notation symbols are stripped unless the preference allows them. Loop override 1 forces loops
// off and 2 forces them on. The saved patches and bank columns 4 and 5 are cleared unless both
// patch changes and reverb-etc are allowed. Without reverb-etc, the function stops there and
// columns 0..3 keep their values. Otherwise each column whose override is off is zeroed in every
// row.
void HandleSongOverRides() {
    if (!JVWI->OKToLoadNotationSymbolsWithSong) {
        StripNotationSymbols(kMelody);
        StripNotationSymbols(kSoloist);
    }
    if (JVWI->OVerRideSongLoopAutoNoneAlways == 1)
        SongGenericLoopDesirable = false;
    if (JVWI->OVerRideSongLoopAutoNoneAlways == 2)
        SongGenericLoopDesirable = true;
    auto& table = NewVar->SongYesBPDGHSMT_VPRCBL;
    const auto zeroColumn = [&table](int column) {
        for (auto& row : table)
            row[column] = 0;
    };
    if (!JVWI->OverRideSongAllowPatchChanges || !JVWI->xAllowReverbEtcSavedWithSong) {
        NV->SavedSongPatch.fill(0);
        zeroColumn(4);
        zeroColumn(5);
    }
    if (!JVWI->xAllowReverbEtcSavedWithSong)
        return;
    const bool allowed[6] = {JVWI->OverRideSongAllowVolume, JVWI->OverRideSongAllowPanning,
                             JVWI->OverRideSongAllowReverb, JVWI->OverRideSongAllowChorus,
                             JVWI->OverRideSongAllowBank,   JVWI->OverRideSongAllowBank32};
    for (int column = 0; column < 6; ++column) {
        if (!allowed[column])
            zeroColumn(column);
    }
}

void HandleSongDefaults() {
    SongVaryMiddleStyle = JVWI->SongDefaultsSongVaryMiddleStyle;
    SongEmbellishOk = JVWI->SongDefaultsSongEmbellishOK;
}

void StyleMakerKeyToC() {
    // Acts only while the style window is open. It saves the loop, key, tempo and bar-1 chord for
    // restoring when the window closes, then turns the loop on and sets key 1.
    if (gStyleWindow == 0)
        return;
    StyleMakerRestoreLoopOnExit = SongGenericLoopDesirable;
    StyleMakerRestoreKeyNumOnExit = SongKeyNum;
    StyleMakerRestoreTempoOnExit = SongNewTempo;
    AssignVariablesToTChord(StyleMakerRestoreBar1Chord, 1, 1);
    SongGenericLoopDesirable = true;
    SongKeyNum = 1;
}

void ActBasedOnTransposeTHRUType_None_SongToFavKey_THRUToFavKey(bool fromDialog) {
    const uint8_t favourite = JVWI->TransposeTHRUFavoriteKey;
    switch (JVWI->TransposeTHRUType_None_SongToFavKey_THRUToFavKey) {
        // Type 1 transposes the song to the favourite key. A minor song (key above 17) goes to the
        // minor key with the favourite's sharp count, and the main window is told only when called
        // from the dialog.
        case 1: {
            uint8_t newKey = favourite;
            if (SongKeyNum > 17)
                newKey = MinorKeyWithSharpsOf(favourite);
            NewKeyNum = newKey;
            Transpose64BarsAndDisplay(1, 255);
            SongKeyNum = newKey;
            if (fromDialog) {
                PostMessage(MainWinHandle, kKeyChangedMessage, 1, 0);
                JVWHook(1, true, 0);
            }
            break;
        }
        case 2: {
            SilenceMIDI();
            // Type 2 shifts the play-along part by the smallest interval. For example, favourite 2
            // and song 9 give (2 - 9 + 24) % 12 = 5, while favourite 9 and song 2 give 7, which
            // becomes -5.
            int32_t shift = (ModNoteOfKeyNum[favourite] - ModNoteOfKeyNum[SongKeyNum] + 24) % 12;
            if (shift > 6)
                shift -= 12;
            NewVar->SongPlayAlongTranspose = static_cast<int16_t>(shift);
            SilenceMIDI();
            break;
        }
        default:
            break;
    }
}

// A locked track is unlocked when it has performance audio or loop strings, and the reverb
// display, mixer and drum colour are redrawn for each one.
void UnlockInappropriateFrozenTracks() {
    for (uint8_t tk = 0; tk <= kLastPart; ++tk) {
        if (!TrackLocked(tk))
            continue;
        if (!gPerfTrackExists(tk) && GetAnyLoopStringsForTrack(tk).empty())
            continue;
        SetSingleTrackLocked(tk, false);
        RedrawReverbDisplay();
        UpdateMixer();
        DrumColor();
        ImmediatePlayBack = false;
    }
}

void ADjustTempoChangeTempo() {
    if (AdjustAllLoadedTempoBy == 0)
        return;
    // The result is clamped: 490 + 20 gives 500, and 40 - 20 gives 30.
    SongNewTempo =
        static_cast<uint16_t>(std::clamp(SongNewTempo + AdjustAllLoadedTempoBy, 30, 500));
    EngineChangeTempoTo(SongNewTempo);
}

void WarnAboutAudioTrackTranposeNotZero() {
    const int32_t semitones = Tjvx::GetAudioTrackTransposeSemitones();
    if (semitones == 0)
        return;
    FlashMessage(SR80(kAudioTransposed) + std::to_string(semitones) + SR80(kAudioTransposedIn) +
                     NewVar->gUserSongNameBig.str(),
                 10000);
}

void MaybeOpenLyricsWindow() {
    // Opening a MIDI file, batch loads, an open picker and the preference each stop both windows
    // from opening. The lyrics window command is posted for word lyrics when the big window is not
    // shown. The lyric document command is posted when its view's visibility differs from whether
    // the song has a document.
    if (OPENMIDIFile)
        return;
    if (LoadingLotsOfSongs || CurrentlyBuildingSongListDOC ||
        !JVWI->AutoOpenLyricsWindowForSongsWithLyrics || AnyPickerWindowOpen()) {
        return;
    }
    if (AnyWordLyricsInSong(true) && !ShowBigLyricsWindow())
        PostMenuItem(kLyricsWindowCommand);
    const bool hasDocument = !LyricView.empty();
    if (hasDocument != LyricViewVisible())
        PostMenuItem(kLyricDocumentCommand);
}
