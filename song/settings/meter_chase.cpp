/*
 * Finds the meter in force at a measure or at a tick time by walking the measures from the start
 * at 120 ticks per beat. The result goes into the shared record that Meter() returns, so each
 * chase overwrites what earlier calls left there. Measures below 3 take StyleBeats and later ones
 * take the song's RCTimeSig table. EChaseTime first moves each track's current event index to the
 * time and then chases the meter. The millisecond conversions turn the chord-separation settings
 * into ticks at 120 per quarter.
 */
#include "song/settings/meter_chase.h"

#include <algorithm>

#include "core/globals_gen.h"
#include "song/round_half_even.h"
#include "song/tracks/track_store.h"

int32_t LastReadTime = 0;

namespace {

// Writes beats, 4, measure, offset and 120 into the record in field order. Nothing happens while
// Meter() is null.
void SetMeterVars(uint8_t beats, uint16_t measure, int32_t offset) {
    if (MeterVarsRec* m = Meter()) {
        *m = {beats, 4, measure, offset, 120};
    }
}

}  // namespace

MeterVarsRec* Meter() {
    return static_cast<MeterVarsRec*>(MeVars);
}

uint8_t RCTimeSigOfMeasure(uint16_t measure) {
    if (measure < 3) {
        return StyleBeats;
    }
    // From measure 3 on, the table is read at measure - 2, capped at 2000, so measure 3 reads
    // entry 1. Without Shared, StyleBeats is used.
    return Shared ? Shared->RCTimeSig[std::min(measure - 2, 2000)] : StyleBeats;
}

void ChaseMeterMeasure(uint16_t measure) {
    int32_t sum = 0;
    // Measure 0 skips the loop and so keeps StyleBeats at offset 0.
    uint8_t beats = RCTimeSigOfMeasure(0);
    for (uint32_t k = 1; k <= measure; ++k) {
        beats = RCTimeSigOfMeasure(static_cast<uint16_t>(k));
        // A zero time signature counts as 4 beats here, unlike ChaseMeter, which falls back to
        // StyleBeats.
        if (beats == 0) {
            beats = 4;
        }
        // Only measures before the target add to the offset: measure 3 after two 4-beat measures
        // starts at 960.
        if (k < measure) {
            sum += beats * 120;
        }
    }
    SetMeterVars(beats, measure, sum);
}

void ChaseMeter(int32_t searchTime) {
    int32_t start = 0;
    int32_t reach = 0;
    uint32_t k = 1;
    uint16_t found = 1;
    uint8_t beats = StyleBeats;  // a negative time sets no beats of its own
    // start and reach stay equal while the walk advances. A measure that ends after searchTime
    // raises only reach and ends the loop. In 4/4, time 500 stops in measure 2 at offset 480, and
    // time 480 also lands in measure 2. A negative time gives measure 1 at offset 0.
    while (reach <= searchTime) {
        beats = RCTimeSigOfMeasure(static_cast<uint16_t>(k));
        if (beats == 0) {
            beats = StyleBeats;
        }
        if (beats == 0) {
            break;  // no beats at all: the walk could never move on
        }
        found = static_cast<uint16_t>(k);
        if (start + beats * 120 <= searchTime) {
            ++k;
            start += beats * 120;
        }
        reach += beats * 120;
    }
    SetMeterVars(beats, found, start);
}

void TimetoTicks(int32_t& time, uint16_t measure, uint8_t beat, int32_t ticks) {
    ChaseMeterMeasure(measure);
    const MeterVarsRec* m = Meter();
    const int32_t offset = m ? m->MeterOffset : 0;
    // Measure 2 in 4/4, beat 3, 10 ticks gives 480 + 240 + 10 = 730. The meter record is left on
    // that measure.
    time = offset + (beat - 1) * 120 + ticks;
}

int32_t QuarterNotesInMeasure(uint16_t measure) {
    ChaseMeterMeasure(measure);
    const MeterVarsRec* m = Meter();
    const int32_t n = std::max<int32_t>(m ? m->Numerator : 1, 1);
    // Chases back to WLNOW so that the shared meter again describes that time instead of the
    // queried measure.
    ChaseMeter(WLNOW);
    return n;
}

void EChaseTime(int32_t searchTime) {
    for (uint8_t i = 0; i < kTrackCount; ++i) {
        TTrack* track = Tr[i];
        // Null or empty tracks keep their previous CurrentEvIndex and BeforeEnd.
        if (!track || track->PlayEvCount == 0) {
            continue;
        }
        NV->CurrentEvIndex[i] = 0;
        NV->BeforeEnd[i] = false;
        for (uint16_t pos = 0; pos < track->PlayEvCount; ++pos) {
            BigEvent ev;
            track->ReadEvt(ev, pos);
            NV->CurrentEvIndex[i] = pos;
            // Stops at the first event at or after searchTime and sets BeforeEnd. If no event
            // qualifies, the index ends on the last event and BeforeEnd stays false.
            if (ev.Stamp >= searchTime) {
                NV->BeforeEnd[i] = true;
                break;
            }
        }
    }
    ChaseMeter(searchTime);
}

int32_t ReadTime(const BigEvent& ev) {
    LastReadTime = ev.Stamp;
    return ev.Stamp;
}

int32_t MillisecondsToTicks(int32_t ms, int32_t ppq, int32_t tempo) {
    // The result is ppq times seconds times beats per second: 30 ms at ppq 120 and tempo 120 is
    // 120 * 0.03 * 2 = 7.2, which rounds to 7.
    return static_cast<int32_t>(RoundHalfEven(ppq * (ms / 1000.0) * (tempo / 60.0)));
}

int32_t ChordNoteSeparationTicks(int32_t tempo) {
    // The result is at least 1 tick, so a short setting at a slow tempo never yields 0.
    return std::max(1, MillisecondsToTicks(JVWI->xMaxChordNoteSeparation, 120, tempo));
}

int32_t ChordTotalSeparationTicks(int32_t tempo) {
    return std::max(1, MillisecondsToTicks(JVWI->xMaxChordTotalSeparation, 120, tempo));
}
