/*
 * Resets a song's extended settings to their empty state, sets the song-wide harmony-change flag
 * by scanning every chorus and bar, and computes the bar count and play time of the song form.
 * BlankBellsAndWhistles empties the event buffers of tracks 5 and 6 and zeroes V7 along with the
 * other per-song settings. Every display helper ends in GetPlayTimes, so writing any panel
 * refreshes the play time.
 */
#include "song/settings/song_state_reset.h"

#include <cstring>

#include "core/globals_gen.h"
#include "song/pending_application_core.h"
#include "song/pending_midi_playback.h"
#include "song/settings/bar_lyrics.h"
#include "song/settings/bar_settings_status.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/settings/style_name_display.h"
#include "song/tracks/track_store.h"

int32_t PlayTimeTotalSeconds = 0;
int32_t PlayTimeMinutes = 0;
uint8_t PlayTimeSeconds = 0;
int32_t WindowLocation = 0;

namespace {

constexpr int kMaxChorus = 40;

// A missing track is skipped. Above 5000 events, each slot up to the count is also written zero
// through WriteEvt. Then the count drops to 0 and the whole Evt buffer of TrChunkSize entries is
// zeroed.
void EmptyEventTrack(uint8_t tk) {
    TTrack* track = Tr[tk];
    if (!track)
        return;
    if (track->PlayEvCount > 5000) {
        BigEvent zero{};
        for (uint32_t pos = 0; pos < track->PlayEvCount; ++pos) {
            track->WriteEvt(zero, static_cast<uint16_t>(pos));
        }
    }
    track->PlayEvCount = 0;
    std::memset(static_cast<void*>(track->Evt), 0, size_t(track->TrChunkSize) * sizeof(BigEvent));
}

// Zeroes the object byte by byte, so Text must be a fixed-size record with no owning members.
template <typename Text>
void ZeroText(Text& text) {
    std::memset(&text, 0, sizeof text);
}

}  // namespace

void BlankBellsAndWhistles() {
    NV->SavedSongPatch.fill(0);
    std::memset(&EmbeddedSTYName, 0, sizeof EmbeddedSTYName);
    // Derived from the current SongStyleNum rather than reset to a constant.
    F4StyleIsStraight = StyleIsStraight(SongStyleNum);
    ImmediatePlayBack = false;
    NV->BarStyleNum.fill(0);
    NV->BarTimeSig.fill(0);
    BarTempoNum->fill(0);
    Shared->xAnyMeterChangesInThisSong = false;
    BlankAllTheLyrics(nullptr, false);
    AssignAllF5Empty();
    EmptyEventTrack(5);
    EmptyEventTrack(6);
    std::memset(SongPushes, 0, sizeof *SongPushes);
    std::memset(RestNumber, 0, sizeof *RestNumber);
    AllowPushesInMiddleChoruses = NewAllowRestsInFirstChorus = AllowRestsInMiddleChoruses =
        AllowRestsInLastChorus = true;
    Shared->GenerateSongEndingBars = true;
    SongEmbellishOk = true;
    MelodyHarmonyLoadedWithThisSong = ThruHarmonyLoadedWithThisSong = false;
    ZeroText(NewVar->Style1);
    ZeroText(NewVar->Style2);
    ZeroText(NewVar->Composer1);
    ZeroText(NewVar->Composer2);
    ZeroText(NewVar->SongCR);
    RestoreDefaultsOfVPRCB();
    NewVar->V7.fill(0);
    NewVar->AnyHarmonyChangesInTheSong = false;
}

void AssignAnyHarmonyChangesInTheSong() {
    // Returns at the first nonzero change for harmony index 0 or 1, so the flag is only cleared
    // below when no chorus 0..40 and bar 1..255 has any.
    for (int chorus = 0; chorus <= kMaxChorus; ++chorus) {
        for (int bar = 1; bar <= 255; ++bar) {
            for (int m = 0; m <= 1; ++m) {
                if (ChorusBarGetHarmonyChange(chorus, m, bar, false) != 0) {
                    NewVar->AnyHarmonyChangesInTheSong = true;
                    return;
                }
            }
        }
    }
    NewVar->AnyHarmonyChangesInTheSong = false;
}

void GetPlayTimes() {
    // Intro bars plus the chorus repeated SongTotalChoruses times, e.g. begin 3, end 34, 3
    // choruses: (34 - 3 + 1) * 3 + 3 - 1 = 98 bars.
    RCCalcTotalBars =
        (SongChorusEnd - SongChorusBegin + 1) * SongTotalChoruses + SongChorusBegin - 1;
    if (SongTagExists)
        RCCalcTotalBars += SongTagEnd - SongTagBegin;
    if (SongNewTempo == 0)
        SongNewTempo = 140;
    // Beats over tempo, truncated: 4 beats * 98 bars * 60 / 120 = 196 seconds, which becomes 3
    // minutes 16 seconds below.
    PlayTimeTotalSeconds = Shared->OverallTimeSigNumerator * RCCalcTotalBars * 60 / SongNewTempo;
    // A zero or negative total, e.g. from a chorus end before its begin, shows as 0:00.
    if (PlayTimeTotalSeconds < 1) {
        PlayTimeSeconds = 0;
        PlayTimeMinutes = 0;
    } else {
        PlayTimeSeconds = static_cast<uint8_t>(PlayTimeTotalSeconds % 60);
        PlayTimeMinutes = PlayTimeTotalSeconds / 60;
    }
}

void DisplayPlayTimes() {
    GetPlayTimes();
}

void DisplaySongInfo() {
    // Any value other than 1 or 2 writes nothing.
    if (WindowLocation == 1) {
        WriteF4Variables();
    } else if (WindowLocation == 2) {
        WriteSongSettingsDialog();
    }
}

void WriteF4Variables() {
    WriteSongTitle();
    WriteSongStyleName();
}

void WriteSongTitle() {
    WriteSongStyleName();
    DisplayPlayTimes();
}

void WriteSongSettingsDialog() {
    GetPlayTimes();
}
