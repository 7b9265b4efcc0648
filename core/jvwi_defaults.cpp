/*
 * Resets the preferences record JVWI to factory values. JVWIInit applies the generated table
 * first, then runs steps that depend on the machine, the language, installed fonts and other
 * records; the group setters here are the same ones the dialogs call. DealWithChordFontOne reads
 * the flags VeryEarlyInit sets, so VeryEarlyInit must run first for those flags to reflect the
 * installed fonts. SaferModeDefaults runs after the driver steps so that its values replace
 * theirs.
 */
#include "core/jvwi_defaults.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/globals_gen.h"
#include "core/machine_state.h"
#include "core/media_frame_volume.h"
#include "core/pending_audio_editor.h"
#include "core/pending_audio_engine.h"
#include "core/pending_audio_export.h"
#include "core/pending_chord_sheet.h"
#include "core/pending_harmonies_guitar.h"
#include "core/pending_melody_tools.h"
#include "core/pending_mixer_windows.h"
#include "core/pending_recorded_drums.h"
#include "core/pending_soloist.h"
#include "core/pending_song_browser.h"
#include "core/pending_strips_menus.h"
#include "core/pending_style_picker.h"
#include "core/program_language.h"
#include "core/sound_tools.h"
#include "core/stretch_quality.h"

namespace {

constexpr int kSentinel = 231;

void SetStaffFonts(uint8_t chord, uint8_t title, uint8_t lyric, uint8_t text, uint8_t slash,
                   bool jazz) {
    TJVWI& r = *JVWI;
    r.ChordFontIndex = chord;
    r.TitleFontIndex = title;
    r.StaffLyricFontIndex = lyric;
    r.StaffTextFontIndex = text;
    r.StaffSlashFontIndex = slash;
    r.UsingJazzMusicFont = jazz;
    r.ChordSymbolFontEnabled = jazz;
    // Runs after the indexes are set, so a chord font index of 3 or 5 falls back to 1 when its
    // font is missing.
    DealWithChordFontOne();
}

bool AsianInterface() {
    return Japanese() || Chinese();
}

void SetSentinels(TJVWI& r) {
    r.MustEqual231 = kSentinel;
    r.xMustEqual231A = kSentinel;
    r.MustEqual231b = kSentinel;
    r.MustEqual231c = kSentinel;
    r.MustEqual231d = kSentinel;
}

// The steps whose value depends on the machine, the language or another
// record; every plain value comes from the table.
void MachineDependentDefaults(TJVWI& r) {
    // Colours: stock scheme 0 becomes the current one.
    std::memcpy(&Col->JVColors, &Col->OtherJVColors[0], sizeof Col->JVColors);
    std::memcpy(&r.JVWISavedSongSG, &DEFAULTSongSG, sizeof r.JVWISavedSongSG);
    SetCAMToDefaults();
    r.OtherApplet = GetAWEControlName(0);
    SetBigPianoXYPixelsToDefaults();
    TGuitarWin_XYPixelsToDefaults();
    SetRangeBarToDefaults(0);
    SetRangeBarToDefaults(1);
    r.BESTGuitarChordMelodyPos = static_cast<int16_t>(BestGPos());
    r.CustomChordSheetLF = {};
    r.CustomChordSheetLF.lfFaceName.setText("Times New Roman");
    SetStaffFontsToNormal();
    FindChordSheetTitleFontName();
    r.AutoAdjustChordSheetMIN = 10;
    // Screens taller than 600 pixels get a maximum of 17; a height of exactly 600 gets 12.
    r.AutoAdjustChordSheetMAX = Machine().screenHeight > 600 ? 17 : 12;
    SoundTrackDefaults();
    r.ElastiqueQuality = elastiqueQualityMedium();
    // Not set while running as the hidden helper; SaferModeDefaults can still clear it afterwards.
    r.UsingDXi = !THACtive;
    NewVar->TempoDivisor = 1.0;
}

void OtherModulesDefaults() {
    SetLoosenToDefaults();
    MISoloistSetPresets();
    SetVocalWizardToDefaults();
    SetMIDIGuitarSettingsToDefault();
    PlusMinusDefaults();
    DefaultjvwiVocalSynthSettings();
    TCSPrefs_loadDefaultSettings(false);
    SetTitlzToDefaults();
    StylzU_SetStylzToDefaults();
    SetSongzToDefaults();
    TAudioEdit_loadDefaultSettings();
    TJVToolPanel_setDefaultCustomButtonOrder();
    wasapi_setDefaultSettings();
    TJVToolPanel_loadDefaultSettings();
    FirstTimeInitChordsMelodyMatch();
    TLKPicker_loadDefaultSettings();
    TPianoRollWindow_initSettings();
}

// The chord-sheet scheme's own values that the preferences keep.
void ChordSheetSchemeDefaults(TJVWI& r) {
    r.UseChordSheetFakeSheet = true;
    r.MainScreenFontIndex = 4;
    r.cs_EnterKeyAdvances = true;
    r.cs_importLineBasedLyrics = 1;
    r.cs_barLyricsPercentForLS = 100;
    r.cs_chdispConcertKey = false;
}

void DriverDefaults(TJVWI& r) {
    // Major version 5 gives "JVDownloads/5/".
    const std::string folder = "JVDownloads/" + std::to_string(JamveraVersion().major) + "/";
    r.DownloadManagerInstallFolder = folder;
    r.private_AudioDriverType_2017 = 0;
    // The Windows version test always chose the modern driver; ours is always modern.
    r.private_AudioDriverType = 2;
    r.wasapiResampleQualityI = 2;
    r.wasapiResampleQualityO = 1;
    r.wasapiAlwaysOn = true;
    r.AlwaysOnASIO = true;
}

void SaferModeDefaults(TJVWI& r) {
    // Acts only in safer mode; it runs after DriverDefaults in JVWIInit, so these values replace
    // the driver choices made there.
    if (!JVSAFERMODE)
        return;
    r.UsingDXi = false;
    r.private_AudioDriverType = 0;
    r.AlwaysOnMME = false;
    r.AlwaysOnASIO = false;
    r.wasapiAlwaysOn = false;
    r.wasapiExclusiveMode = false;
    r.wasapiResampleQualityI = 0;
    r.wasapiResampleQualityO = 0;
    r.GuitarWindowNeedsToBeOpenedAtBootup = false;
    r.BigPianoWindowNeedsToBeOpenedAtBootup = false;
    r.BigLyricWindowNeedsToBeOpenedAtBootup = false;
}

}  // namespace

