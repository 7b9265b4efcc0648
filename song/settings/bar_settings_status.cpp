/*
 * Decides whether each bar carries bar settings by adding the song-level values and each chorus's
 * per-bar values. A sum of zero or less means empty, and the answer is cached per bar in
 * NV->F5Empty. F5String reads that cache, so AssignF5Status must run after a bar's settings change
 * before its summary appears. Signed fields enter the sums as absolute values, so opposite changes
 * cannot cancel to zero. f6_NewPart steps a bar's part marker through the available substyles
 * under an undo step.
 */
#include "song/settings/bar_settings_status.h"

#include <cstdlib>

#include "core/chord/chord_symbol_chars.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/string_lookup.h"
#include "core/undo_snapshots.h"
#include "song/pending_application_core.h"
#include "song/pending_song_editing.h"
#include "song/settings/bar_markers.h"
#include "song/settings/bar_tempo.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/settings/song_settings.h"
#include "song/settings/song_summary.h"
#include "song/settings/time_signatures.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"

namespace {

// Choruses run from 0 to 40, and 0 is the song level.
constexpr int32_t kLastChorus = 40;
// Special chorus value meaning every chorus 0..40.
constexpr int32_t kAllChoruses = 99;
// Type argument passed to the song-level getters.
constexpr uint8_t kV7 = 0;

bool ValidBar(int32_t bar) {
    return bar >= 0 && bar <= 255;
}

// Returns null when Shared is missing or an index falls outside the table, so callers simply skip
// that record.
const Tf5ChorusChange* Block(int32_t chorus, int32_t bar) {
    return Shared && ValidBar(bar) && chorus >= 0 && chorus <= kLastChorus
               ? &Shared->f5ChorusChanges[chorus][bar]
               : nullptr;
}

template <typename Array>
int32_t SumOfArray(const Array& values, bool absolute) {
    int32_t sum = 0;
    for (const auto v : values) {
        sum += absolute ? std::abs(static_cast<int32_t>(v)) : static_cast<int32_t>(v);
    }
    return sum;
}

// The fields of one chorus record that count as settings; the offsets,
// markers and section letters do not.
int32_t CountedFields(const Tf5ChorusChange& r) {
    // The percent tempo change and the fade amounts count by absolute value, strings count by
    // length, and the other fields are added as stored.
    int32_t sum = r.BeatsThisBar + r.TempoChangeTo + std::abs(r.PercentChangeInTempo) +
                  r.KeySignatureChangeTo;
    sum += SumOfArray(r.PatchChangesForInstrument, false);
    sum += SumOfArray(r.MelodyThruHarmonyChange, false);
    sum += SumOfArray(r.MelodyThruHarmonyBeat, false);
    sum += r.ThruHarmonyChange + r.ThruHarmonyBeat;
    sum += r.StyleChangesAtAnyBar.length() + r.NotationStartANewLine;
    sum += r.LiveKitsStyleCHangeName.length();
    sum += SumOfArray(r.NothingMuteNormalChangeFadeLouder_BDPGSMSTAll, false);
    sum += SumOfArray(r.NothingMuteNormalChangeFadeLouderAMOUNT_BDPGSMSTAll, true);
    sum += SumOfArray(r.LiveLayersStyleCHange, false);
    sum += SumOfArray(r.ChorusChangeFutureBytes, false);
    return sum;
}

// Sums, for each of the 8 instruments, the GM2 patch and the HB patch number. Both are read with
// f5Source, so a chorus's own zero is not replaced by the song-level value.
int32_t PatchSumOfChorus(int32_t chorus, int32_t bar) {
    int32_t sum = 0;
    for (int32_t instrument = 0; instrument <= 7; ++instrument) {
        THBPatch patch{};
        sum += ChorusBarGetBarGM2Patch(chorus, instrument, bar, true);
        sum += GetChorusBarHBPatch(chorus, instrument, bar, true, patch);
    }
    return sum;
}

int32_t HarmonySumOfChorus(int32_t chorus, int32_t bar) {
    int32_t sum = 0;
    for (int32_t m = 0; m <= 1; ++m) {
        sum += ChorusBarGetHarmonyChange(chorus, m, bar, true);
        sum += ChorusBarGetBeatHarmonyChange(chorus, m, bar, true);
    }
    return sum;
}

// Nonzero once the chorus has a tempo, percent change, new notation line, patch or harmony setting
// at the bar.
int32_t ChorusSum(int32_t chorus, int32_t bar) {
    return std::abs(ChorusBarGetPercentTempoChange(chorus, bar, kV7, true)) +
           ChorusBarGetTempoNum(chorus, bar, true) +
           ChorusBarGetNotationLayoutNewLine(chorus, bar, kV7, true) +
           PatchSumOfChorus(chorus, bar) + HarmonySumOfChorus(chorus, bar);
}

int32_t BarTimeSignature(int32_t bar) {
    return NV ? NV->BarTimeSig[bar] : 0;
}

int32_t BarTempo(int32_t bar) {
    return BarTempoNum ? (*BarTempoNum)[bar] : 0;
}

// The song-level settings of the bar, without its key change.
int32_t SongLevelSum(int32_t bar) {
    // A style change adds its name's length, so any style change makes the sum positive.
    return static_cast<int32_t>(internalGetStyleChange(bar).size()) + BarTempo(bar) +
           std::abs(InternalGetPercentTempoChange(bar, kV7)) + BarTimeSignature(bar) +
           InternalGetNotationLayoutNewLine(bar, kV7);
}

// Stops at the first chorus whose sum is nonzero.
bool AnyChorus(int32_t bar, int32_t (*sum)(int32_t chorus, int32_t bar)) {
    for (int32_t chorus = 0; chorus <= kLastChorus; ++chorus) {
        if (sum(chorus, bar) != 0) {
            return true;
        }
    }
    return false;
}

// Checks bars 1..255; bar 0 is not looked at.
bool AnyBar(bool (*atBar)(int32_t bar)) {
    for (int32_t bar = 1; bar <= 255; ++bar) {
        if (atBar(bar)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// For chorus 99 the loop stops once the sum reaches 1, so the result is a presence test rather
// than a full total. When no record counts, a non-empty OL settings string for the bar still gives
// 1.
int32_t f5ChorusesTotalForBarChorus(int32_t bar, int32_t chorus) {
    const int32_t first = chorus == kAllChoruses ? 0 : chorus;
    const int32_t last = chorus == kAllChoruses ? kLastChorus : chorus;
    int32_t sum = 0;
    for (int32_t c = first; c <= last; ++c) {
        if (const Tf5ChorusChange* r = Block(c, bar)) {
            sum += CountedFields(*r);
        }
        if (sum >= 1) {
            break;
        }
    }
    if (sum != 0) {
        return sum;
    }
    return GetOLSettingsStringForBarChorus(bar, chorus).empty() ? 0 : 1;
}

int32_t f5ChorusesTotalForBar(int32_t bar) {
    return f5ChorusesTotalForBarChorus(bar, kAllChoruses);
}

bool AnyVolumeChangesAtBar(int32_t bar) {
    for (int32_t chorus = 0; chorus <= kLastChorus; ++chorus) {
        const Tf5ChorusChange* r = Block(chorus, bar);
        if (r && SumOfArray(r->NothingMuteNormalChangeFadeLouder_BDPGSMSTAll, false) != 0) {
            return true;
        }
    }
    return false;
}

bool AnyVolumeChanges() {
    return AnyBar(AnyVolumeChangesAtBar);
}

bool AnyLiveKitsChangesAtBar(int32_t bar) {
    for (int32_t chorus = 0; chorus <= kLastChorus; ++chorus) {
        const Tf5ChorusChange* r = Block(chorus, bar);
        if (r && !r->LiveKitsStyleCHangeName.empty()) {
            return true;
        }
    }
    return false;
}

bool AnyLiveKitsChanges() {
    return AnyBar(AnyLiveKitsChangesAtBar);
}

// Without NV, or for a bar outside 0..255, the cached flag keeps its old value.
void AssignF5Status(int32_t bar) {
    if (!NV || !ValidBar(bar)) {
        return;
    }
    int32_t total = SongLevelSum(bar);
    for (int32_t chorus = 0; chorus <= kLastChorus; ++chorus) {
        total += ChorusSum(chorus, bar);
    }
    total += AnyStyleChangesForBar(true, bar) ? 1 : 0;
    total += f5ChorusesTotalForBar(bar) + GetBarSongKeyNum(bar, kV7);
    NV->F5Empty[bar] = total <= 0;
}

void AssignAllF5Status() {
    for (int32_t bar = 0; bar <= 255; ++bar) {
        AssignF5Status(bar);
    }
}

// Marks every bar empty without looking at its settings.
void AssignAllF5Empty() {
    if (!NV) {
        return;
    }
    for (int32_t bar = 0; bar <= 255; ++bar) {
        NV->F5Empty[bar] = true;
    }
}

bool ALLF5Empty() {
    if (!NV) {
        return true;
    }
    for (int32_t bar = 0; bar <= 255; ++bar) {
        if (!NV->F5Empty[bar]) {
            return false;
        }
    }
    return true;
}

// Chorus 0 adds the song-level key, settings and style changes to its own sums. Any other chorus
// counts only the values set for it.
bool GetF5StatusEmpty(int32_t bar, int32_t chorus) {
    if (!ValidBar(bar)) {
        return true;
    }
    int32_t sum = 0;
    if (chorus == 0) {
        sum = GetBarSongKeyNum(bar, kV7) + SongLevelSum(bar) +
              (AnyStyleChangesForBar(true, bar) ? 1 : 0) + f5ChorusesTotalForBarChorus(bar, 0);
    }
    sum += ChorusSum(chorus, bar) + f5ChorusesTotalForBarChorus(bar, chorus);
    return sum == 0;
}

// Returns text unchanged when the cache says the bar is empty. Otherwise each present setting
// appends its phrase after heading 22246. For example, time signature 3 and tempo 90 add the
// time-signature string with "3/4. ", then the tempo string with "90. ".
std::string F5String(const std::string& text, int32_t bar) {
    if (!NV || !ValidBar(bar) || NV->F5Empty[bar]) {
        return text;
    }
    // start records the heading's length, so a heading with nothing after it is never returned.
    std::string s = SR80(22246);
    const size_t start = s.size();
    if (const int32_t n = BarTimeSignature(bar); n != 0) {
        s += SR80(22247) + std::to_string(n) + "/4. ";
    }
    if (const int32_t n = BarTempo(bar); n != 0) {
        s += SR80(22248) + std::to_string(n) + ". ";
    }
    if (const int32_t n = InternalGetPercentTempoChange(bar, kV7); n != 0) {
        s += SR80(22249) + std::to_string(n) + "%. ";
    }
    if (AnyChorus(bar, PatchSumOfChorus)) {
        s += SR80(22250);
    }
    if (AnyChorus(bar, HarmonySumOfChorus)) {
        s += SR80(22251);
    }
    if (const int32_t key = GetBarSongKeyNum(bar, kV7); key > 0) {
        s += SR80(30266) + FnKeyName(key);
    }
    if (const std::string style = internalGetStyleChange(bar); !style.empty()) {
        s += SR80(22252) + style + ". ";
    } else if (AnyStyleChanges(true)) {
        s += SR80(30267);
    }
    if (InternalGetNotationLayoutNewLine(bar, kV7) != 0) {
        s += SR80(22253);
    }
    if (AnyLiveKitsChangesAtBar(bar)) {
        s += SR80(30268);
    }
    if (AnyVolumeChangesAtBar(bar)) {
        s += SR80(30269);
    }
    if (!GetOLSettingsStringForBarChorus(bar, kAllChoruses).empty()) {
        s += SR80(36327);
    }
    return s.size() > start ? s : text;
}

// Cycles the marker 0, 1, ..., TotalSubstyles, then 0 again. With 4 substyles, marker 4 goes back
// to 0, except at the chorus start bar, where it goes to 1.
void f6_NewPart(int32_t bar) {
    if (!ValidBar(bar)) {
        return;
    }
    SetUndo(SR80(3530), true, false, false, false);
    const int32_t old = GetMultiPartMarker(bar);
    int32_t marker = old < TotalSubstyles() ? old + 1 : 0;
    if (marker == 0 && bar == SongChorusBegin) {
        marker = 1;  // the chorus start always has a marker
    }
    SetMultiPartMarker(bar, static_cast<uint8_t>(marker), true);
    // When the old marker was not 1 and the new-line type is 3, the chord layout is rebuilt. HRow
    // then moves to the row of the bar at NOW, for measures 0..2000, before hook 38 runs.
    if (old != 1 && FnNewLineType() == 3) {
        AssignRCChords();
        RedrawTheNotationWindow();
        const int32_t measure = BarOfAnyTick(WLNOW, false);
        if (Shared && measure >= 0 && measure <= 2000) {
            HRow = Shared->RowOfMeasure[measure];
        }
        JVWHook(38, true, 0);
    }
    // Cleared after every marker change.
    ImmediatePlayBack = false;
}

void DisplayBarInfo() {}

void DrawPartMarkersandBarNumbers() {}
