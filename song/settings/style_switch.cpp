/*
 * Reads and sets song byte 8251, which switches the style off, and reacts to it: menus, the style
 * name and track labels refresh, and during playback the style tracks are emptied or the main
 * window is asked to rebuild the song. The nearby queries read style option bytes, the LiveLayers
 * part numbers of tracks 5 and 6, and plug-in and GS settings from the shared records.
 */
#include "song/settings/style_switch.h"

#include <algorithm>

#include "core/main_window_requests.h"
#include "core/records_gen.h"
#include "core/string_lookup.h"
#include "song/main_menu_marks.h"
#include "song/pending_application_core.h"
#include "song/pending_command_routing.h"
#include "song/pending_midi_playback.h"
#include "song/pending_mixer_windows.h"
#include "song/pending_recorded_part_choosers.h"
#include "song/pending_recorded_parts.h"
#include "song/pending_soloist.h"
#include "song/pending_strips_menus.h"
#include "song/settings/song_reset.h"
#include "song/settings/song_settings.h"
#include "song/settings/style_name_display.h"
#include "song/tracks/track_store.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

constexpr uint8_t kMuteStylePlays = 0;
constexpr uint8_t kMuteStyleWizard = 1;
constexpr uint8_t kMuteStyleOff = 3;
constexpr uint8_t kGuitarStyleOption = 23;
constexpr uint8_t kAnyTrack = 99;

}  // namespace

bool OKToRecompileSongNow = true;

bool StyleEnabled() {
    return GetSongByte(kStyleDisabledSetting) == 0;
}

// When the byte already holds the wanted value, nothing refreshes; the result is true if the style
// stays off and false if it stays on.
bool EnableStyle(bool Enab) {
    const uint8_t disabled = Enab ? 0 : 1;
    if (GetSongByte(kStyleDisabledSetting) == disabled)
        return disabled != 0;
    SetSongByte(kStyleDisabledSetting, disabled);
    CheckAllPlayMenuItems();
    WriteSongStyleName();
    RefreshTrackLabelsEverywhere();
    MixerUpdateTrackLabels();
    ImmediatePlayBack = false;
    FileIsDirty = true;
    if (!PlayBackHappening && !DoingJukeBoxPlay)
        return false;
    // When switching off during playback, all notes stop before the style tracks are emptied. The
    // result is true only when the notation window shows one of tracks 0..4 and is redrawn.
    if (!Enab) {
        PanicMidiCode(0);
        KillStyleTracks();
        if (GetNWTrk() <= 4) {
            RedrawTheNotationWindow();
            return true;
        }
        return false;
    }
    // The main window rebuilds the song with its style.
    constexpr UINT kRecompileSong = 1024 + 24;
    // Posts message 1048 (1024 + 24) to the main window; with OKToRecompileSongNow cleared,
    // nothing is posted and the result is true.
    if (OKToRecompileSongNow)
        return PostMessageForSure(GWindow, kRecompileSong, 0, 0);
    return true;
}

void KillStyleTracks() {
    if (StyleEnabled())
        return;
    // Tracks 0..4 are emptied whenever they are unlocked. Tracks 5 and 6 are emptied only when
    // they hold a recorded part (LiveLayers number above 0).
    for (uint8_t tk = 0; tk <= 4; ++tk) {
        if (!TrackLocked(tk))
            KillTrack(tk);
    }
    for (uint8_t tk = 5; tk <= 6; ++tk) {
        if (!TrackLocked(tk) && GetLiveLayersNumberOfTk(tk) > 0)
            KillTrack(tk);
    }
}

void SetSharedMuteStyle() {
    if (!Shared)
        return;
    Shared->MuteStyle = StyleEnabled() ? kMuteStylePlays : kMuteStyleOff;
    // An open style wizard window overrides both states with 1.
    if (NewVar4 && NewVar4->SZWindow != 0)
        Shared->MuteStyle = kMuteStyleWizard;
}

