/*
 * Packs and unpacks the mask bytes of each style grid cell (Mask, NewMask1, NewMask2, ChordMask),
 * and the Calculated* builders pack what the getters unpack. Bass and comping push data are packed
 * into the record's NextLocation. PushTheTrack reshapes one track around a push point: it trims
 * notes that would overlap, silences the events caught in the gap, and moves the pushed chord
 * earlier with a velocity boost. FindIndexOfTime turns each boundary time into an event index.
 */
#include "arrange/pattern_masks.h"

#include <algorithm>

#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "song/pending_application_core.h"
#include "song/settings/meter_chase.h"
#include "song/settings/song_reset.h"
#include "song/settings/style_switch.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"

namespace {

// The feel of the style maker's drum pattern, else the style's.
bool StraightFeel() {
    // Inside the style maker, the loaded drum pattern's TimeBase decides the feel, and 16 counts
    // as straight.
    if (SSIOScreen)
        return NV3->SDr.TimeBase == 16;
    return F4StyleIsStraight;
}

bool IsNote(const BigEvent& ev) {
    // Status bytes below 0xA0 are note-off and note-on, so controllers and other events are left
    // out of trimming, silencing and boosting.
    return ev.Data[0] < 0xA0;
}

}  // namespace

uint8_t BarMask(int32_t row, int32_t col) {
    // The bar mask is the high nibble of Mask; BeatMask takes only the low three bits, so bit 3 is
    // read by neither.
    return SV->Mask[row][col] / 16;
}
uint8_t BeatMask(int32_t row, int32_t col) {
    return SV->Mask[row][col] & 7;
}
uint8_t TempoMask(int32_t row, int32_t col) {
    // NewMask1 holds the tempo in bits 4-6 and the degree in the low nibble; bit 7 is the muted
    // flag that CalculatedMask1 writes.
    return (SV->NewMask1[row][col] >> 4) & 7;
}
uint8_t GRomanMask(int32_t row, int32_t col) {
    return SV->NewMask1[row][col] & 15;
}
uint8_t HalfOctaveMask(int32_t row, int32_t col) {
    return SV->NewMask2[row][col] & 3;
}

uint8_t LiveDrumFillTypeMask(int32_t row, int32_t col) {
    // The fill-type bits (bits 2-3 of NewMask2) count only on row 2; every other row reads 0.
    return row == 2 ? (SV->NewMask2[row][col] >> 2) & 3 : 0;
}

int32_t Jump(int32_t row, int32_t col) {
    const int32_t nibble = SV->ChordMask[row][col] >> 4;
    // Example: nibble 14 gives 14 - 16 = -2.
    return nibble <= 8 ? nibble : nibble - 16;
}

bool AllowMask(int32_t, int32_t) {
    return true;
}

uint8_t ChordType(int32_t rowNum, int32_t colNum, int32_t theLocation) {
    // The style maker's cell (SSRow, SSCol) is range-checked before its location is compared.
    const bool applies =
        theLocation == 0 || (SSRow >= 0 && SSRow < 40 && SSCol >= 0 && SSCol < 30 &&
                             theLocation == SV->Location[SSRow][SSCol]);
    return applies ? SV->ChordMask[rowNum][colNum] & 15 : 0;
}

uint8_t CalculatedBarBeatMask(int32_t barMask, int32_t beatMask, bool) {
    return static_cast<uint8_t>((beatMask + barMask * 16) & 255);
}

uint8_t CalculatedChordMask(int32_t theChordType, int32_t theJump) {
    // A negative jump wraps into the high nibble. Type 5 with jump -2 gives (5 - 32) & 255 = 229 =
    // 0xE5, which Jump reads back as -2.
    return static_cast<uint8_t>((theChordType + theJump * 16) & 255);
}

uint8_t CalculatedMask1(int32_t theRoman, int32_t theTempo) {
    // The muted bit comes from the style maker's current cell, not from the arguments.
    const bool muted = PatternMuted(static_cast<uint8_t>(SSRow), static_cast<uint8_t>(SSCol));
    return static_cast<uint8_t>(((theTempo * 16 + theRoman) & 0x7F) | (muted ? 0x80 : 0));
}

uint8_t CalculatedMask2(int32_t theHalfOctave, int32_t liveDrumFillType) {
    return static_cast<uint8_t>(liveDrumFillType * 4 + (theHalfOctave & 3));
}

void StorePushedBassData(int32_t, int32_t, int32_t percentage, int32_t ticks) {
    // Row and column are unused. The percentage goes in the high byte and the ticks in the low
    // one, so 50 and 30 store 50 * 256 + 30 = 12830, which PushedPercentage and PushedTicks split
    // again.
    NV3->SB.NextLocation = static_cast<int16_t>(percentage * 256 + (ticks & 255));
}

void StorePushedKompData(int32_t, int32_t, int32_t percentage, int32_t ticks) {
    NV3->SC.NextLocation = static_cast<int16_t>(percentage * 256 + (ticks & 255));
}

uint8_t PushedPercentage(int32_t data) {
    return static_cast<uint8_t>((data >> 8) & 255);
}
uint8_t PushedTicks(int32_t data) {
    return static_cast<uint8_t>(data & 255);
}

uint8_t OverallSubstyle() {
    const int32_t mode = ThisMode();
    // Modes 0, 2, 6 and 8 are substyle 1; every other mode is substyle 2.
    return mode == 0 || mode == 2 || mode == 6 || mode == 8 ? 1 : 2;
}

uint8_t EndingSubstyle() {
    const int32_t mode = Modeof(Shared->RCTotalBarsSmall);
    return mode == 0 || mode == 2 || mode == 6 || mode == 8 ? 1 : 2;
}