void VeryEarlyInit() {
    gChordFontOneFound = FontInstalledAboveFirst(kChordSymbolFontOne);
    gChordFontTwoFound = FontInstalledAboveFirst(kChordSymbolFontTwo);
    gBSChordSymbols = FontInstalledAboveFirst("CadenzoXZ");
}

void JVWIInit() {
    TJVWI& r = *JVWI;
    // The table comes first, so the steps below override its values wherever they touch the same
    // fields.
    JVWIApplyTableDefaults(r);
    SetSentinels(r);
    OtherModulesDefaults();
    // Reads the current screen size, language, song range and tempo, so calling JVWIInit again
    // later can give different values.
    MachineDependentDefaults(r);
    DealWithChordFontOne();
    ChordSheetSchemeDefaults(r);
    DriverDefaults(r);
    // memset fills bytes, so an element of the filter becomes 1 only where it is one byte wide.
    std::memset(&r.EventListFilter, 1, sizeof r.EventListFilter);
    r.ChooseRandomVariationsFromAVANTORELDS = true;
    r.xForceBarsPerScreen = gStyleWindow != 0 ? 2 : 4;
    r.JVWISizeReportedByEXE = static_cast<int32_t>(sizeof(TJVWI));
    SaferModeDefaults(r);
    TQTMediaFrame_globalVolumeIntPtr(&r.MediaFrameVolume, 100);
}

void SetCAMToDefaults() {
    TJVWI& r = *JVWI;
    const std::string name = r.CAM.CAMMIDIFileName.str();
    // The file name is saved before the record is zeroed and then written back; a blank name
    // becomes eleven dashes.
    std::memset(&r.CAM, 0, sizeof r.CAM);
    r.CAM.CAMMIDIFileName = name.empty() ? std::string(11, '-') : name;
    JVWIApplyTableDefaults_CAM(r);
    // Set after the table, so 15 replaces any value the table gives it.
    r.xImportEarlyNotes = 15;
}

void SetRangeBarToDefaults(int i) {
    TJVWI& r = *JVWI;
    r.SetRangePartWholeSong[i] = 1;
    r.SetRangeBar[i] = SongChorusBegin;
    r.SetRangeChorus[i] = 1;
    // Chorus bars 5..36 give 32 bars.
    r.SetRangeNumBars[i] = static_cast<int16_t>(SongChorusEnd - SongChorusBegin + 1);
    r.SetRangeTicksEarly[i] = 50;
    r.SetRangeTicksEarlyAtEnd[i] = 50;
}

void SetBigPianoXYPixelsToDefaults() {
    const int width = Machine().screenWidth - 5;
    JVWI->BigPianoXPixels = static_cast<int16_t>(width);
    // The height is a fifth of the width: a 1366-pixel screen gives 1361 by 272 (1361 / 5 = 272.2,
    // rounded).
    JVWI->BigPianoYPixels = static_cast<int16_t>(std::lround(width / 5.0));
}

