/*
 * Builds the main window's caption, which serves as the status line, from song, style, audio,
 * tempo, loop and cursor state. ComposeWindowTitle assembles the pieces: the file part (or a
 * caller's temporary title), the song length, the style name, the tempo percentage, and then
 * either the cursor position (stopped) or the bar, chorus and velocity text (playing).
 * DrawWindowTitle sends that caption only when its first 255 characters differ from
 * Shared->CurrentWindowTitle, then stores it. Both the file part and the length read
 * NV->gTotalTimeMS as CalculategTotalTimeMS last left it.
 */
#include "song/window_title.h"

#include <cmath>

#include "core/code_page.h"
#include "core/current_style_name.h"
#include "core/dialog_helpers.h"
#include "core/files/path_names.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/string_lookup.h"
#include "core/title_texts.h"
#include "platform/message_dispatch.h"
#include "song/app_operations.h"
#include "song/pending_application_core.h"
#include "song/pending_audio_editor.h"
#include "song/pending_diagnostics.h"
#include "song/pending_recorded_drums.h"
#include "song/pending_recorded_parts.h"
#include "song/pending_song_document.h"
#include "song/pending_song_editing.h"
#include "song/round_half_even.h"
#include "song/settings/bar_settings_status.h"
#include "song/settings/song_settings.h"
#include "song/timeline/song_positions.h"

// Null by default; ComposeWindowTitle adds the velocity text only while playing, when this is set
// and returns true.
bool (*NormalizedVelocitiesHook)(int32_t&, int32_t&) = nullptr;

namespace {

// The program is a release build: no beta mark in the title.
const std::string BETAString;

std::string Str(int32_t n) {
    return std::to_string(n);
}

// A star before the name marks a dirty file; the audio-drum block is added only when a drum style
// name exists and drum audio is in use.
std::string FilePart() {
    const std::string name =
        FileDisplayName(NewVar->gUserSongNameBig.str(), 65, false, PlayBackHappening);
    std::string t =
        NV->JVWindowTitleString.str() + BETAString + "  [" + (FileIsDirty ? "*" : "") + name + "]";
    const std::string drumStyle = GetAudioDrumStyleName();
    if (!drumStyle.empty() && UsingDrumAudio()) {
        t += EnglishSR(31153) + drumStyle + LiveKitStyleString() + "]";
    }
    // The audio block appears only when the closed main WAV has a size above zero.
    const int64_t size = SizeOfClosedFile(MainWAV());
    if (size > 0) {
        // Bytes divided by 88.2 and truncated; for example, 882,000 bytes gives 10,000.
        int32_t length = static_cast<int32_t>(std::trunc(double(size) / 88.2));
        // Any length that reaches the song length plus one second is replaced by the song length:
        // with gTotalTimeMS 60,000, 61,500 shows as 60,000, while 60,999 stays.
        if (length >= NV->gTotalTimeMS + 1000) {
            length = NV->gTotalTimeMS;
        }
        if (GetSongFrozen()) {
            t += EnglishSR(31755);
        }
        const int32_t channels = TAudioEdit::getAudioTrackChannels(2, false);
        // A channel count other than 1 or 2 adds no channel text.
        const std::string channelText = channels == 1   ? EnglishSR(23701)
                                        : channels == 2 ? EnglishSR(23702)
                                                        : "";
        t += " [" + mbString(static_cast<int32_t>(size)) + EnglishSR(7340) + " " +
             EnglishSR(23700) + channelText + " " + TotalTimeMS(length) + "]";
    }
    if (JVWI->StaffTranspose != 0) {
        t += TransposeString(JVWI->StaffTranspose);
    }
    if (PlayBackHappening) {
        const int32_t c = DisplayRCBarCount();
        // Computed before the c > 0 test, so the chorus count is shown even when the bar is not.
        const uint8_t k = static_cast<uint8_t>(ChorusOfMeasure(c + 2));
        if (c > 0) {
            t += EnglishSR(8056) + Str(SheetBarOfSongBar(c));
        }
        t += EnglishSR(2677) + Str(k) + "/" + Str(SongTotalChoruses);
        // A specific loop range gets the detailed loop text; any other looping gets the generic
        // text.
        if (Shared->LoopScreenOrSection) {
            t += Shared->LoopSettingsAnyRange ? DrawWindowTitle_LoopingString() : EnglishSR(20452);
        }
    }
    return t;
}

std::string CursorPart(bool withPartMarker) {
    int32_t bar = 0;
    int32_t beat = 0;
    int32_t tick = 0;
    // Only beat and tick are kept from the conversion; the bar is replaced by CurrBarNum.
    jvwutils::StampToBarBeatTick(WLNOW, bar, beat, tick);
    bar = CurrBarNum;
    // Tick 0 at bar 0 or below gives no cursor text, whatever the beat.
    if (tick == 0 && bar <= 0) {
        return {};
    }
    std::string t = EnglishSR(8456) + Str(bar) + (withPartMarker ? PartMarkerString(bar) : "") +
                    EnglishSR(8457) + Str(beat);
    if (tick != 0) {
        t += EnglishSR(8458) + Str(tick);
    }
    return t;
}

}  // namespace

