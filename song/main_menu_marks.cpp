/*
 * Sets the main menu's check marks, enables and value captions from the current program state in
 * one pass, and closes a connected outside program on request. CheckAllPlayMenuItems first does
 * the freeze checks, then a table of item and state pairs, then the captions that show values, the
 * lock items and the tool panel views. It returns at once while JVWI or NewVar is null.
 */
#include "song/main_menu_marks.h"

#include <utility>

#include "core/globals_gen.h"
#include "core/main_menu_items.h"
#include "core/main_window_requests.h"
#include "core/string_lookup.h"
#include "song/files/song_info.h"
#include "song/pending_application_core.h"
#include "song/pending_lead_sheet_lyrics.h"
#include "song/pending_strips_menus.h"
#include "song/settings/song_settings.h"
#include "song/settings/style_switch.h"
#include "song/timeline/lead_sheet_rows.h"
#include "song/tracks/track_locks.h"

// Only refreshes the tool panel's track labels.
void RadioFreezes() {
    ToolPanelUpdateTrackLabels();
}

void SingleFreezeChecksOnMainMenu() {
    RadioFreezes();
    // Menu order differs from track order: piano before drums.
    static constexpr std::pair<uint16_t, uint8_t> kFreezeItems[] = {
        {588, 0}, {589, 2}, {590, 1}, {591, 3}, {592, 4}, {593, 5}, {594, 6}};
    // Items 589 and 590 are paired with tracks 2 and 1; the others follow track order.
    for (const auto& [item, track] : kFreezeItems) {
        MainMenuCheck(item, TrackLocked(track));
    }
}

void HandleLockedMainMenu() {
    // 584 is checked when every track is locked, 585 when none is; both captions append the
    // locked-tracks text.
    MainMenuCheck(584, GetSongLocked_AllTracks());
    MainMenuCheck(585, !GetSongLocked_AnyTracks());
    MainMenuCaption(584, EnglishSR(31366) + GetLockedString());
    MainMenuCaption(585, EnglishSR(31367) + GetLockedString());
}

void CheckAllPlayMenuItems() {
    // Both are read below, so nothing is marked until they exist.
    if (!JVWI || !NewVar) {
        return;
    }
    const TJVWI& p = *JVWI;
    SingleFreezeChecksOnMainMenu();
    const bool frozen = GetSongFrozen();
    // Three items make one choice: 825 for no hints, 826 for hints only, 827 for hints with
    // dialogs. Any other pair of values checks none of them.
    const uint8_t hints = p.JVWIShowHints.raw;
    const uint8_t hintDialogs = p.ShowHintDialogs.raw;
    const std::pair<uint16_t, bool> before[] = {
        {2696, p.DragDrop_PlugInModeIsActive},
        {501, PlayBackHappening},
        {503, UserPausing},
        {506, DoingJukeBoxPlay},
        {509, p.KeyBoardWizard},
        {511, p.WizardUsesSmartNotes},
        {208, LyricWindowDisplayed},
        {710, p.RolandMasterVolumeMessage.raw == 1},
        {711, p.RolandMasterVolumeMessage.raw == 0},
        {712, p.SendGMModeOnAtBootup},
        {713, p.SendXGModeOnAtBootup},
        {719, p.SendGSModeOnAtBootup},
        {714, p.UseMIDIInsteadOfGS},
        {1213, DisplayIntegrityOfST2},
        {518, NewVar->xQPPumpingEnableNotes},
        {1025, p.UsePassingHarmoniesForTHRU},
        {1023, p.THRUHarmonizeOnlyIfNoteHeldDown},
        {620, p.Emb_AutoEmbellishDuringPlayback},
        {468, p.TurnLocalOnAtEndOfSession},
        {466, !p.SongTurnLocalOn},
        {467, p.SongTurnLocalOn},
        {915, StyleEnabled()},
        {825, hints == 0 && hintDialogs == 0},
        {826, hints == 1 && hintDialogs == 0},
        {827, hints == 1 && hintDialogs == 1},
        {829, p.ShowComprehensiveHints},
        {178, p.PanicAlsoResetsDXi},
        {582, frozen},
        {583, !frozen},
    };
    for (const auto& [item, on] : before) {
        MainMenuCheck(item, on);
    }
    // The link is optional and is called only when one is installed.
    if (const auto& link = InstalledMainMenuLink(); link.checkShowHelpHints) {
        link.checkShowHelpHints(hints != 0);
    }
    const uint8_t note = p.THRUHarmonizeOnlyIfNoteHeldDownNoteNum;
    // The caption shows the note number followed by its name, for example "60 (" plus the name of
    // note 60 plus ")".
    MainMenuCaption(1023,
                    EnglishSR(8060) + std::to_string(note) + " (" + ByteToMIDINoteName(note) + ")");
    HandleLockedMainMenu();
    MainMenuCheck(2702, p.AllowLiveLayersStyleSubs);
    MainMenuCheck(2709, p.ShowTipAboutAvailableStyleSubs);
    // 2709 can be changed only while style substitutions are not allowed.
    MainMenuEnable(2709, !p.AllowLiveLayersStyleSubs);
    TJVToolPanel_displayFakeSheet();
    TJVToolPanel_displayLoop();
}

bool ShutdownThisApplication(HWND, const std::string& appName, bool doItNow) {
    // An empty name counts as success, without looking for a window.
    if (appName.empty()) {
        return true;
    }
    return ShutDownAppWithWindow(FindExeWindow(appName, true), doItNow);
}

bool ShutDownConnectedPlugIns(bool doItNow, bool forSure) {
    // Succeeds without trying when NewVar is null, or when no program is active and forSure is not
    // set.
    if (!NewVar || !(NewVar->ExeActive || forSure)) {
        return true;
    }
    return ShutdownThisApplication(GWindow, NewVar->RunningDLLName.str(), doItNow);
}