void SetStaffFontsToNormal() {
    // Asian interfaces use font 0 for titles, lyrics and text, others use 1; chord font 3 may then
    // drop to 1 in DealWithChordFontOne.
    const uint8_t text = AsianInterface() ? 0 : 1;
    SetStaffFonts(3, text, text, text, 0, false);
}

void SetStaffFontsToArial() {
    SetStaffFonts(0, 0, 0, 0, 0, false);
}

void SetStaffFontsToJazz() {
    const bool asian = AsianInterface();
    // Asian interfaces keep font 0 for title, lyric and text; the chord and slash fonts are 2
    // either way.
    SetStaffFonts(2, asian ? 0 : 2, asian ? 0 : 1, asian ? 0 : 2, 2, true);
}

void FindChordSheetTitleFontName() {
    std::string_view name = "Arial";
    // The first face that FontInstalledAboveFirst accepts, in this order, wins; with none of them,
    // Arial stays.
    for (std::string_view face :
         {kChordSymbolFontOne, kChordSymbolFontTwo, std::string_view("Times New Roman")}) {
        if (FontInstalledAboveFirst(face)) {
            name = face;
            break;
        }
    }
    JVWI->ChordSheetTitleFontName = name;
}

void DefaultDragWindowSize() {
    TJVWI& r = *JVWI;
    r.DragDrop_BandWindowXPosition = 100;
    r.DragDrop_BandWindowYPosition = 100;
    r.DragDrop_SavedWindowWidth = 750;
    r.DragDrop_SavedWindowHeight = 675;
}

void SetStyleNotFoundDefaults() {
    TJVWI& r = *JVWI;
    r.StyleNotFoundSubstitute = true;
    r.StyleNotFoundNOTHINGFoundUseDefault = true;
    r.StyleNotFoundDisplayAMessageNoneTimedModal = 2;
    r.StyleNotFoundSubFoundDisplayAMessageNoneTimedModal = 1;
    r.StyleNotFoundNOTHINGFoundUseDefaultNAME = "VURIDE.STY";
}

void DragDropDefaults() {
    TJVWI& r = *JVWI;
    r.DragDrop_Allow = true;
    r.DragDrop_DragMIDITracksAsAudio = false;
    r.DragDrop_DragComboAsSeparateTracks = false;
    r.DragDrop_DropComboTrackAsAudio = true;
    r.DragDrop_DragAudioAsWAVWMA = 0;
    r.DragDrop_AlwaysOnTop = true;
    r.DragDrop_RecycleFilesInDragDrop = false;
    DefaultDragWindowSize();
    r.DragDrop_WasMaxmized = false;
    r.CustomDragDropSlash = false;
    r.DragDrop_PreferredDropFilesFolder = std::string();
    r.DragDrop_PreferredDropBOXFilesFolder = std::string();
}

void DealWithChordFontOne() {
    TJVWI& r = *JVWI;
    // Font one backs main-screen index 4 and chord index 3, font two backs 8 and 5; a missing font
    // sends the main screen to 2 and the chord font to 1.
    if (!gChordFontOneFound) {
        if (r.MainScreenFontIndex == 4)
            r.MainScreenFontIndex = 2;
        if (r.ChordFontIndex == 3)
            r.ChordFontIndex = 1;
    }
    if (!gChordFontTwoFound) {
        if (r.MainScreenFontIndex == 8)
            r.MainScreenFontIndex = 2;
        if (r.ChordFontIndex == 5)
            r.ChordFontIndex = 1;
    }
}

void SoundTrackDefaults() {
    TJVWI& r = *JVWI;
    r.SoundTrackTempoReal = SongNewTempo;
    // Bars 1 to 4 of the song's meter at its tempo; the song's own bar map
    // refines this once a song is loaded.
    const int beats = 4 * (Shared->OverallTimeSigNumerator ? Shared->OverallTimeSigNumerator : 4);
    // A tempo of 0 gives 0 seconds instead of a division by zero.
    r.SoundtrackSecondsReal = SongNewTempo ? beats * 60.0 / SongNewTempo : 0.0;
}

void SetSZToDefaults() {
    TSZ& sz = NewVar4->SZ;
    // Zeroed first, so every SZ field not named here is 0; only the playback channel filter is
    // then set to all true.
    std::memset(&sz, 0, sizeof sz);
    sz.PlayBackChannelFilter.fill(true);
}

void SetLoopSettingsToDefaults() {
    TShared& s = *Shared;
    s.LoopSettingsAnyRange = true;
    s.LoopSettingsBarFrom = SongChorusBegin;
    s.LoopSettingsChorusFrom = 1;
    // Same bar-count rule as SetRangeBarToDefaults: the last chorus bar minus the first, plus one.
    s.LoopSettingsNumberOfBars = static_cast<int16_t>(SongChorusEnd - SongChorusBegin + 1);
    // The preferences' own loop group takes its table defaults with the rest
    // of the record.
}
