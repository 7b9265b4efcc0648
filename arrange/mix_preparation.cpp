/*
 * Prepares a song's tracks for playback by adjusting note velocities and per-bar volume. Per-bar
 * offsets for tracks 0 to 7 are built into Shared->VolBarADjust from each bar's volume mode (mute,
 * normal, change, fade, louder) plus the song fade-out. AdjustVolumesForTrack then adds those
 * offsets to note velocities. FillUpBreakBars marks alternating play and mute runs, which
 * BreakBarsSetNegatveVolumes silences in the tables; that step must follow the table build, which
 * resets the tables. Separate passes scale drum notes by per-pitch percentages, remap drum pitches
 * for a brush kit, and shift velocities so their average meets a target.
 */
#include "arrange/mix_preparation.h"

#include <algorithm>
#include <cstdlib>

#include "arrange/drum_kit.h"
#include "arrange/style_texts.h"
#include "core/globals_gen.h"
#include "core/questions.h"
#include "core/random_source.h"
#include "core/records_gen.h"
#include "core/string_lookup.h"
#include "song/pending_application_core.h"
#include "song/pending_recorded_parts.h"
#include "song/pending_style_maker.h"
#include "song/round_half_even.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/settings/song_settings.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_locks.h"
#include "song/tracks/track_store.h"

// The target average velocity for NormalizeVolumes, reloaded from the preference on each run;
// gPreNormalVelocity and gAverageVelocity hold the averages before and after the shift.
int32_t NormalizeVelocityInt = 80;
int32_t gPreNormalVelocity = 0;
int32_t gAverageVelocity = 0;
// True when the last table build for any track found a volume setting or a fade-out.
bool SomeVolBarADjust = false;

namespace {

constexpr uint8_t kDrumTrack = 1;
constexpr uint8_t kScratchTrack = 8;
constexpr uint8_t kLastVolumeTrack = 7;
// The setting index that covers all instruments, used wherever a track's own setting is 0.
constexpr int kAllInstruments = 8;
// Volume offsets are clamped to ±9999, and -9999 is written for mute.
constexpr int32_t kSilent = -9999;
constexpr int32_t kLoudest = 9999;
constexpr int kBrushKit = 41;

using BarTable = PArray<int16_t, -1, 2000>;

enum VolumeMode : uint8_t { kNothing, kMute, kNormal, kChange, kFade, kLouder };

void SetClamped(BarTable& table, int bar, int32_t value) {
    table[bar] = int16_t(std::clamp(value, kSilent, kLoudest));
}

// The played bars the table covers.
int LastPlayedBar() {
    // Capped at BarTable::high so that no bar past the table is written.
    return std::min<int>(Shared->RCTotalBarsPlus, BarTable::high);
}

// A bar's volume mode and amount for an instrument, falling back to the
// all-instruments setting where the instrument's own is 0.
struct BarVolume {
    uint8_t mode;
    int16_t amount;
};
BarVolume VolumeOfBar(uint8_t tk, int bar) {
    const int32_t chorus = ChorusOfBar(bar);
    const int32_t sheetBar = SheetBarOfSongBar(bar);
    BarVolume v{
        GetNothingMuteNormalChangeFadeLouder_BDPGSMSTall(chorus, sheetBar, tk, false),
        GetNothingMuteNormalChangeFadeLouderAMOUNT_BDPGSMSTall(chorus, sheetBar, tk, false)};
    // Mode and amount fall back separately, so a track's own mode can take the all-instruments
    // amount.
    if (v.mode == kNothing)
        v.mode = GetNothingMuteNormalChangeFadeLouder_BDPGSMSTall(chorus, sheetBar, kAllInstruments,
                                                                  false);
    if (v.amount == 0)
        v.amount = GetNothingMuteNormalChangeFadeLouderAMOUNT_BDPGSMSTall(chorus, sheetBar,
                                                                          kAllInstruments, false);
    return v;
}

// The song's fade-out over its last bars, on top of any mute already there.
void FadeOutSongEnd(uint8_t tk, BarTable& table, int end) {
    const int fade = GetSongFadeOut();
    // With no played bars the loop does not run, so bars is never zero inside it.
    const int bars = std::min(fade, end);
    // Tracks 1, 5 and 6 fade from 127, the rest from 110. Each bar takes the remaining level
    // divided by the bar count, and the last bar takes twice that: 110 over 4 bars gives -27, -47,
    // -62, -86. A negative entry (mute or fade) has the fade added to it; a zero or positive entry
    // is replaced by the fade.
    int32_t level = (tk == 1 || tk == 5 || tk == 6) ? 127 : 110;
    int32_t total = 0;
    for (int i = end - bars + 1; i <= end; ++i) {
        int32_t step = level / bars;
        if (i == end)
            step *= 2;
        total -= step;
        level -= step;
        SetClamped(table, i, table[i] < 0 ? table[i] + total : total);
    }
}

// Calls f(event) for every note of a track and writes back the ones it changed.
template <typename F>
void ForEachNote(uint8_t tk, F f) {
    TTrack& t = *Tr[tk];
    for (uint16_t i = 0; i < t.PlayEvCount; ++i) {
        BigEvent ev{};
        t.ReadEvt(ev, i);
        if (IsMIDINote(ev) && f(ev))
            t.WriteEvt(ev, i);
    }
}

}  // namespace

