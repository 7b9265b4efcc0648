/*
 * Re-times the notes of a track from a measured feel to a desired one through the shared record
 * NewVar->Q2T. Q2TCalculateData fills in the current lateness, eighth spacing, velocities and
 * durations. The setup and wrapper functions set the desired lateness and spacing, mostly from the
 * tempo tables. xQuantizeToTempo then runs QuantizePass, which moves notes by desired minus
 * current, so the track must be measured before a pass.
 */
#include "song/tracks/quantize_to_tempo.h"

#include <algorithm>
#include <array>
#include "core/text_cuts.h"
#include "song/pending_application_core.h"
#include "song/pending_command_routing.h"
#include "song/pending_divareza.h"
#include "song/round_half_even.h"
#include "song/settings/bar_tempo.h"
#include "song/settings/feel_tables.h"
#include "song/tracks/swing_measurement.h"
#include "song/tracks/track_store.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

constexpr uint8_t kSoloistTrack = 6;

TQ2T& Q() {
    return NewVar->Q2T;
}

// IsDouble is 1 or 2; a record never set up (0) must not divide by zero.
int32_t Doubling() {
    return Q().IsDouble == 2 ? 2 : 1;
}

// Rounds half to even, so 2.5 gives 2 and 3.5 gives 4.
int32_t Round(double value) {
    return static_cast<int32_t>(RoundHalfEven(value));
}

uint16_t ToDur(int64_t value) {
    return static_cast<uint16_t>(std::clamp<int64_t>(value, 0, 65535));
}

struct Window {
    int32_t lo, hi;
    // Empty when lo wrapped above hi: a Current8ths below 15 gives lo = Current8ths - 15 + 256, so
    // nothing is contained; negative positions never match.
    bool contains(int32_t pos) const { return pos >= 0 && lo <= hi && pos >= lo && pos <= hi; }
};

// One pass over the range; false when there was nothing to do.
bool QuantizePass(TTrack& track, uint16_t startCount, uint16_t endCount) {
    // EndCount 0 stands for the track's end, so an empty track or range returns false and stops
    // the caller's passes.
    if (endCount == 0)
        endCount = track.PlayEvCount;
    if (endCount == 0 || startCount >= endCount)
        return false;
    const int32_t d = Doubling();
    // Both differences are 0 right after xQ2TSetup. E.g. Current8ths 60 and Desired8ths 70 give d8
    // = 10 and a window of 45..75.
    const int32_t dL = Q().DesiredLateness - Q().CurrentLateness;
    const int32_t d8 = Q().Desired8ths - Q().Current8ths;
    const Window w{uint8_t(Q().Current8ths - 15), uint8_t(Q().Current8ths + 15)};
    int32_t adj = 0;
    int32_t prevT = 0;
    int32_t outStamp = 0;
    for (uint32_t i = startCount; i < endCount; ++i) {
        BigEvent e{};
        track.ReadEvt(e, uint16_t(i));
        if (!IsMIDINote(e))
            continue;
        BigEvent s = e;
        // t is the note's time with the current lateness removed, doubled when IsDouble is 2; pos
        // is its place within each 120-tick span.
        const int32_t t = e.Stamp * d - Q().CurrentLateness * d;
        const int32_t du = uint16_t(e.Dur * d);
        const int32_t gap = t - prevT;
        const int32_t pos = t % 120;
        int32_t dur = s.Dur;
        // In the window, adj becomes d8 when the gap since the previous note is at least w.lo
        // (checked in two steps), and otherwise keeps the previous note's adj; outside the window
        // it resets to 0.
        if (w.contains(pos)) {
            if (gap > w.hi)
                adj = d8;
            // Only a note whose doubled length reaches the window's end changes length, worked on
            // doubled ticks and halved back. A negative d8 adds 0.8 of |d8| (d8 = -5 adds 4). A
            // positive d8 takes 0.7 of d8 (d8 = 10 takes 7) when the length modulo 120 is 19..77.
            if (du >= w.hi - pos) {
                dur *= d;
                if (d8 < 0) {
                    dur = std::max(0, dur - Round(d8 * 8 / 10.0));
                } else if (d8 > 0 && du % 120 >= 19 && du % 120 <= 77) {
                    // Shortening may not wrap a short note round to a huge one.
                    dur = std::max(1, dur - Round(d8 * 7 / 10.0));
                }
                dur /= d;
            }
            if (gap >= w.lo && gap <= w.hi)
                adj = d8;
        } else {
            adj = 0;
            // nearBeat is 0..24 when pos lies within 12 ticks of a multiple of 120, e.g. pos 110
            // gives 2 and pos 5 gives 17.
            const int32_t nearBeat = (pos + 12) % 120;
            if (nearBeat >= 0 && nearBeat <= 24) {
                dur *= d;
                if (d8 < 0) {
                    // With d8 negative, a note whose doubled length modulo 120 is 60..100, and
                    // whose end taken from the raw stamp falls in the window, loses 0.6 of |d8|,
                    // e.g. 3 for d8 = -5.
                    const int32_t end = s.Stamp * d + dur;
                    if (w.contains(end % 120) && dur % 120 >= 60 && dur % 120 <= 100)
                        dur = std::max(0, dur + Round(d8 * 6 / 10.0));
                }
                dur /= d;
            }
        }
        s.Dur = ToDur(dur);
        // The shift is divided back by d with integer division, e.g. d 2, adj 10 and dL -3 move by
        // 3; outStamp keeps stamps from falling below the previous note's new stamp.
        s.Stamp = std::max(s.Stamp + (adj + dL) / d, outStamp);
        prevT = t;
        outStamp = s.Stamp;
        // A legato change scales the new length, e.g. 10 % on 96 gives 105.6, rounded to 106.
        if (Q().ChangeLegatoByPercent != 0)
            s.Dur = ToDur(RoundHalfEven(double(s.Dur) * (Q().ChangeLegatoByPercent + 100) / 100));
        track.WriteEvt(s, uint16_t(i));
    }
    return true;
}

}  // namespace

