/*
 * Converts between ticks (120 per beat), song bars, measures (song bar + 2), sheet bars and
 * choruses. TickOfAnyBar, MeasureAndBeatOfTick and BarOfAnyTick multiply by the style's beats when
 * the meter is uniform, and otherwise walk the compiled RCTimeSig widths. Chorus and tag layout
 * comes from SongChorusBegin, SongChorusEnd, SongTotalChoruses and the tag bars. Some calls also
 * write globals: BarOfAnyTick sets gBeat, and BarOfBarChorus can set AnywhereStartChorus.
 */
#include "song/timeline/song_positions.h"

#include <algorithm>
#include <cmath>

#include "core/globals_gen.h"
#include "core/string_lookup.h"
#include "song/pending_application_core.h"
#include "song/pending_audio_engine.h"
#include "song/pending_notation_editing.h"
#include "song/settings/bar_markers.h"
#include "song/timeline/chord_timeline.h"

namespace {

int32_t ChorusLength() {
    return int32_t(SongChorusEnd) - SongChorusBegin + 1;
}

uint8_t TimeSigOfSongBar(int32_t p) {
    // Bars outside 0..2000, or any bar before Shared exists, read as meter 0.
    return Shared && p >= 0 && p <= 2000 ? Shared->RCTimeSig[p] : 0;
}

bool AnyMeterChanges() {
    return Shared && Shared->xAnyMeterChangesInThisSong;
}

int32_t LatencyMS() {
    return GetLatencyMS();
}

}  // namespace

// Unsigned arithmetic wraps on overflow without signed-overflow behaviour.
int32_t LongAdd(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) + uint32_t(b));
}
int32_t LongSub(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) - uint32_t(b));
}
int32_t LongSubTract(int32_t a, int32_t b) {
    return LongSub(a, b);
}

uint8_t SheetBarOfSongBar(int32_t p) {
    const auto* bars = static_cast<const uint8_t*>(TrackBarSequenceNumber);
    return bars && p >= 0 && p <= 2000 ? bars[p] : 0;
}

int32_t MeasureForTagBegin() {
    if (!SongTagExists || SongTotalChoruses <= 1) {
        return 0;
    }
    // Example: choruses 1..32, 3 choruses and tag jump 5 give 32 × 2 + 5 + 3 = 72.
    return ChorusLength() * (SongTotalChoruses - 1) + SongTagJump + 3;
}

int32_t MeasureForTagEnd() {
    const int32_t begin = MeasureForTagBegin();
    // Example: tag bars 33..36 with a begin of 72 end at 75.
    return begin == 0 ? 0 : begin + SongTagEnd - SongTagBegin;
}

int32_t MeasureForSongEndStart() {
    const int32_t tagEnd = MeasureForTagEnd();
    // Without a tag, the ending starts after all choruses. Example: 32 × 3 + 1 + 2 = 99.
    return tagEnd != 0 ? tagEnd + 1 : ChorusLength() * SongTotalChoruses + SongChorusBegin + 2;
}

int32_t HighestBarInSong() {
    return (SongTagExists ? SongTagEnd : SongChorusEnd) + 2;
}

uint8_t SongNumberMiddleChoruses() {
    return SongTotalChoruses >= 3 ? static_cast<uint8_t>(SongTotalChoruses - 2) : 0;
}

int32_t TickOfAnyBar(int32_t theBar) {
    // Uniform timing needs no generator, no temporary style, and either no meter changes or
    // SSIOScreen. Example: 4 beats puts bar 1 at 960, bar 0 at 480 and bar -1 at 0.
    const bool uniform =
        SzGen == 0 && !(NewVar && NewVar->StyleIsTemporary) && (!AnyMeterChanges() || SSIOScreen);
    if (uniform) {
        return (theBar + 1) * StyleBeats * 120;
    }
    theBar = std::clamp(theBar, -1, 1998);
    if (theBar == -1) {
        return 0;
    }
    if (theBar == 0) {
        // Unlike the uniform path, bar 0 starts at 0 here when there is no lead-in.
        return SongLeadIn != 0 ? StyleBeats * 120 : 0;
    }
    // Bar 1 starts after two lead-in bars. Each later bar takes its RCTimeSig width, or the last
    // non-zero one. Example: 4 beats with sig[1] = 3 and sig[2] = 0 puts bar 3 at 960 + 360 + 360
    // = 1680.
    int32_t tick = StyleBeats * 240;
    int32_t width = StyleBeats;
    for (int32_t k = 1; k <= theBar - 1; ++k) {
        if (TimeSigOfSongBar(k) != 0) {
            width = TimeSigOfSongBar(k);
        }
        tick += width * 120;
    }
    return tick;
}

