/*
 * Measures how a track's notes sit against a 120-tick beat, working only on a copied vector of its
 * events. xGetTickOffset averages how far qualifying on-beat notes lie from the beat.
 * ThreeGet8ThNoteSpacing takes such a lateness, shifts and scales each note time, and averages the
 * gaps of note pairs that end on a beat, together with on-beat and off-beat velocities and
 * durations. Get8ThNoteSpacing can try three time-factor/straight hypotheses, keep the one that
 * counts the most pairs and measure again with it. A missing or empty track falls back to the
 * tempo tables for the style's feel.
 */
#include "song/tracks/swing_measurement.h"

#include <algorithm>
#include <vector>

#include "song/round_half_even.h"
#include "song/settings/feel_tables.h"
#include "song/tracks/track_store.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

constexpr uint8_t kSoloistTrack = 6;

// Copies every playable event of Tr[track] through ReadEvt. A track number out of range, or an
// empty slot in Tr, gives an empty vector, which callers treat as an empty track.
std::vector<BigEvent> EventsOf(uint8_t track) {
    std::vector<BigEvent> events;
    if (track >= kTrackCount || !Tr[track])
        return events;
    TTrack& t = *Tr[track];
    events.resize(t.PlayEvCount);
    for (uint16_t i = 0; i < t.PlayEvCount; ++i)
        t.ReadEvt(events[i], i);
    return events;
}

// Only 2 selects the doubled scale; every other value, 0 included, counts as 1.
uint8_t Factor(uint8_t timeFactor) {
    return timeFactor == 2 ? 2 : 1;
}

// Keeps the position inside the beat in 0..119 even for negative stamps: -5 gives ((-5 % 120) +
// 120) % 120 = 115.
int32_t Mod120(int32_t t) {
    return ((t % 120) + 120) % 120;
}

}  // namespace

int32_t xGetTickOffset(uint8_t track) {
    const std::vector<BigEvent> events = EventsOf(track);
    // Every track except the soloist's track 6 asks the tempo tables with soloMode set.
    const bool soloMode = track != kSoloistTrack;
    if (events.empty()) {
        return F4StyleIsStraight ? TempoToEvenLateness(SongNewTempo, 1, soloMode)
                                 : TempoToJazzLateness(SongNewTempo, 1, soloMode);
    }
    // Only notes longer than 40 ticks count, or longer than 20 when IsDouble is 2.
    const int32_t longEnough = 40 / Factor(NewVar->Q2T.IsDouble);
    // Either tempo above 200 widens the late window from 24 to 35 ticks.
    const int32_t window = (NewVar->Q2T.OldTempo > 200 || NewVar->Q2T.NewTempo > 200) ? 35 : 24;
    int32_t total = 0;
    int32_t count = 0;
    // Stamp of the last counted note. A note counts only more than 90 ticks after it, so close
    // neighbours within one beat are not averaged twice.
    int32_t lastCounted = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        const BigEvent& ev = events[i];
        if (!IsMIDINote(ev))
            continue;
        int32_t pos = Mod120(ev.Stamp);
        // A long note in the last nine ticks of a beat (111..119) is taken as early only if a note
        // follows more than 24 ticks later. 115 then becomes -5.
        if (pos >= 111 && i + 1 < events.size() && ev.Dur > longEnough &&
            IsMIDINote(events[i + 1]) && events[i + 1].Stamp - ev.Stamp > 24) {
            pos -= 120;  // played early, just before the next beat
        }
        if ((pos < 0 || pos <= window) && ev.Dur > longEnough && ev.Stamp - lastCounted > 90) {
            total += pos;
            ++count;
            lastCounted = ev.Stamp;
        }
    }
    // Example: counted positions 10, 14 and -4 give 20 / 3 = 6.67, returned as 7. With nothing
    // counted the lateness is 0, not the tempo table's value.
    return count == 0 ? 0 : static_cast<int32_t>(RoundHalfEven(double(total) / count));
}

