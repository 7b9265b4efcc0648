// The main window's numbered hooks (message 2066): work that other code asks
// the window to run later, in message order, on the UI thread.
#include <iterator>

#include "arrange/style_file/style_format.h"
#include "core/main_menu_items.h"
#include "core/main_window_requests.h"
#include "core/menu_commands.h"
#include "midi/patch_model.h"
#include "song/flash_message_actions.h"
#include "song/live_control_notes.h"
#include "song/pending_arrangement.h"
#include "song/pending_automation.h"
#include "song/pending_chord_sheet.h"
#include "song/pending_command_routing.h"
#include "song/pending_divareza.h"
#include "song/pending_melody_tools.h"
#include "song/pending_midi_playback.h"
#include "song/pending_mixer_windows.h"
#include "song/pending_notation_editing.h"
#include "song/pending_shell.h"
#include "song/pending_soloist.h"
#include "song/pending_song_editing.h"
#include "song/pending_strips_menus.h"
#include "song/pending_style_maker.h"
#include "song/pending_style_picker.h"
#include "song/playback_display.h"
#include "song/song_commands.h"
#include "song/song_helpers.h"
#include "song/song_shared_operations.h"
#include "song/style/song_style.h"
#include "ui/pending_shell.h"
#include "ui/shell/band_window.h"
#include "ui/shell/factory_settings.h"
#include "ui/shell/feature_browser_dialog.h"
#include "ui/shell/partial_midi_file.h"

#include "core/globals_gen.h"