int32_t MeasureAndBeatOfTick(int32_t theTick, uint8_t& theBeat) {
    theBeat = 1;
    const int32_t barTicks = StyleBeats * 120;
    int32_t measure = 0;
    // The walk starts at measure 3. A 0 width adds nothing, and a tick beyond every bar leaves
    // measure 2000.
    if (AnyMeterChanges() && theTick > StyleBeats * 240) {
        measure = 2000;
        int32_t s = StyleBeats * 240;
        for (int32_t m = 3; m <= 2000; ++m) {
            const int32_t e = s + TimeSigOfSongBar(m - 2) * 120;
            if (theTick < e) {
                // The beat wraps modulo 4, so beat 5 of a 5/4 bar reads as beat 1.
                theBeat = static_cast<uint8_t>(((theTick - s) / 120) % 4 + 1);
                measure = m;
                break;
            }
            s = e;
        }
    } else if (barTicks > 0) {
        // Example: 4 beats, tick 1000 → barTicks 480, measure 3, beat ((1000 - 960) / 120) % 4 + 1
        // = 1.
        measure = theTick / barTicks + 1;
        theBeat = static_cast<uint8_t>(((theTick - (measure - 1) * barTicks) / 120) % 4 + 1);
    }
    if (measure < 0) {
        measure = 1;
    } else if (measure > 2000) {
        measure = Shared ? Shared->RCTotalBarsSmall : 2000;
    }
    return measure;
}

int32_t BeatOfAnyTick(int32_t theTick) {
    uint8_t beat = 1;
    MeasureAndBeatOfTick(theTick, beat);
    return beat;
}

// Gives the song bar (measure − 2) and the tick within the beat, by way of MeasureAndBeatOfTick.
void jvwutils::StampToBarBeatTick(int32_t stamp, int32_t& bar, int32_t& beat, int32_t& tick) {
    uint8_t b = 1;
    bar = MeasureAndBeatOfTick(stamp, b) - 2;
    beat = b;
    tick = static_cast<uint8_t>(stamp % 120);
}

// Uses BarOfAnyTick (which also sets gBeat) and TickOfAnyBar; a beat outside 1..4 falls back to 1.
void wmyutils::StampToBarBeatTick(int32_t stamp, int32_t& bar, int32_t& beat, int32_t& tick) {
    tick = stamp % 120;
    bar = static_cast<uint16_t>(BarOfAnyTick(stamp, false));
    beat = (stamp - TickOfAnyBar(bar)) / 120 + 1;
    if (beat < 1 || beat > 4) {
        beat = 1;
    }
}

int32_t BarBeatTickToStamp(int32_t bar, int32_t beat, int32_t tick) {
    return TickOfAnyBar(bar) + (beat - 1) * 120 + tick;
}

int32_t StampOfBarBeatTick(int32_t bar, int32_t beat, int32_t tick) {
    return BarBeatTickToStamp(bar, beat, tick);
}