// CurrentLateness is always re-read. IsDouble and Straight come from the arguments only with
// auto-detection, and otherwise from the record; Get8ThNoteSpacing's outputs are stored back
// either way.
void Q2TCalculateData(uint8_t aTrackNum, uint8_t aIsDouble, bool aStraight,
                      bool AutoDetectStraightandIsDouble) {
    TQ2T& q = Q();
    if (AutoDetectStraightandIsDouble)
        q.IsDouble = aIsDouble;
    q.CurrentLateness = static_cast<int16_t>(xGetTickOffset(aTrackNum));
    if (AutoDetectStraightandIsDouble)
        q.Straight = aStraight;
    uint8_t factor = q.IsDouble;
    bool straight = q.Straight;
    uint8_t beatVelocity = 0, offBeatVelocity = 0;
    int16_t beatDuration = 0, offBeatDuration = 0;
    q.Current8ths =
        Get8ThNoteSpacing(aTrackNum, q.CurrentLateness, beatVelocity, offBeatVelocity, factor,
                          straight, AutoDetectStraightandIsDouble, beatDuration, offBeatDuration);
    q.IsDouble = factor;
    q.Straight = straight;
    q.BeatVelocity = beatVelocity;
    q.OffBeatVelocity = offBeatVelocity;
    q.BeatDuration = beatDuration;
    q.OffBeatDuration = offBeatDuration;
}