void FillUpBreakBars() {
    // Every bar is cleared first, so turning break bars off leaves none marked.
    for (int b = -1; b <= 2000; ++b)
        Shared->BreakBarsForBar[b] = false;
    if (!JVWI->BreakBarsWanted)
        return;
    bool playing = true;
    // Runs alternate between play and mute, starting with play at SongChorusBegin. Only mute runs
    // are marked, and a mute run may reach past the last bar, up to 2000.
    for (int b = SongChorusBegin; b <= Shared->RCTotalBarsSmall; playing = !playing) {
        // A run of 0 bars from a damaged preference file would never end.
        int n =
            std::clamp<int32_t>(playing ? JVWI->BreakAmountPlay : JVWI->BreakAmountMute, 1, 255);
        // A section marker ends the run a bar early.
        if (n >= 2 && NV->BarNewPart[SheetBarOfSongBar(b + n - 1)] != 0)
            --n;
        if (!playing) {
            for (int r = b; r < b + n && r <= 2000; ++r)
                Shared->BreakBarsForBar[r] = true;
        }
        b += n;
    }
}

void PrepareVolBarADjust(uint8_t tk, bool& SomeAdjust) {
    // Half-time or double-time mode, or a track past 7, leaves both the table and SomeAdjust
    // untouched.
    if (gNormalHalftimeDoubletime != 0 || tk > kLastVolumeTrack)
        return;
    BarTable& table = Shared->VolBarADjust[tk];
    table = BarTable{};
    SomeAdjust = false;
    // sum is the ramp built by fade or louder, step is its change per bar, and offset is the fixed
    // level set by change or mute. A step stays in force through bars with no setting until a
    // mute, normal or change resets it: fade 5 at bar 1 gives -5, -10, -15 over bars 1 to 3.
    // Change amounts add up.
    int32_t sum = 0, step = 0, offset = 0;
    const int end = LastPlayedBar();
    for (int bar = 1; bar <= end; ++bar) {
        const BarVolume v = VolumeOfBar(tk, bar);
        if (v.mode != kNothing)
            SomeAdjust = true;
        switch (v.mode) {
            case kMute:
                sum = step = 0;
                offset = kSilent;
                break;
            case kNormal:
                sum = step = offset = 0;
                break;
            case kChange:
                sum = step = 0;
                offset += v.amount;
                break;
            case kFade:
                step = -v.amount;
                break;
            case kLouder:
                step = v.amount;
                break;
            default:
                break;
        }
        sum += step;
        SetClamped(table, bar, sum + offset);
    }
    if (GetSongFadeOut() > 0) {
        SomeAdjust = true;
        FadeOutSongEnd(tk, table, end);
    }
    // The four bars after the last played one keep its level, and the bound keeps them inside the
    // table.
    if (end < 1992) {
        for (int bar = end + 1; bar <= end + 4; ++bar)
            table[bar] = table[end];
    }
    // The drum track leaves bars -1 and 0 at 0; every other track copies bar 1 there.
    if (tk != kDrumTrack)
        table[-1] = table[0] = table[1];
}

void AllPrepareVolBarADjust() {
    PrepareVolBarADjustOfTracks(6);
}