int32_t BarOfBarChorus(int32_t theBar, int32_t theChorus) {
    const int32_t cb = SongChorusBegin;
    const int32_t ce = SongChorusEnd;
    const int32_t tc = SongTotalChoruses;
    const int32_t tb = SongTagBegin;
    const int32_t te = SongTagEnd;
    if (theBar < 0) {
        return -1;
    }
    // Any chorus after the last one, and bars past the chorus or tag end, map to the start of the
    // ending.
    if (theChorus > tc) {
        return MeasureForSongEndStart() - 2;
    }
    if (SongTagExists) {
        // Only the tag's first or last bar maps into the tag by its offset from SongTagBegin.
        if (theBar <= 255 && (theBar == tb || theBar == te)) {
            return MeasureForTagBegin() + (theBar - tb) - 2;
        }
        if (theBar >= te + 1) {
            AnywhereStartChorus = static_cast<uint8_t>(tc);
            return MeasureForSongEndStart() - 2;
        }
    } else if (theBar >= ce + 1) {
        AnywhereStartChorus = static_cast<uint8_t>(tc);
        return MeasureForSongEndStart() - 2;
    }
    int32_t x = 0;
    if (theBar == ce + 1 && theChorus == tc) {
        theBar = ce;
        x = 1;
    }
    // A tag bar asked for in the last chorus is placed after SongTagJump, with x counting into the
    // tag.
    if (SongTagExists && theChorus >= tc && theBar >= tb && theBar <= te) {
        x = static_cast<uint8_t>(1 + (theBar - tb));
        theBar = SongTagJump;
        theChorus = tc;
    }
    // Example: choruses 1..32, bar 5 in chorus 3 gives 2 × 32 + 5 = 69. Bars before the chorus,
    // and chorus 1, are returned as given.
    int32_t result =
        theBar < cb || theChorus == 1 ? theBar : (theChorus - 1) * ChorusLength() + theBar + x;
    return result > 2000 ? 1 : result;
}

int32_t ChorusOfMeasure(int32_t measure) {
    int32_t count = 1;
    if (measure >= 3) {
        int32_t prev = 0;
        // A new chorus is counted each time the sheet bar fails to rise, and the count is capped
        // at SongTotalChoruses.
        for (int32_t i = 1; i <= std::min(measure - 2, 2000); ++i) {
            const int32_t sheet = SheetBarOfSongBar(i);
            if (sheet <= prev) {
                ++count;
            }
            prev = sheet;
        }
    }
    return std::min<int32_t>(count, SongTotalChoruses);
}

int32_t MeasureOfChorus(int32_t theChorus) {
    if (theChorus > SongTotalChoruses) {
        return MeasureForSongEndStart();
    }
    if (theChorus < 1) {
        // Choruses below 1 map to measure 3, which is song bar 1.
        return 3;
    }
    return BarOfBarChorus(SongChorusBegin, theChorus) + 2;
}

int32_t MeasureOfNextChorusOrTag(uint8_t chorus) {
    if (SongTagExists && chorus >= SongTotalChoruses) {
        return MeasureForTagBegin();
    }
    return MeasureOfChorus(chorus + 1);
}

void StampToChorusBarBeatTick(int32_t stamp, int32_t& chorus, int32_t& bar, int32_t& beat,
                              int32_t& tick) {
    wmyutils::StampToBarBeatTick(stamp, bar, beat, tick);
    chorus = ChorusOfMeasure(bar + 2);
    if (chorus > 1) {
        bar = bar - MeasureOfChorus(chorus) + SongChorusBegin + 2;
    }
}

int32_t StampOfChorusBarBeatTick(int32_t chorus, int32_t bar, int32_t beat, int32_t tick) {
    if (chorus > 1) {
        bar = MeasureOfChorus(chorus) + bar - SongChorusBegin - 2;
    }
    return StampOfBarBeatTick(bar, beat, tick);
}

int32_t NewGetPlayRecordFromAnyBar() {
    if (Shared && Shared->RecordingAudio == 1) {
        // During audio recording, RecordMode 0 yields -1.
        return Shared->RecordMode == 0 ? -1 : BarOfBarChorus(AnyWhereStartBar, AnywhereStartChorus);
    }
    if (PlayFromNOWTick && Recording == 0) {
        uint8_t beat = 1;
        return MeasureAndBeatOfTick(WLNOW, beat) - 2;
    }
    return BarOfBarChorus(AnyWhereStartBar, AnywhereStartChorus);
}

int32_t EarlierNow(int32_t n) {
    const int32_t latency = LatencyMS();
    if (latency == 0) {
        return n;
    }
    // Latency is taken off as ticks, with a floor of 0. Within one second of a notation
    // double-click during playback, the result is held at or after the play start.
    n = std::max(0, n - MSToTicks(latency));
    if (PlayBackHappening && TimeGetTime() - NotationDoubleClickTime < 1000 && Shared) {
        n = std::max(n, Shared->TicksOfPlayStart);
    }
    return n;
}