SwingMeasure ThreeGet8ThNoteSpacing(uint8_t track, int32_t lateness, uint8_t timeFactor,
                                    bool straight) {
    // Each note time becomes f * (stamp - lateness), clamped at 0. With f = 2 a 60-tick sixteenth
    // gap reads as a 120-tick beat.
    const int32_t f = Factor(timeFactor);
    // A pair counts only when the gap from the previous note is in [low, high): 40..79 ticks for
    // straight, 25..64 for swung.
    const int32_t low = straight ? 40 : 25;
    const int32_t high = straight ? 80 : 65;
    int64_t beatVel = 0, offVel = 0, distance = 0, beatDur = 0, offDur = 0;
    int32_t beatVelN = 0, offVelN = 0, beatDurN = 0, offDurN = 0;
    SwingMeasure m;
    int32_t prevTime = 0;
    int32_t prevDur = 0;
    for (const BigEvent& ev : EventsOf(track)) {
        if (!IsMIDINote(ev))
            continue;
        const int32_t time = std::max(0, f * (ev.Stamp - lateness));
        const int32_t p = time % 120;
        // Velocity classes: on-beat is position 0 or 100..119 (a little early), off-beat is
        // 45..95. Notes elsewhere add to neither average.
        if (p == 0 || p >= 100) {
            beatVel += ev.Data[2];
            ++beatVelN;
        } else if (p >= 45 && p <= 95) {
            offVel += ev.Data[2];
            ++offVelN;
        }
        const int32_t d = time - prevTime;
        // The later note of a pair must land within 12 ticks of a beat and last longer than 15 / f
        // ticks. Example, straight: previous note at 200 (position 80), this at 240, so d = 40
        // counts.
        if (d >= low && d < high && ev.Dur > 15 / f && (p <= 12 || p >= 108)) {
            distance += d;
            ++m.pairs;
            // The earlier note of the pair supplies the off-beat duration, kept only when 20..60
            // ticks. The beat note supplies the beat duration when 30..70.
            if (prevDur >= 20 && prevDur <= 60) {
                offDur += prevDur;
                ++offDurN;
            }
            if (ev.Dur >= 30 && ev.Dur <= 70) {
                beatDur += ev.Dur;
                ++beatDurN;
            }
        }
        // Updated for every note, counted or not, so d always spans two consecutive notes.
        prevTime = time;
        prevDur = ev.Dur;
    }
    if (m.pairs == 0)
        return m;
    // Spacing is where the off-beat note sits inside the beat: a mean gap of 60 gives 60 (even),
    // 40 gives 80. The clamp keeps the result in 0..120.
    m.spacing = static_cast<uint8_t>(std::clamp<int64_t>(120 - distance / m.pairs, 0, 120));
    if (beatVelN)
        m.beatVelocity = static_cast<uint8_t>(beatVel / beatVelN);
    if (offVelN)
        m.offBeatVelocity = static_cast<uint8_t>(offVel / offVelN);
    if (beatDurN)
        m.beatDuration = static_cast<int16_t>(beatDur / beatDurN);
    if (offDurN)
        m.offBeatDuration = static_cast<int16_t>(offDur / offDurN);
    return m;
}

uint8_t Get8ThNoteSpacing(uint8_t track, int32_t lateness, uint8_t& beatVelocity,
                          uint8_t& offBeatVelocity, uint8_t& timeFactor, bool& straight,
                          bool autoDetect, int16_t& beatDuration, int16_t& offBeatDuration) {
    // Missing or empty track: the style's straight flag and fixed defaults (velocities 70,
    // durations 40) are reported, and the spacing comes from the tempo tables. timeFactor is left
    // as passed.
    if (track >= kTrackCount || !Tr[track] || Tr[track]->PlayEvCount == 0) {
        const bool soloMode = track != kSoloistTrack;
        straight = F4StyleIsStraight;
        beatVelocity = offBeatVelocity = 70;
        beatDuration = offBeatDuration = 40;
        return static_cast<uint8_t>(straight ? TempoToEven8Ths(SongNewTempo, soloMode)
                                             : TempoToJazz8Ths(SongNewTempo, soloMode));
    }
    if (autoDetect) {
        struct Hypothesis {
            uint8_t factor;
            bool straight;
        };
        const Hypothesis hypotheses[3] = {{1, false}, {1, true}, {2, true}};
        int32_t pairs[3];
        for (int h = 0; h < 3; ++h) {
            pairs[h] = ThreeGet8ThNoteSpacing(track, lateness, hypotheses[h].factor,
                                              hypotheses[h].straight)
                           .pairs;
        }
        int winner = 0;
        // Swing eighths (hypothesis 0) win every tie. Hypotheses 1 and 2 need strictly more pairs
        // than both others, so equal counts of 5, 5, 3 keep hypothesis 0.
        if (pairs[1] > pairs[0] && pairs[1] > pairs[2])
            winner = 1;
        else if (pairs[2] > pairs[0] && pairs[2] > pairs[1])
            winner = 2;
        timeFactor = hypotheses[winner].factor;
        straight = hypotheses[winner].straight;
    }
    // Measures once more with the chosen or given factor and flag. With autoDetect this makes a
    // fourth pass, and the pair count is dropped from the result.
    const SwingMeasure m = ThreeGet8ThNoteSpacing(track, lateness, timeFactor, straight);
    beatVelocity = m.beatVelocity;
    offBeatVelocity = m.offBeatVelocity;
    beatDuration = m.beatDuration;
    offBeatDuration = m.offBeatDuration;
    return m.spacing;
}