// The stored LoopString is reused only while its start bar, start chorus and bar count all still
// equal the loop settings; otherwise the generic text is returned.
std::string DrawWindowTitle_LoopingString() {
    const TShared& s = *Shared;
    if (!s.LoopString.empty() && s.LoopStringBarFrom == s.LoopSettingsBarFrom &&
        s.LoopStringChorusFrom == s.LoopSettingsChorusFrom &&
        s.LoopStringNumberOfBars == s.LoopSettingsNumberOfBars) {
        return CurrentlyLooping() ? EnglishSR(20450) + s.LoopString.str() + ") "
                                  : EnglishSR(20451) + s.LoopString.str() + ") ";
    }
    return EnglishSR(20449);
}

std::string ComposeWindowTitle(std::string_view tempTitle) {
    // In this mode the other window's caption replaces everything else.
    if (THACtive) {
        return JVW2Window();
    }
    std::string t = tempTitle.empty() ? FilePart() : std::string(tempTitle);
    t += "   " + TotalTimeMS(NV->gTotalTimeMS);

    std::string style = FastLongStyleName();
    if (style.empty()) {
        style = gUserSTYName12();
    }
    if (!style.empty()) {
        const std::string alias = UsingAlias ? EnglishSR(7339)
                                  : StyleNotFoundCharacterNeedsToBeDisplayedOnSTyle
                                      ? EnglishSR(25836)
                                      : "";
        t += "  [" + alias + style + "]";
    }
    // A zero divisor counts as 1, which shows 100%. A divisor of 0.8 gives 125%, and 1.6 gives
    // 62.5, which rounds half-even to 62.
    const double divisor = NewVar->TempoDivisor != 0 ? NewVar->TempoDivisor : 1.0;
    t += " (" + Str(static_cast<int32_t>(RoundHalfEven(100.0 / divisor))) + "% " +
         EnglishSR(30892) + ")";

    if (!PlayBackHappening) {
        t += CursorPart(true);
        if (!CurrentlyGeneratingLiveLayerStyleSong && !NV->F5Empty[CurrBarNum]) {
            // When the current bar has F5 text, the whole caption is wrapped by F5String and the
            // cursor text is appended again without the part marker.
            t = F5String(t, CurrBarNum) + CursorPart(false);
        }
    } else {
        // RCBarCount is checked against 1..2000 before its sheet bar is used to index F5Empty.
        if (RCBarCount > 0 && RCBarCount <= 2000) {
            const uint8_t sheetBar = SheetBarOfSongBar(RCBarCount);
            if (!NV->F5Empty[sheetBar]) {
                t = F5String(t, sheetBar);
            }
        }
        int32_t average = 0;
        int32_t before = 0;
        if (NormalizedVelocitiesHook && NormalizedVelocitiesHook(average, before)) {
            t += " " + EnglishSR(25837) + Str(average) + EnglishSR(25838) + Str(before) + "]";
        }
    }
    return t;
}

void DrawWindowTitle(std::string_view tempTitle) {
    if (FirstTimePaint || Wtpjvw::CurrentlyWaiting || !NV || !NewVar || !Shared || !JVWI) {
        return;
    }
    const std::string t = ComposeWindowTitle(tempTitle);
    // The record keeps 255 characters; a longer title compares by those.
    if (std::string_view(t).substr(0, 255) == Shared->CurrentWindowTitle.view()) {
        return;
    }
    // The window takes its caption as UTF-8 text for the duration of the send.
    const std::string caption = AnsiToUtf8(t);
    // The caption is sent as UTF-8 and then stored, so the next call compares against it.
    SendMessage(GWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(caption.c_str()));
    Shared->CurrentWindowTitle = t;
}

// Tempo zero or missing records leave gTotalTimeMS unchanged. At tempo 120, q is 500 ms; with 4
// style beats the count-in is 4,000, and a bar whose RCTimeSig is 3 adds 1,500.
void CalculategTotalTimeMS() {
    if (!NV || !Shared || SongNewTempo == 0) {
        return;
    }
    const double q = 60000.0 / SongNewTempo;
    int64_t total = static_cast<int64_t>(std::trunc(q * StyleBeats * 2));
    // At most 2,000 bars are summed, and the total is capped at INT32_MAX before it is stored.
    for (int p = 1; p <= std::min<int>(Shared->RCTotalBarsPlus, 2000); ++p) {
        total += static_cast<int64_t>(std::trunc(q * Shared->RCTimeSig[p]));
    }
    NV->gTotalTimeMS = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

bool CurrentlyLooping() {
    // True only when ThisLoopCount lies after the start and at or before the end.
    return Shared && Shared->TempLoopStartTick < ThisLoopCount &&
           ThisLoopCount <= Shared->TempLoopEndTick;
}

std::string LiveKitStyleString() {
    const int32_t tempo = TempoOfFileName(GetAudioDrumStyleName());
    // A tempo of 9999 from TempoOfFileName yields the empty string.
    return tempo == 9999 ? std::string() : "_" + Str(tempo);
}
