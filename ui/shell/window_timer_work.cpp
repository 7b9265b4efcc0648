/*
 * Runs deferred work for the main window's timers. RunWindowTimer receives a fired timer id and
 * treats 853 apart, as the repeating fake-book page timer. For 854 to 871 it first kills the
 * timer, then calls the entry of a function table indexed by id minus 854. Entries 868, 870 and
 * 871 call whatever the style picker and the browsers left in gAfterShow, which is defined here.
 */
#include "ui/shell/window_timer_work.h"

#include <array>

#include "core/flash_messages.h"
#include "core/main_menu_items.h"
#include "core/main_window_requests.h"
#include "core/menu_commands.h"
#include "core/message_boxes.h"
#include "core/string_lookup.h"
#include "platform/window_timers.h"
#include "song/pending_command_routing.h"
#include "song/pending_mixer_windows.h"
#include "song/pending_song_editing.h"
#include "song/settings/bar_tempo.h"
#include "song/song_shared_operations.h"
#include "song/timeline/playback_state.h"
#include "ui/shell/juke_box.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

AfterShowLink gAfterShow;

namespace {

constexpr UINT kPrintNextFakeBookSong = 2062;
constexpr int kNoticeMs = 7000;

void FocusMainWindow() {
    VTSetFocus(GWindow);
}

// Repeats while pages remain. Each tick with a positive PrintFakeBookTotal posts the
// print-next-song message to the main window. The first tick that finds the total at zero or below
// stops the timer.
void FakeBookPage(HWND window) {
    if (NewVar->PrintFakeBookTotal > 0)
        PostMessageForSure(MainWinHandle, kPrintNextFakeBookSong, 0, 0);
    else
        KillTimer(window, 853);
}

void RecordingVolume() {
    // Picks one of two menu items, depending on whether the recording VU meters are on the
    // playback screen.
    PostMenuItem(JVWI->RecordingVUMetersAreOnPlayBackScreen ? 424 : 2623);
}

void BurnCDNote() {
    if (NewVar->NeedToShowBurnCDMessage)
        PauseMessage(SR(8053, 1000));
    // The flag is cleared whether or not the note was shown, so the note appears at most once each
    // time the flag is raised.
    NewVar->NeedToShowBurnCDMessage = false;
}

void If(const std::function<void()>& work) {
    // An empty function is skipped rather than called; an empty std::function would throw
    // std::bad_function_call. Each gAfterShow member is empty while its dialog is not active.
    if (work)
        work();
}

using Work = void (*)();

// Timers 854 to 871, in id order; 853 repeats and is handled apart.
const std::array<Work, 18> kOneShotWork = {
    FocusMainWindow,                                                          // 854
    FocusMainWindow,                                                          // 855
    RecordingVolume,                                                          // 856
    BurnCDNote,                                                               // 857
    [] { xPlayThisTChord(NewVar->aPlayThisTChord, NewVar->aExtToo, true); },  // 858
    [] {},                                                                    // 859
    [] { PauseMessage("Hello World"); },                                      // 860
    [] { LoadAndPlayCurrentJukeSong(); },                                     // 861
    [] { FixUpInvisibleToolbars(); },                                         // 862
    [] { DrumColor(); },                                                      // 863
    [] {},                                                                    // 864
    [] { UserChangeTempoTo(SongNewTempo); },                                  // 865
    [] { FlashMessage(SR(31811, 1000), kNoticeMs); },                         // 866
    [] { FlashMessage(SR(32132, 1000), kNoticeMs); },                         // 867
    [] { If(gAfterShow.stylePicker); },                                       // 868
    [] {                                                                      // 869
        if (VTSongPlaying())
            BarEndAboutToHappen();
    },
    [] { If(gAfterShow.titlesBrowser); },  // 870
    [] { If(gAfterShow.songBrowser); },    // 871
};

}  // namespace

void RunWindowTimer(HWND window, uint64_t id) {
    if (id == 853) {
        FakeBookPage(window);
        return;
    }
    // Any other id is ignored, which keeps id - 854 inside the 18-entry table. For example, 861
    // runs entry 7, LoadAndPlayCurrentJukeSong.
    if (id < 854 || id > kLastWindowTimer)
        return;
    // Killed first: the work may take long or start the same timer again.
    KillTimer(window, id);
    kOneShotWork[id - 854]();
}