int32_t DisplayRCBarCount() {
    if (RCBarCount < 0 || !PlayBackHappening || LatencyMS() == 0) {
        return RCBarCount;
    }
    int32_t t = EarlierNow(ThisLoopCount);
    if (t % 120 > 117) {
        t += 3;  // the last two ticks of a beat count as the next beat
    }
    // Ticks inside the first bar report -1.
    if (t < StyleBeats * 120) {
        return -1;
    }
    return BarOfAnyTick(t, false);
}

uint8_t DisplayRCBeatCount(uint8_t currentBeat) {
    if (LatencyMS() == 0) {
        return currentBeat;
    }
    // The call is made only to refresh gBeat; currentBeat is used only when there is no latency.
    BarOfAnyTick(ThisLoopCount, false);
    return gBeat;
}

void VTMakeMeasureString(int32_t measure, std::string& measureStr, bool partMarkersOnly,
                         uint8_t aPrintVal) {
    const bool printing = aPrintVal == 1;
    // Section names are dropped when printing, and for print value 2 when bar numbers are off.
    const bool sectionNames = !(printing || (aPrintVal == 2 && JVWI->PrintBarNumbers == 0));
    measureStr.clear();
    if (measure < 3) {
        if (sectionNames) {
            measureStr = SR80(2823);
        }
    } else {
        const int32_t sheet = SheetBarOfSongBar(measure - 2);
        measureStr = std::to_string(sheet + (printing ? JVWI->PrintBarNumOffset : 0));
        const int32_t marker = GetMultiPartMarker(sheet);
        bool stop = false;
        if (marker != 0 && (!printing || JVWI->PrintIncludePartMarkers)) {
            // A part marker is appended as a letter: marker 1 becomes 'a'.
            measureStr += static_cast<char>(marker + 96);
        } else if (partMarkersOnly) {
            measureStr.clear();
            stop = true;
        }
        if (!stop) {
            const int32_t chorus = ChorusOfMeasure(measure);
            if (chorus >= 2) {
                measureStr += " (" + std::to_string(chorus) + ")";
            }
            const int32_t tag = MeasureForTagBegin();
            if (tag > 0 && measure >= tag && measure <= MeasureForTagEnd() &&
                (sectionNames || measure == tag)) {
                measureStr += SR80(2824);
            }
            const int32_t ending = MeasureForSongEndStart();
            if (measure >= ending) {
                if (sectionNames || measure == ending) {
                    measureStr += SR80(2825);
                }
                if (measure >= ending + 2) {
                    // Measures from two past the ending start onwards get an empty label.
                    measureStr.clear();
                }
            }
        }
    }
    // The terminating 0 is part of the string, so size() counts it.
    measureStr.push_back('\0');
}

int32_t BarOfAnyTick(int32_t tick, bool recompile) {
    gBeat = 1;
    // The lead-in is two bars at the song's numerator, and ticks before it return 0.
    const int32_t leadIn = Shared ? Shared->OverallTimeSigNumerator * 240 : StyleBeats * 240;
    if (tick < leadIn) {
        return 0;
    }
    if (recompile) {
        AssignRCChords();
    }
    if (Shared && Shared->xAnyMeterChangesInThisSong) {
        int32_t end = leadIn;
        const int32_t total = std::min<int32_t>(Shared->RCTotalBarsPlus, 2000);
        if (total == 0) {
            return 1;
        }
        int32_t i = 1;
        // A tick past every compiled bar leaves i at total + 1.
        for (; i <= total; ++i) {
            end += Shared->RCTimeSig[i] * 120;
            if (tick < end) {
                break;
            }
        }
        const int32_t start = end - Shared->RCTimeSig[std::min(i, 2000)] * 120;
        gBeat = static_cast<uint8_t>(((tick - start) / 120) % 4 + 1);
        return i;
    }
    const int32_t beats = tick / 120;
    const int32_t perBar = std::max<int32_t>(StyleBeats, 1);
    const int32_t bar = beats / perBar;
    gBeat = static_cast<uint8_t>((beats - bar * perBar) % 4 + 1);
    // Example: 4 beats, tick 1000 → 8 beats, bar 2, gBeat 1, return 1.
    return bar - 1;
}

int32_t MSToTicks(int32_t ms) {
    // Example: tempo 120 turns 250 ms into 120 × 250 / 500 = 60 ticks, rounded to nearest.
    const double ticks = double(SongNewTempo) * ms / 500.0;
    return static_cast<int32_t>(std::nearbyint(ticks));
}
