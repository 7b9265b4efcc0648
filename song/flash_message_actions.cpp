/*
 * Carries out a click on a flash message by its action number: a menu command, a change to the
 * melody tracks, a setting, a dialog or a web page. The action's one parameter comes from
 * FlashMessageData or FlashMessageString. ForEachMelodyTrack sets the shared MELX to each melody
 * track in turn before calling its treatment, so the transform and the quantize act on whichever
 * track MELX names. Every action other than 0, known or not, ends by resetting both parameters, so
 * a later message cannot reuse them.
 */
#include "song/flash_message_actions.h"

#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/menu_commands.h"
#include "core/message_boxes.h"
#include "core/program_launch.h"
#include "core/string_lookup.h"
#include "song/files/song_lifecycle.h"
#include "song/media_audition.h"
#include "song/pending_application_core.h"
#include "song/pending_audio_editor.h"
#include "song/pending_audio_engine.h"
#include "song/pending_media.h"
#include "song/pending_melody_tools.h"
#include "song/pending_midi_playback.h"
#include "song/pending_recorded_drums.h"
#include "song/pending_recorded_part_choosers.h"
#include "song/pending_soloist.h"
#include "song/pending_strips_menus.h"
#include "song/pending_updates.h"
#include "song/song_helpers.h"
#include "song/song_shared_operations.h"
#include "song/timeline/playback_state.h"

// Null until filled; action 21 then does nothing.
void (*GlobalSongDialogHook)() = nullptr;
int32_t FlashMessageData = 0;
std::string FlashMessageString;
std::string PlugInBridgeWebPage = "https://jamvera.example/help/plug-in-bridge";
std::string MediaPlayerWebPage = "https://jamvera.example/help/media-player";

namespace {

// Hook number under which PostFlashMessageActionMouseDown passes the click to JVWHook.
constexpr uint16_t kFlashActionHook = 74;
constexpr int32_t kReduceCommand = 204;
constexpr int32_t kExpandCommand = 205;
constexpr int32_t kKeyFromChords = 7500;
constexpr int32_t kLiveLayersStyles = 8;
// Display time of the confirmation flashes of actions 6 and 11.
constexpr int kTenSeconds = 10000;

// Melody, soloist, and the melody's embellished copy first when there is one.
template <typename Treat>
void ForEachMelodyTrack(Treat treat) {
    // With an embellished copy, track 18 is treated first, then tracks 5 and 6, so MELX is left at
    // 6 in either case.
    if (MelIsEmb) {
        MELX = 18;
        treat(MELX);
    }
    for (uint8_t track : {uint8_t{5}, uint8_t{6}}) {
        MELX = track;
        treat(track);
    }
}

void ClearFlashWindow() {
    FlashMessage("", 0);
}

}  // namespace

int64_t PostFlashMessageActionMouseDown(int32_t action) {
    return JVWHook(kFlashActionHook, false, action);
}

void TransformWaltzTo44() {
    // Each track gets the style's beat count as its time signature; the notation is redrawn once,
    // after all of them.
    ForEachMelodyTrack([](uint8_t track) { TransformToTimeSig(track, StyleBeats); });
    RedrawTheNotationWindow();
}

void GoQuantizeTheMelody(uint8_t quantNum) {
    // The lambda ignores its track; between the calls only MELX differs, which ForEachMelodyTrack
    // sets before each one.
    ForEachMelodyTrack([quantNum](uint8_t) { QuantizeTheMelody(quantNum); });
}

void FlashMessageActionMouseDown(int32_t action) {
    if (action == 0)
        return;
    switch (action) {
        case 1:
            MenuItem(kReduceCommand);
            break;
        case 2:
            MenuItem(kExpandCommand);
            break;
        case 3:
        case 4:
            TransformWaltzTo44();
            break;
        case 5:
            // Only the low byte of the parameter is the quantize value; for example, 0x0104 gives
            // 4.
            GoQuantizeTheMelody(static_cast<uint8_t>(FlashMessageData & 0xFF));
            break;
        case 6:
            JVWI->AllowTempoSwapLiveLayers = true;
            FlashMessage(SR(32835, 255), kTenSeconds);
            break;
        case 7:
            // Playback is stopped first only while the song plays; the woodshed tempo is cleared
            // either way.
            if (VTSongPlaying())
                StopPressedWoodShedTempo();
            JVWI->WoodShedTempo = 0;
            break;
        case 8:
        // Actions 8 and 22 open the same dialog.
        case 22:
            RunAudioSettingsDialog();
            break;
        case 9:
            // The pause message comes before the settings dialog, and both folder checks run after
            // it: the live-layers check first here, last in action 10.
            PauseMessage(SR(33721, 255));
            RunLiveLayersSettings();
            ClearFlashWindow();
            ClearFlashWindow();
            ShowMessageForLLFolderNotFound();
            ShowMessageForLiveKitsFolderNotFound();
            break;
        case 10:
            PauseMessage(SR(33722, 255));
            RunLiveKitSettings();
            ClearFlashWindow();
            ClearFlashWindow();
            ShowMessageForLiveKitsFolderNotFound();
            ShowMessageForLLFolderNotFound();
            break;
        case 11:
            JVWI->LiveKitsMIDIStyleSubEnabled = true;
            DrumColor();
            FlashMessage(SR(33065, 255), kTenSeconds);
            break;
        case 12:
            notePad(PRQFileNAme());
            break;
        case 13:
            // The style name must already be in FlashMessageString when the message is clicked,
            // since it is cleared right after this switch.
            LoadStyleNoWipe(FlashMessageString, false);
            break;
        case 15:
            TUpdatesDialog::RunDialog();
            break;
        case 16:
            openOSSoundControlPanel(0);
            break;
        case 17:
            XLaunchWebPage(PlugInBridgeWebPage);
            break;
        case 18:
            AuditionThisAudioFile(SR(37728, 255) + SoundTrackRenderName, SoundTrackRenderName, true,
                                  0, 0, 0);
            break;
        case 19:
            LaunchDatedST2List();
            break;
        case 20:
            TVideoExportDialog::LaunchVideoFolder();
            break;
        case 21:
            if (GlobalSongDialogHook)
                GlobalSongDialogHook();
            break;
        case 23:
            TVideoLLDlg::showErrorLog();
            break;
        case 24:
            RunOpenStyleMulti(kLiveLayersStyles);
            break;
        case 25:
            w7KeyBoxMenuChoice(kKeyFromChords);
            break;
        case 27:
            // The Windows version goes along as a query parameter.
            XLaunchWebPage(MediaPlayerWebPage + "?winversion=" + std::to_string(gWindowsVersion));
            break;
        default:
            break;
    }
    // Reached by every nonzero action, including unknown numbers, so no parameter outlives its
    // click.
    FlashMessageData = 0;
    FlashMessageString.clear();
}