int32_t DefaultPushedAmount() {
    // Swing feel returns 35; straight feel returns 60 above tempo 99, else 30.
    if (!StraightFeel())
        return 35;
    return SongNewTempo > 99 ? 60 : 30;
}

uint8_t TheVelocityBoost() {
    return GetStyleByte(27, JVWI->PushedVelocityBoost);
}

int32_t FindIndexOfTime(int32_t theTime, uint8_t theTrack) {
    TTrack* track = Tr[theTrack];
    if (!track)
        return 0;
    const int32_t n = track->xPlayHd;
    if (n == 0)
        return 0;
    int32_t lo = 0;
    int32_t hi = n - 1;
    // Halves the range until fewer than 20 events remain, in at most 101 steps, and an exact stamp
    // match stops it early. The backward and forward scans below finish the search.
    for (int steps = 0; hi - lo >= 20 && steps < 101; ++steps) {
        const int32_t mid = (lo + hi) / 2;
        const int32_t stamp = EvStamp(theTrack, static_cast<uint16_t>(mid));
        if (stamp < theTime) {
            lo = mid;
        } else if (stamp > theTime) {
            hi = mid;
        } else {
            lo = mid;
            break;
        }
    }
    // Equal stamps may lie before the midpoint that matched.
    while (lo > 0 && EvStamp(theTrack, static_cast<uint16_t>(lo - 1)) >= theTime)
        --lo;
    for (int32_t i = lo; i < n; ++i) {
        if (EvStamp(theTrack, static_cast<uint16_t>(i)) >= theTime)
            return i;
    }
    // Returns n + 1 rather than n, which is why PushTheTrack clamps each index with std::min
    // before using it as a bound.
    return n + 1;
}

void PushTheTrack(uint8_t theTrack, int32_t pushStartTime, int32_t thePush) {
    TTrack* track = Tr[theTrack];
    if (!track)
        return;
    // Nothing is pushed within the first numerator * 240 + 15 ticks.
    if (pushStartTime <= Shared->OverallTimeSigNumerator * 240 + 15)
        return;
    int32_t strum = 0;
    if (theTrack >= 2 && theTrack <= 4 && GuitarStyle(theTrack)) {
        // Strummed guitar chords spread over time. 70% of the strum width, clamped to 25..90
        // ticks, extends the pushed window past the push point and starts it that much earlier, so
        // the whole strum moves together.
        strum = MSToTicks(Shared->CurrentStrumWidthMSOfTrack[theTrack - 2]) * 70 / 100;
        if (strum > 0)
            strum = std::clamp(strum, 25, 90);
    }
    const int32_t end = strum > 0 ? pushStartTime + strum : pushStartTime + 10;
    if (strum > 0)
        pushStartTime -= strum;
    // Events from cutOff up to the push point fill the gap the pushed chord leaves. The margin is
    // 40 ticks for straight feel and 50 for swing.
    const int32_t cutOff = pushStartTime - thePush - (F4StyleIsStraight ? 40 : 50);
    const int32_t n = track->xPlayHd;
    const int32_t a = std::min(FindIndexOfTime(pushStartTime - StyleBeats * 480, theTrack), n);
    const int32_t b = std::min(FindIndexOfTime(cutOff, theTrack), n);
    const int32_t p = std::min(FindIndexOfTime(pushStartTime, theTrack), n);
    const int32_t e = std::min(FindIndexOfTime(end, theTrack), n);
    BigEvent ev{};
    // Notes starting up to a style length before cutOff that still sound at pushStart - push are
    // cut to end 10 ticks before it. Example, straight feel, push start 1920, push 60: a note at
    // 1440 lasting 480 gets over = 70 and ends at 1850.
    for (int32_t i = a; i < b; ++i) {
        track->ReadEvt(ev, static_cast<uint16_t>(i));
        const int32_t over = ev.Stamp + ev.Dur - pushStartTime + thePush + 10;
        if (IsNote(ev) && ev.Stamp + ev.Dur >= pushStartTime - thePush) {
            ev.Dur = static_cast<uint16_t>(ev.Dur > over ? ev.Dur - over : 0);
            track->WriteEvt(ev, static_cast<uint16_t>(i));
        }
    }
    // Events in the gap move to cutOff, and notes get velocity 0 so they act as note-offs; in the
    // example, an event at 1900 goes to 1820.
    for (int32_t i = b; i < p; ++i) {
        track->ReadEvt(ev, static_cast<uint16_t>(i));
        ev.Stamp = cutOff;
        if (IsNote(ev))
            ev.Data[2] = 0;
        track->WriteEvt(ev, static_cast<uint16_t>(i));
    }
    const uint8_t boost = TheVelocityBoost();
    // Pushed events move earlier by thePush and lengthen by thePush - 2, so each ends 2 ticks
    // sooner than before. Notes gain the style's velocity boost, capped at 127, except on track 2.
    // A controller 89 with value 0 ends the pushed span.
    for (int32_t i = p; i < e; ++i) {
        track->ReadEvt(ev, static_cast<uint16_t>(i));
        const bool stopMarker = (ev.Data[0] & 0xF0) == 0xB0 && ev.Data[1] == 89 && ev.Data[2] == 0;
        if (stopMarker)
            break;
        ev.Stamp -= thePush;
        if (thePush > 1)
            ev.Dur = static_cast<uint16_t>(ev.Dur + thePush - 2);
        if (IsNote(ev) && theTrack != 2)
            ev.Data[2] = static_cast<uint8_t>(std::min(ev.Data[2] + boost, 127));
        track->WriteEvt(ev, static_cast<uint16_t>(i));
    }
}