void PrepareVolBarADjustOfTracks(uint8_t lastTk) {
    bool any = false;
    for (uint8_t tk = 0; tk <= lastTk; ++tk) {
        bool some = false;
        PrepareVolBarADjust(tk, some);
        any = any || some;
    }
    SomeVolBarADjust = any;
}

void AdjustVolumesForTrack(uint8_t tk, bool ALLTracks) {
    if (tk > kLastVolumeTrack || GetSongLocked_AllTracks() || TrackLocked(tk))
        return;
    BarTable& table = Shared->VolBarADjust[tk];
    // Cleared here as well because PrepareVolBarADjust returns without touching the table in
    // half-time or double-time mode; the table then stays zero and no velocity changes.
    table = BarTable{};
    bool some = false;
    PrepareVolBarADjust(tk, some);
    // Tracks 5 and up still get their table built, but their velocities change only when ALLTracks
    // is set.
    if (Tr[tk]->PlayEvCount == 0 || (tk >= 5 && !ALLTracks) || !some)
        return;
    ForEachNote(tk, [&](BigEvent& ev) {
        // The bar is clamped into the table's range first. A velocity of 90 in a bar at -20
        // becomes 70.
        const int bar =
            std::clamp<int32_t>(BarOfAnyTick(ev.Stamp, false), BarTable::low, BarTable::high);
        if (table[bar] == 0)
            return false;
        // A mute leaves the note in place at velocity 0.
        ev.Data[2] = uint8_t(std::clamp(ev.Data[2] + table[bar], 0, 127));
        return true;
    });
}

void BreakBarsSetNegatveVolumes() {
    if (!JVWI->BreakBarsWanted)
        return;
    const int end = LastPlayedBar();
    // This must follow the table build, which resets every entry.
    for (int tk = 0; tk <= 6; ++tk) {
        for (int bar = 1; bar <= end; ++bar) {
            if (Shared->BreakBarsForBar[bar])
                Shared->VolBarADjust[tk][bar] = int16_t(kSilent);
        }
    }
}

// Uses truncating integer arithmetic: N 80 with P 25 gives 100, with -50 gives 40, and with -150
// gives 0 after clamping; P 0 leaves N unchanged.
int32_t AdjustVolumeByPercent(int32_t N, int32_t P) {
    if (P == -100)
        return 0;
    int32_t v = N;
    if (P >= 1)
        v = N + N * P / 100;
    else if (P < 0)
        v = N - N * std::abs(P) / 100;
    return std::clamp(v, 0, 127);
}

void AdjustDrumVolumes() {
    if (Tr[kDrumTrack]->PlayEvCount == 0 || !JVWI->DrumVolumePercentEnabled)
        return;
    bool deleted = false;
    ForEachNote(kDrumTrack, [&](BigEvent& ev) {
        const int32_t percent = JVWI->DrumVolumePercent[ev.Data[1] & 0x7F];
        // A percent of 0 leaves the note alone; -100 takes it to velocity 0, which deletes it.
        if (percent == 0)
            return false;
        ev.Data[2] = uint8_t(AdjustVolumeByPercent(ev.Data[2], percent));
        if (ev.Data[2] == 0) {
            MarkEventDeleted(ev);
            deleted = true;
        }
        return true;
    });
    if (deleted) {
        CopyTrack(kDrumTrack, kScratchTrack);
        CopyTrack(kScratchTrack, kDrumTrack);
    }
}