// Re-measures with the stored Straight, changing the record. The label reads "16th" when IsDouble
// is 2, and the average velocity truncates, e.g. 90 and 71 give 80.
std::string Q2TString(uint8_t aTrackNum, uint8_t aIsDouble, bool AutoDetectStraightandIsDouble) {
    Q2TCalculateData(aTrackNum, aIsDouble, Q().Straight, AutoDetectStraightandIsDouble);
    const TQ2T& q = Q();
    const auto n = [](int32_t v) { return std::to_string(v); };
    std::string text = "Statistics:\nThe current melody offset is " + n(q.CurrentLateness) +
                       " ticks.\n" + n(q.IsDouble * 8) + "th Note Spacing= " + n(q.Current8ths) +
                       "\nOn Beat Velocity =  " + n(q.BeatVelocity) +
                       "\nOff Beat Velocity =  " + n(q.OffBeatVelocity) +
                       "\n\nAverage Velocity =  " + n((q.BeatVelocity + q.OffBeatVelocity) / 2) +
                       "\n\nOn Beat Duration =  " + n(q.BeatDuration) +
                       "\nOff Beat Duration =  " + n(q.OffBeatDuration);
    text.resize(std::min<size_t>(text.size(), 255));
    return text;
}

void xQ2TSetup(uint8_t aTrackNum, std::string& TheString, int32_t max_len, bool aStraight,
               bool AutoDetectStraightandIsDouble) {
    TQ2T& q = Q();
    q.ChangeLegatoByPercent = 0;
    q.OldTempo = q.NewTempo = static_cast<int16_t>(SongNewTempo);
    q.Straight = aStraight;
    // Tempos below 100 start doubled; old and new tempo and feel are made equal, so no tempo or
    // feel change is pending.
    q.IsDouble = SongNewTempo < 100 ? 2 : 1;
    q.xOldFeel = q.xNewFeel = xStraightAndDoubleToFeel(aStraight, q.IsDouble);
    TheString = Q2TString(aTrackNum, q.IsDouble, AutoDetectStraightandIsDouble);
    TheString.resize(std::min<size_t>(TheString.size(), size_t(std::max(0, max_len))));
    // Desired equals measured, so a pass run now has dL and d8 at 0.
    q.DesiredLateness = q.CurrentLateness;
    q.Desired8ths = q.Current8ths;
}

void xQuantizeToTempo(uint8_t aTrackNUM, uint8_t NumTimes, uint16_t StartCount, uint16_t EndCount,
                      bool ToStraight, bool CalcStatistics) {
    if (aTrackNUM >= kTrackCount || !Tr[aTrackNUM])
        return;
    const int passes = std::max<int>(NumTimes, 1);
    // After each pass the legato change is zeroed, so it applies in the first pass only. With
    // CalcStatistics the track is re-measured, so later passes start from the moved notes.
    for (int pass = 0; pass < passes; ++pass) {
        if (!QuantizePass(*Tr[aTrackNUM], StartCount, EndCount))
            return;
        TQ2T& q = Q();
        q.Straight = ToStraight;
        q.ChangeLegatoByPercent = 0;
        MelodyIsStraight = ToStraight;
        q.OldTempo = q.NewTempo;
        if (CalcStatistics)
            Q2TCalculateData(aTrackNUM, q.IsDouble, q.Straight, false);
    }
}

namespace {

void QuantizeWholeTrack(uint8_t track, bool toStraight) {
    std::string discarded;
    xQ2TSetup(track, discarded, 255, MelodyIsStraight, true);
    const bool soloMode = track != kSoloistTrack;
    TQ2T& q = Q();
    const int32_t tempo = SongNewTempo;
    // Straight uses the even tables and swing the jazz ones; the eighths tables take the tempo
    // times IsDouble, e.g. 90 doubled gives 180.
    if (toStraight) {
        q.DesiredLateness = static_cast<int16_t>(TempoToEvenLateness(tempo, q.IsDouble, soloMode));
        q.Desired8ths = static_cast<int16_t>(TempoToEven8Ths(tempo * q.IsDouble, soloMode));
    } else {
        q.DesiredLateness = static_cast<int16_t>(TempoToJazzLateness(tempo, q.IsDouble, soloMode));
        q.Desired8ths = static_cast<int16_t>(TempoToJazz8Ths(tempo * q.IsDouble, soloMode));
    }
    const uint16_t count = (track < kTrackCount && Tr[track]) ? Tr[track]->PlayEvCount : 0;
    xQuantizeToTempo(track, 1, 0, count, toStraight, true);
    if (track == GetNWTrk())
        AutoSetTickOffset();
    MelodyIsStraight = toStraight;
}

}  // namespace