bool GuitarStyle(uint8_t TheTrack) {
    // Tracks 2, 3 and 4 read style options 131, 98 and 132; track 99 asks whether any of the three
    // is guitar-style.
    const auto guitar = [](int option) { return GetStyleByte(option, 0) == kGuitarStyleOption; };
    switch (TheTrack) {
        case 2:
            return guitar(131);
        case 3:
            return guitar(98);
        case 4:
            return guitar(132);
        case kAnyTrack:
            return guitar(98) || guitar(131) || guitar(132);
        default:
            return false;
    }
}

uint8_t LiveChartType(uint8_t TheTrack) {
    constexpr int32_t kLastMidiSoloist = 360;
    constexpr int32_t kLastLiveLayers = 3999;
    if (TheTrack >= kTrackCount)
        return 0;
    // When no part is assigned, tracks 5 and up that were generated from a live chart use the part
    // number that generated them.
    int32_t d = GetLiveLayersNumberOfTk(TheTrack);
    if (d == 0 && TheTrack >= 5 && Tr[TheTrack] && Tr[TheTrack]->trLiveChart)
        d = Tr[TheTrack]->trLLNumUsedToGenerateThisTrack;
    // Part numbers of 360 and below (MIDI soloists), and above 3999, have no chart.
    if (d <= kLastMidiSoloist || d > kLastLiveLayers)
        return 0;
    if (LLSilent(d)) {
        // The placeholder stands for several parts: the best chart among them.
        const int32_t count = std::min(LLList.Count[TheTrack], 101);
        // Needs more than one live layer and more than one listed part, and reads at most 101
        // entries. A part with its own chart beats one with chords only.
        if (GetTrackHasMoreThanOneLiveLayer(TheTrack) <= 1 || count <= 1)
            return 0;
        bool own = false, chords = false;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t part = LLList.Parts[TheTrack][i];
            if (LLSilent(part))
                continue;
            own = own || GetLiveCharts(part) == 1;
            chords = chords || GetLiveCharts(part) == 2;
        }
        return own ? 1 : chords ? 2 : 0;
    }
    if (GetLiveCharts(d) == 2) {
        // A chords-only part whose soloist patch is 33..40 answers 3; any other chords-only part
        // answers 2.
        const uint8_t patch = SoloistSGPatchNumber(d);
        return patch >= 33 && patch <= 40 ? 3 : 2;
    }
    return 1;
}

void SetLiveChartTrackType(uint8_t tk) {
    if (tk != 5 && tk != 6)
        return;
    // The type is reset to 0 first, so chart types 0 and 1 leave it at 0; chart type 2 maps to
    // track type 2 and chart type 3 to track type 4.
    SetTrackType(tk, 0);
    switch (LiveChartType(tk)) {
        case 2:
            SetTrackType(tk, 2);
            break;
        case 3:
            SetTrackType(tk, 4);
            break;
        default:
            break;
    }
}

bool NotationTrackIsMultiChannel() {
    const uint8_t track = GetNWTrk();
    return (track == 5 || track == 6) && MGXTrack(track, true);
}

uint8_t EmbTrack() {
    return JVWI && JVWI->Emb_TrackToUseIsSoloist ? 6 : 5;
}

std::string EmbTrackString() {
    return SR80(EmbTrack() == 6 ? 7354 : 7353);
}

bool AutoSuggestSoloists() {
    // Juke-box play adds its own setting; either that setting or the soloist setting turns
    // suggestions on.
    return (DoingJukeBoxPlay && JVWI->JukeAutoSuggestSoloists) || JVWI->SoloistAutoSuggestSoloists;
}

std::string CurrentDLLName() {
    return UserPlugIn ? JVWI->UserDLLName.str() : NewVar->BuiltInPlugInName.str();
}

bool UseGS() {
    return (gMIDIOutWTechnology == 1 || gMIDIOutWTechnology == 5) && !JVWI->UseMIDIInsteadOfGS;
}

int32_t SongGSTransform(int32_t Instrument) {
    // Instruments 0..169 are mapped through the GS record's table only when song patch changes and
    // GS patches for songs are both on and the record exists; otherwise the instrument is returned
    // unchanged.
    if (!NewVar->SongPatchChangesOn || !NewVar->SongGSPatchesForSongs || !xNewGSRecord ||
        Instrument < 0 || Instrument > 169)
        return Instrument;
    return static_cast<const GSRecordType*>(xNewGSRecord)->GSPatchesMap[Instrument];
}