void RemapDrumBrushes() {
    NewVar->xDrumBrushesRemap = false;
    if (JVWI->RemapDrumBrushes == 0 || DrumPatchOfStyle() != kBrushKit)
        return;
    // Setting 2 uses the XG brush pitches without asking.
    if (JVWI->RemapDrumBrushes == 2) {
        RemapToXGBrushes();
        return;
    }
    // The question is asked only once, and not during jukebox play. A failed pop-up or a reply
    // code of 1 returns without recording an answer, so the question comes back next time.
    if (!NewVar->UserHasAnsweredWantsBrushesRemapping && !DoingJukeBoxPlay) {
        int32_t code = 0;
        if (!PopBoolean(SR80(8065), true, code) || code == 1)
            return;
        NewVar->UserHasAnsweredWantsBrushesRemapping = true;
    }
    if (Tr[kDrumTrack]->PlayEvCount == 0)
        return;
    NewVar->xDrumBrushesRemap = true;
    // Chosen once per call, so every note 40 in the track goes to the same pitch.
    const uint8_t note40To = ThisTimePercent(50) ? 70 : 44;
    ForEachNote(kDrumTrack, [&](BigEvent& ev) {
        uint8_t& note = ev.Data[1];
        uint8_t& velocity = ev.Data[2];
        const uint8_t before = note;
        if (note == 38) {
            note = 44;
            velocity = uint8_t(Percent(velocity, 60));
        }
        // Checked before the 39 mapping, so a note that becomes 42 from 39 is kept; only original
        // 42s are silenced at pitch 0.
        if (note == 42) {
            note = 0;
            velocity = 0;
        }
        if (note == 39) {
            note = 42;
            velocity = uint8_t(Percent(velocity, 70));
        }
        if (note == 40) {
            note = note40To;
            velocity = uint8_t(Percent(velocity, 50));
        }
        // Only a pitch change marks a note for writing, and every mapped pitch differs from its
        // source, so each mapped note is written.
        return note != before;
    });
}

void RemapToXGBrushes() {
    if (Tr[kDrumTrack]->PlayEvCount == 0)
        return;
    // Velocities are kept. The flag is set even when no note matched, but not on an empty track.
    ForEachNote(kDrumTrack, [](BigEvent& ev) {
        switch (ev.Data[1]) {
            case 38:
                ev.Data[1] = 25;
                return true;
            case 39:
                ev.Data[1] = 27;
                return true;
            case 40:
                ev.Data[1] = 26;
                return true;
            default:
                return false;
        }
    });
    NewVar->xDrumBrushesRemap = true;
}

// Only notes above velocity 10 count, over tracks LoTk to HiTk inclusive. The mean is rounded half
// to even, and is 0 when no note counts.
int32_t GetAverageVelocity(int32_t& NumNotes, uint8_t LoTk, uint8_t HiTk) {
    NumNotes = 0;
    int64_t sum = 0;
    for (int tk = LoTk; tk <= HiTk; ++tk) {
        ForEachNote(uint8_t(tk), [&](BigEvent& ev) {
            if (ev.Data[2] > 10) {
                ++NumNotes;
                sum += ev.Data[2];
            }
            return false;
        });
    }
    return NumNotes == 0 ? 0 : int32_t(RoundHalfEven(double(sum) / NumNotes));
}

bool OKToNormalizeVolumes() {
    return JVWI->NormalizeMIDIVelocities && !StyleWindowIsOpen();
}

void NormalizeVolumes() {
    if (!OKToNormalizeVolumes())
        return;
    const uint8_t hiTk = JVWI->NormalizeMIDIVelocitiesMelodyToo ? 6 : 4;
    int32_t notes = 0;
    const int32_t avg = GetAverageVelocity(notes, 0, hiTk);
    gPreNormalVelocity = gAverageVelocity = avg;
    if (notes == 0)
        return;
    NormalizeVelocityInt = JVWI->NormalizeMIDIVelocitiesAmount;
    if (avg == NormalizeVelocityInt)
        return;
    // Velocities shift by the target minus the average, so their spread is kept: a target of 80
    // and an average of 70 turn 95 into 105. Notes at 10 or below are neither counted nor moved.
    // Tracks 5 and 6 use their own average and the others use the combined one. Locked tracks
    // count toward the average but are not changed.
    for (int tk = 0; tk <= hiTk; ++tk) {
        if (TrackLocked(uint8_t(tk)))
            continue;
        int32_t own = avg;
        if (tk >= 5) {
            int32_t trackNotes = 0;
            own = GetAverageVelocity(trackNotes, uint8_t(tk), uint8_t(tk));
        }
        ForEachNote(uint8_t(tk), [&](BigEvent& ev) {
            if (ev.Data[2] <= 10)
                return false;
            ev.Data[2] = uint8_t(std::clamp(NormalizeVelocityInt + ev.Data[2] - own, 0, 127));
            return true;
        });
    }
    // Recomputed over the same tracks after the shift; clamping to 0..127 can leave it away from
    // the target.
    gAverageVelocity = GetAverageVelocity(notes, 0, hiTk);
}