void Q2TQuantizeStraightToSwing(uint8_t aTrackNum) {
    QuantizeWholeTrack(aTrackNum, false);
}

void Q2TQuantizeSwingToStraight(uint8_t aTrackNum) {
    QuantizeWholeTrack(aTrackNum, true);
}

namespace {

// An extra request is trimmed by the part of it the planned change makes.
int32_t Trimmed(int32_t request, int32_t planned) {
    // Same-sign requests lose the planned part but never cross zero, e.g. 10 and 4 give 6, 3 and 4
    // give 0; opposite signs or zero keep the request.
    if (request > 0 && planned > 0)
        return std::max(0, request - planned);
    if (request < 0 && planned < 0)
        return std::min(0, request - planned);
    return request;
}

}  // namespace

void ST2_Q2TQuantizeOldToNew(const ST2QuantizeRequest& r) {
    if (Creatinga64BarForm())
        return;
    TQ2T& q = Q();
    q.OldTempo = r.oldTempo;
    q.IsDouble = r.isDouble;
    q.xOldFeel = xStraightAndDoubleToFeel(r.oldStraight, r.isDouble);
    q.xNewFeel = xStraightAndDoubleToFeel(r.newStraight, r.isDouble);
    const int32_t d = Doubling();
    if (r.newStraight) {
        q.DesiredLateness = static_cast<int16_t>(TempoToEvenLateness(r.newTempo, d, r.soloistMode));
        q.Desired8ths = static_cast<int16_t>(TempoToEven8Ths(r.newTempo * d, r.soloistMode));
    } else {
        q.DesiredLateness = static_cast<int16_t>(TempoToJazzLateness(r.newTempo, d, r.soloistMode));
        q.Desired8ths = static_cast<int16_t>(TempoToJazz8Ths(r.newTempo * d, r.soloistMode));
    }
    // These riff files keep their own measured feel; the planned change becomes 0, so the extra
    // requests below apply in full.
    if (ThisST2HardWiredToQuantizeBasedOnItsOwnSetttings()) {
        q.DesiredLateness = r.curLateness;
        q.Desired8ths = r.cur8ths;
    }
    q.CurrentLateness = r.curLateness;
    q.Current8ths = r.cur8ths;
    q.Straight = r.newStraight;
    q.BeatVelocity = r.beatVelocity;
    q.OffBeatVelocity = r.offBeatVelocity;
    q.BeatDuration = r.beatDuration;
    q.OffBeatDuration = r.offBeatDuration;
    q.ChangeLegatoByPercent =
        static_cast<int16_t>(TempoChangeToLegatoChange(r.oldTempo, r.newTempo * d));
    const int32_t lateness = Trimmed(r.increaseLateness, q.DesiredLateness - q.CurrentLateness);
    const int32_t eighths = Trimmed(r.increase8ths, q.Desired8ths - q.Current8ths);
    // Extra lateness and spacing apply only when the feel stays straight or stays swing; timbre
    // lateness and legato boost always apply.
    if (r.newStraight == r.oldStraight) {
        q.DesiredLateness = static_cast<int16_t>(q.DesiredLateness + lateness);
        q.Desired8ths = static_cast<int16_t>(q.Desired8ths + eighths);
    }
    q.DesiredLateness =
        static_cast<int16_t>(q.DesiredLateness + r.instrumentTimbreIncreaseLateness);
    q.ChangeLegatoByPercent = static_cast<int16_t>(q.ChangeLegatoByPercent + r.legatoBoost);
    xQuantizeToTempo(r.track, 1, r.startCount, r.endCount, r.newStraight, false);
}