namespace {

using HookWork = void (*)(TBandWindow&, LPARAM);

// Pairs a hook number, matched against the message's wParam, with the function that does its work.
struct HookRow {
    int hook;
    HookWork run;
};

// Keeps bits 0 to 7, e.g. 0x1234 gives 0x34.
uint8_t LowByte(int32_t v) {
    return static_cast<uint8_t>(v & 0xFF);
}

// Keeps bits 0 to 15, e.g. 0x12345 gives 0x2345.
uint16_t Low16(int32_t v) {
    return static_cast<uint16_t>(v & 0xFFFF);
}

void FocusHookWindow(TBandWindow&, LPARAM) {
    // JVWHookData1 carries a window handle here, narrowed to 32 bits before the cast; hooks 42 and
    // 55 both use this.
    VTSetFocus(static_cast<HWND>(static_cast<uint32_t>(JVWHookData1)));
}

// Hooks 46, 59, 61, 62: a child window has closed.
void NotationClosed(TBandWindow&, LPARAM) {
    StaffWindowHandle = 0;
}

// Hooks take their inputs from JVWHookData1 and JVWHookData3, and only hook 74 reads lParam;
// results go back in JVWHOOKResult for hooks 10 and 11, or in JVWHookData1 for 27 and 28. Numbers
// missing from the table, such as 5 or 8, do nothing and return 0.
const HookRow kHooks[] = {
    {1, [](TBandWindow&, LPARAM) { NewFileRedraw(); }},
    {2, [](TBandWindow&, LPARAM) { TitleWindowWriteTempo(); }},
    {3, [](TBandWindow&, LPARAM) { HandleBN7Msg(); }},
    {4, [](TBandWindow&, LPARAM) { TitleWindowWriteTitle(); }},
    {6, [](TBandWindow&, LPARAM) { ToggleNotationChildWindow(true); }},
    {7, [](TBandWindow&, LPARAM) { StyleMakerStyleAction(29); }},
    {9, [](TBandWindow&, LPARAM) { ChooseAUserSTYStyleBIG(GWindow); }},
    {10, [](TBandWindow&, LPARAM) { JVWHOOKResult = RiffSettingsDialog(); }},
    {11, [](TBandWindow&, LPARAM) { JVWHOOKResult = JVW2OKToProceedWithNewFile() ? 1 : 0; }},
    {14, [](TBandWindow&, LPARAM) { WriteInfoForEachBeat(0); }},
    {15, [](TBandWindow&, LPARAM) { MoveNotationAndCellToNOW(); }},
    {16, [](TBandWindow&, LPARAM) { NotationRiffMarkButton(LowByte(JVWHookData1)); }},
    {17, [](TBandWindow& w, LPARAM) { w.NewTempo(Low16(JVWHookData1)); }},
    {18, [](TBandWindow&, LPARAM) { DisplayNoCanDoMessageForSolo(); }},
    {19, [](TBandWindow&, LPARAM) { LoadTemporaryStyle(); }},
    {20, [](TBandWindow&, LPARAM) { JVWCompileSong(LowByte(JVWHookData1) != 0); }},
    {21, [](TBandWindow&, LPARAM) { RestoreStyle(); }},
    {22, [](TBandWindow&, LPARAM) { BarStyleChangeDlgUpdate(JVWHookData1); }},
    {23, [](TBandWindow&, LPARAM) { LoadEmbeddedStyle(true, LowByte(JVWHookData1)); }},
    {24,
     [](TBandWindow&, LPARAM) {
         // Hook 24 opens the notation window first if none is open, then runs the menu command
         // held in the low 16 bits.
         if (StaffWindowHandle == 0)
             ToggleNotationChildWindow(true);
         WMCommandFromMenuItem(Low16(JVWHookData1));
     }},
    {25,
     [](TBandWindow&, LPARAM) {
         const std::string chord = NewVar->ChosenChordString.str();
         // The text NIL means no chord was chosen, and the hook does nothing.
         if (chord == "NIL")
             return;
         TCS_enterChord(chord);
         MoveRequest(CurrentCell, CurrentCell, 0);
     }},
    {27, [](TBandWindow&, LPARAM) { JVWHookData1 = HandleImportMIDIFileForDrumNotes(); }},
    {28, [](TBandWindow&, LPARAM) { JVWHookData1 = HandleImportMIDIFileForDrumGRID(); }},
    {29, [](TBandWindow&, LPARAM) { JVW2ReduceOrExpandIfNeeded(); }},
    {31,
     [](TBandWindow&, LPARAM) {
         if (Shared->IntroWindow != 0)
             IntroDlgRefresh();
     }},
    {32, [](TBandWindow&, LPARAM) { WelcomeToJamvera(); }},
    {33,
     [](TBandWindow&, LPARAM) {
         // JVWHookData3 indexes FunctionOfTrack; an index outside the array is ignored.
         if (JVWHookData3 >= 0 && JVWHookData3 < int32_t(std::size(FunctionOfTrack)))
             ChangeToThisFunctionKey(FunctionOfTrack[JVWHookData3]);
     }},
    {34, [](TBandWindow&, LPARAM) { IntroDlgPressRemove(); }},
    {35, [](TBandWindow& w, LPARAM) { w.LoadAndPlayCurrentJukeSong(); }},
    {36, [](TBandWindow&, LPARAM) { SilentGenerateSolo(); }},
    {37,
     [](TBandWindow&, LPARAM) {
         SendMessage(GWindow, kNotationTrackMessage, static_cast<WPARAM>(JVWHookData1), 0);
     }},
    {38, [](TBandWindow&, LPARAM) { SendMessage(GWindow, kScrollNotationToRowMessage, 0, 0); }},
    {39, [](TBandWindow&, LPARAM) { ClearShownAndSoundingNotes(); }},
    {40, [](TBandWindow&, LPARAM) { VTSetFocus(GWindow); }},
    {41, [](TBandWindow&, LPARAM) { JVWRecordFromStartOrAnywhere(true, false, true, false); }},
    {42, FocusHookWindow},
    {43, [](TBandWindow&, LPARAM) { DecreaseOtherVolumesBy(JVWHookData1); }},
    {44, [](TBandWindow& w, LPARAM) { w.ModalMessage(NV2->ShowModalString.str()); }},
    {45, [](TBandWindow&, LPARAM) { xNeed(); }},
    {46, NotationClosed},
    {47, [](TBandWindow&, LPARAM) { TitleWindowWriteKey(); }},
    {48, [](TBandWindow&, LPARAM) { KillNotationHighliting(true); }},
    {50, [](TBandWindow&, LPARAM) { PlayAudioRegion(); }},
    {51, [](TBandWindow&, LPARAM) { ReadInputTXTFileForCommands(); }},
    {52, [](TBandWindow&, LPARAM) { EmbellisherRefreshStats(); }},
    {54, [](TBandWindow&, LPARAM) { HandlePrefsDialogTabs(JVWHookData1); }},
    {55, FocusHookWindow},
    {56, [](TBandWindow&, LPARAM) { LoadStyle("VURIDE.STY", false); }},
    {57, [](TBandWindow&, LPARAM) { ChordBuilderRefresh(); }},
    {58, [](TBandWindow&, LPARAM) { CloseGuitarWindow(); }},
    {59, [](TBandWindow&, LPARAM) { BigLyricsWindowHandle = 0; }},
    {61, [](TBandWindow&, LPARAM) { BigPianoWinHandle = 0; }},
    {62, [](TBandWindow&, LPARAM) { LeadSheetWindowHandle = 0; }},
    {63,
     [](TBandWindow&, LPARAM) {
         // The flag is set only while command 535 runs and is lowered right after.
         SourceIsTransposeSongCertainNumberOfSemiTones = true;
         MenuItem(535);
         SourceIsTransposeSongCertainNumberOfSemiTones = false;
     }},
    {64, [](TBandWindow&, LPARAM) { TCSPrefs_RunDialog(); }},
    {65, [](TBandWindow& w, LPARAM) { w.CustomizeToolbar(); }},
    {67, [](TBandWindow&, LPARAM) { GoRunPatchListConverter(); }},
    {68, [](TBandWindow&, LPARAM) { MakePartialMIDIFile(); }},
    {69, [](TBandWindow&, LPARAM) { HandleControlNote(JVWHookData1); }},
    {70, [](TBandWindow&, LPARAM) { ProcessTranzportMIDIMesage(JVWHookData1); }},
    {71, [](TBandWindow&, LPARAM) { Process_TH_Input(); }},
    {72,
     [](TBandWindow&, LPARAM) { ProcessDrag(SSDraggedBarNum, SSDroppedBarNum, DraggedIsControl); }},
    {73, [](TBandWindow&, LPARAM) { DrumColor(); }},
    {74, [](TBandWindow&,
            LPARAM lParam) { FlashMessageActionMouseDown(static_cast<int32_t>(lParam)); }},
    {75,
     [](TBandWindow& w, LPARAM) {
         const int32_t feature = RunFBrowserDialog(&w);
         // A negative result runs no feature.
         if (feature >= 0)
             FBrowserDoIt(feature);
     }},
    {76,
     [](TBandWindow&, LPARAM) {
         // As in hook 63, the flag is set only for the duration of the call.
         ForceRebuildDuvirOzezavTxt_Active = true;
         RunOpenStyleMulti(8);
         ForceRebuildDuvirOzezavTxt_Active = false;
     }},
    {77, [](TBandWindow&, LPARAM) { TStylzDialog_Button4Click(); }},
};

}  // namespace

LRESULT TBandWindow::JVWHookRoutine(WPARAM wParam, LPARAM lParam) {
    // Reset first so an unknown hook, or one that sets no result, returns 0.
    JVWHOOKResult = 0;
    for (const HookRow& row : kHooks) {
        // A linear scan: the first row with a matching number runs and the scan stops.
        if (WPARAM(row.hook) == wParam) {
            row.run(*this, lParam);
            break;
        }
    }
    // The result also stays in JVWHOOKResult for code that reads the global.
    return JVWHOOKResult;
}