bool ThisST2HardWiredToQuantizeBasedOnItsOwnSetttings() {
    if (!Shared)
        return false;
    // The stored name may carry a folder written with either separator.
    const std::string path = AsciiUpper(Shared->ST2FileName.view());
    const size_t slash = path.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (const char* own : {"MELEZ", "MELBNCY", "MELPOP8"}) {
        if (name.find(own) != std::string::npos)
            return true;
    }
    return false;
}

void ChangeTempoReduced(bool IsReduced) {
    // Exactly 120 is not halved and exactly 190 is not doubled, e.g. 240 gives 120 and 95 gives
    // 190.
    if (IsReduced && SongNewTempo > 120)
        SongNewTempo = SongNewTempo / 2;
    else if (!IsReduced && SongNewTempo < 190)
        SongNewTempo = static_cast<uint16_t>(SongNewTempo * 2);
}

void Q2TQuantizeReduced(uint8_t aTrackNum, bool IsReduced, bool MessWithTempo) {
    TQ2T& q = Q();
    q.IsDouble = IsReduced ? 2 : 1;
    int32_t tempo = SongNewTempo;
    if (MessWithTempo)
        tempo = IsReduced ? tempo / 2 : tempo * 2;
    SongNewTempo = static_cast<uint16_t>(std::clamp(tempo, 30, 500));
    UserChangeTempoTo(SongNewTempo);
    q.Straight = MelodyIsStraight;
    q.ChangeLegatoByPercent = 0;
    std::string discarded;
    xQ2TSetup(aTrackNum, discarded, 255, MelodyIsStraight, false);
    // xQ2TSetup chose IsDouble from the new tempo and measured with it; this puts back the choice
    // IsReduced made.
    q.IsDouble = IsReduced ? 2 : 1;
    q.Desired8ths = q.Current8ths;
}

void Q2TCalculateDesiredLatenessandDesired8ths(bool FeelOrigin, bool QuantizeModeIsMEL,
                                               std::string& TheStatsString, int32_t max_len) {
    TQ2T& q = Q();
    SongNewTempo = static_cast<uint16_t>(std::clamp<int32_t>(q.NewTempo, 30, 500));
    // Old feels 2 and 3 are doubled; 0 and 2 are swing, 1 and 3 straight. Any other old feel
    // starts IsDouble at 1 and keeps Straight, and only kFeelUnknown auto-detects.
    q.IsDouble = (q.xOldFeel == 2 || q.xOldFeel == 3) ? 2 : 1;
    if (q.xOldFeel == 0 || q.xOldFeel == 2)
        q.Straight = false;
    else if (q.xOldFeel == 1 || q.xOldFeel == 3)
        q.Straight = true;
    TheStatsString = Q2TString(MELX, q.IsDouble, q.xOldFeel == kFeelUnknown);
    TheStatsString.resize(std::min<size_t>(TheStatsString.size(), size_t(std::max(0, max_len))));
    q.ChangeLegatoByPercent =
        static_cast<int16_t>(TempoChangeToLegatoChange(q.OldTempo, q.NewTempo));
    if (!FeelOrigin) {
        // Only the low byte of Desired8ths is passed, and the doubling is IsDouble as the
        // measurement left it.
        const bool straight =
            IsStraightOfTempoand8ths(uint16_t(q.NewTempo), uint8_t(q.Desired8ths & 0xFF));
        q.xNewFeel = xStraightAndDoubleToFeel(straight, q.IsDouble);
    }
    const int32_t tempo = SongNewTempo;
    if (q.xNewFeel % 2 == 1) {
        q.DesiredLateness =
            static_cast<int16_t>(TempoToEvenLateness(tempo, q.IsDouble, QuantizeModeIsMEL));
        q.Desired8ths =
            static_cast<int16_t>(TempoToEven8Ths(tempo * q.IsDouble, QuantizeModeIsMEL));
    } else {
        q.DesiredLateness =
            static_cast<int16_t>(TempoToJazzLateness(tempo, q.IsDouble, QuantizeModeIsMEL));
        q.Desired8ths =
            static_cast<int16_t>(TempoToJazz8Ths(tempo * q.IsDouble, QuantizeModeIsMEL));
    }
}
