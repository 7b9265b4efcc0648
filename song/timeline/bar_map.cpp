/*
 * Maps each played bar, from the lead-in bars onward, to its chord-sheet bar, chorus, start
 * sample, beats, tempo and part marker, and converts between samples, ticks, bar-beat-tick and
 * chorus-bar-beat-tick positions and clock times. Calculate fills the tables in three passes
 * before any lookup: numbering the bars through choruses, tag and beyond, then placing each bar at
 * its tempo. Lookups read these tables; a few also read song settings.
 */
#include "song/timeline/bar_map.h"

#include <algorithm>
#include <cmath>

#include "core/globals_gen.h"
#include "song/round_half_even.h"
#include "song/settings/bar_markers.h"
#include "song/settings/bar_tempo.h"
#include "song/settings/song_settings.h"
#include "song/tracks/facade_tracks.h"

TJVBarMap::TJVBarMap() {
    includeAudioOffset = true;
    sampleRate = 0;
    chorusBeg = chorusEnd = chorusTot = 0;
    tagBeg = tagEnd = tagJump = 0;
    tagExists = false;
    endingBar = endingBarLinear = tagBegLinear = totalLinearBars = 0;
    audio_track_sample_offset = 0;
    Clear();
}

TJVBarMap::TJVBarMap(uint32_t rate, float tempo, bool includeOffset) : TJVBarMap() {
    includeAudioOffset = includeOffset;
    Calculate(rate, tempo);
}

void TJVBarMap::Clear() {
    ppq = 120;
    minBar = kMinBar;
    maxBar = kMaxBar;
    barBar.fill(0);
    barSample.fill(0);
    barChorus.fill(0);
    barTimeSig.fill(0);
    barTempo.fill(0);
    barPartMarker.fill(0);
}

// Generated ending bars count 2 with kNoFourBarEnding set, else 4; none when endings are not
// generated.
int32_t TJVBarMap::endingBars() {
    if (!Shared || !Shared->GenerateSongEndingBars) {
        return 0;
    }
    return GetSongBoolean(v7::kNoFourBarEnding) ? 2 : 4;
}

void TJVBarMap::BBTofTicks(uint32_t ticks, uint32_t ts, uint32_t ppqn, int32_t& bar, int32_t& beat,
                           int32_t& tick) {
    // Zero divisors become 1. Results are 0-based: 1000 ticks at 4 beats, 120 ppqn give bar 2,
    // beat 0, tick 40.
    ts = std::max<uint32_t>(ts, 1);
    ppqn = std::max<uint32_t>(ppqn, 1);
    const uint32_t beats = ticks / ppqn;
    tick = static_cast<int32_t>(ticks % ppqn);
    bar = static_cast<int32_t>(beats / ts);
    beat = static_cast<int32_t>(beats % ts);
}

void TJVBarMap::Calculate(uint32_t rate, float tempo) {
    Calculate(rate, tempo, 0, false);
}

void TJVBarMap::Calculate(uint32_t rate, float tempo, int32_t constantTS, bool unfolded) {
    // A negative tempo uses its magnitude and turns off the per-bar tempo changes in pass 3.
    const bool tempoChangesAllowed = tempo > 0;
    float t = static_cast<float>(RoundHalfEven(std::fabs(tempo)));
    audio_track_sample_offset = 0;
    sampleRate = static_cast<int32_t>(rate);

    Tjvx::GetChorusStructure(&chorusBeg, &chorusEnd, &chorusTot);
    Tjvx::GetTagStructure(&tagBeg, &tagEnd, &tagJump, &tagExists);
    // Unfolded, the song runs as one chorus up to bar 2000 with no tag.
    if (unfolded) {
        chorusTot = 1;
        chorusEnd = 2000;
        tagExists = false;
    }
    totalLinearBars = Tjvx::GetTotalLinearBars(false);
    // 100 linear bars with a 4-bar ending give 97; a tag 40..43 then ends just before it, from 93.
    endingBarLinear = totalLinearBars - endingBars() + 1;
    if (tagExists) {
        endingBar = tagEnd + 1;
        tagBegLinear = endingBarLinear - (tagEnd - tagBeg) - 1;
    } else {
        endingBar = chorusEnd + 1;
        tagBegLinear = -1;
    }
    int32_t beats = constantTS != 0 ? constantTS : StyleBeats;
    const int32_t offset = audio_track_sample_offset;

    // The two lead-in bars.
    const auto leadInLength =
        static_cast<int64_t>(std::floor(60.0 / t * double(sampleRate) * beats));
    barBar[-1] = -1;
    barSample[-1] = -offset;
    barChorus[-1] = 0;
    barTimeSig[-1] = static_cast<uint8_t>(beats);
    barTempo[-1] = static_cast<int16_t>(RoundHalfEven(t));
    barBar[0] = 0;
    barSample[0] = static_cast<int32_t>(leadInLength - offset);
    barChorus[0] = 0;
    barTimeSig[0] = static_cast<uint8_t>(beats);
    barTempo[0] = static_cast<int16_t>(RoundHalfEven(t));
    float position = static_cast<float>(leadInLength);

    // Pass 1: which chord-sheet bar and chorus each played bar is.
    int32_t relBar = 1;
    int32_t chorus = 0;
    int32_t finalBar = -1;
    int32_t tagIndex = 0;
    int32_t afterTag = 0;
    for (int32_t i = 1; i <= kMaxBar; ++i) {
        // In the last chorus of a song with a tag, the chorus runs only to the tag jump.
        const int32_t limit = tagExists && chorus + 1 >= chorusTot ? tagJump : chorusEnd;
        if (finalBar < 0 && relBar > limit) {
            ++chorus;
            if (chorus + 1 > chorusTot) {
                finalBar = i;  // the song's choruses are over
                --chorus;
            } else {
                relBar = chorusBeg;
            }
        }
        if (finalBar < 0) {
            barBar[i] = static_cast<int16_t>(relBar++);
        } else if (tagExists && tagIndex >= 0) {
            relBar = tagBeg + tagIndex;
            barBar[i] = static_cast<int16_t>(relBar);
            ++tagIndex;
            if (relBar > tagEnd) {
                tagIndex = -1;
                afterTag = i + 4;
                ++relBar;
            }
        } else {
            // Numbering runs on and wraps from 255 to 1 into a new chorus.
            if (relBar > 255) {
                relBar = 1;
                ++chorus;
            }
            barBar[i] = static_cast<int16_t>(relBar++);
        }
        barChorus[i] = static_cast<uint8_t>(chorus + 1);
    }

    // Pass 2: after a tag, the bars between the chorus and the tag, then the
    // numbering runs on. A tag that never ended inside the map leaves it.
    if (tagExists && afterTag > 0) {
        chorus = chorusTot - 1;
        // relBar keeps the number pass 1 gave afterTag before the gap bars overwrite it; gap bars
        // keep their pass 1 chorus.
        relBar = afterTag <= kMaxBar ? barBar[afterTag] : 0;
        int32_t i = afterTag;
        for (int32_t gapBar = chorusEnd + 1; gapBar <= tagBeg - 1; ++gapBar, ++i) {
            if (i <= kMaxBar) {
                barBar[i] = static_cast<int16_t>(gapBar);
            }
        }
        for (; i <= kMaxBar; ++i) {
            if (relBar > 255) {
                relBar = 1;
                ++chorus;
            }
            barBar[i] = static_cast<int16_t>(relBar++);
            barChorus[i] = static_cast<uint8_t>(chorus + 1);
        }
    }

    // Pass 3: where each bar starts, its tempo, beats and part marker.
    const int32_t lastChangingBar = totalLinearBars - endingBars() + 1;
    for (int32_t i = 1; i <= kMaxBar; ++i) {
        // Each bar starts one bar length after the previous one, at the previous bar's tempo and
        // beats; a change read at bar i first moves bar i + 1.
        const float samplesPerBeat =
            static_cast<float>(static_cast<float>(60.0f / t) * static_cast<float>(sampleRate));
        const double length = std::floor(double(samplesPerBeat) * beats);
        position = static_cast<float>(double(position) + length);
        // Past the last bar before the ending, the last tempo and beats hold; a change number of 0
        // keeps the tempo.
        if (i <= lastChangingBar) {
            const int32_t change =
                tempoChangesAllowed ? ChorusBarGetTempoNum(barChorus[i], barBar[i], false) : 0;
            if (change != 0) {
                t = static_cast<float>(change);
            }
            beats = constantTS != 0 ? constantTS : Shared->RCTimeSig[i];
        }
        barSample[i] = static_cast<int32_t>(std::floor(double(position))) - offset;
        barTimeSig[i] = static_cast<uint8_t>(beats);
        barTempo[i] = static_cast<int16_t>(RoundHalfEven(t));
        // Only chord-sheet bars up to 255 get part markers.
        barPartMarker[i] =
            barBar[i] <= 255 ? static_cast<uint8_t>(GetMultiPartMarker(barBar[i])) : 0;
    }
}

int32_t TJVBarMap::ClampBar(int32_t bar) {
    return std::clamp(bar, kMinBar, kMaxBar);
}

// A sample exactly at a bar start gives that bar; 0 when no bar starts after the sample.
int32_t TJVBarMap::BarFloor(int32_t sample) const {
    for (int32_t b = kMinBar; b <= kMaxBar; ++b) {
        if (barSample[b] > sample) {
            return std::max(b - 1, kMinBar);
        }
    }
    return 0;
}

// The bar after the last bar starting before the sample; at an exact bar start it matches
// BarFloor.
int32_t TJVBarMap::BarCeil(int32_t sample) const {
    for (int32_t b = kMaxBar; b >= kMinBar; --b) {
        if (barSample[b] < sample) {
            return std::min(b + 1, kMaxBar);
        }
    }
    return 0;
}

int32_t TJVBarMap::BarRound(int32_t sample) const {
    const int32_t floor = BarFloor(sample);
    const int32_t ceil = BarCeil(sample);
    const int64_t below = std::llabs(int64_t(sample) - barSample[floor]);
    const int64_t above = std::llabs(int64_t(barSample[ceil]) - sample);
    return below < above ? floor : ceil;
}

int32_t TJVBarMap::BeatSamples(int32_t bar) const {
    if (barTempo[bar] == 0) {
        return 0;
    }
    // Samples per beat at the bar's rounded tempo: 120 bpm at 44100 Hz gives 22050.
    return static_cast<int32_t>(RoundHalfEven(60.0 / barTempo[bar] * sampleRate));
}

int32_t TJVBarMap::BeatFloor(int32_t& sample, int32_t& bar) const {
    bar = BarFloor(sample);
    const int32_t perBeat = BeatSamples(bar);
    const int32_t beats = barTimeSig[bar];
    if (beats == 0 || perBeat == 0) {
        sample = barSample[bar];
        return 1;
    }
    // Snaps back to the beat start: bar start 88200, 22050 per beat, sample 120000 gives beat 2 at
    // 110250. Samples past the last beat stay on it.
    int32_t k = beats;
    for (int32_t candidate = 1; candidate <= beats; ++candidate) {
        if (int64_t(sample) < int64_t(barSample[bar]) + int64_t(candidate) * perBeat) {
            k = candidate;
            break;
        }
    }
    sample = barSample[bar] + (k - 1) * perBeat;
    return k;
}

int32_t TJVBarMap::BeatCeil(int32_t& sample, int32_t& bar) const {
    // A sample on a beat start still moves to the next beat; past the last beat it goes to beat 1
    // of the next bar.
    const int32_t k = BeatFloor(sample, bar) + 1;
    if (k > barTimeSig[bar]) {
        bar = std::min(bar + 1, kMaxBar);
        sample = barSample[bar];
        return 1;
    }
    sample += BeatSamples(bar);
    return k;
}

int32_t TJVBarMap::BeatRound(int32_t& sample, int32_t& bar) const {
    int32_t floorSample = sample;
    int32_t ceilSample = sample;
    int32_t floorBar = bar;
    int32_t ceilBar = bar;
    // BeatFloor replaces the input bar; ties take the later beat.
    const int32_t floorBeat = BeatFloor(floorSample, floorBar);
    const int32_t ceilBeat = BeatCeil(ceilSample, ceilBar);
    const int64_t below = std::llabs(int64_t(sample) - floorSample);
    const int64_t above = std::llabs(int64_t(ceilSample) - sample);
    if (below < above) {
        sample = floorSample;
        bar = floorBar;
        return floorBeat;
    }
    sample = ceilSample;
    bar = ceilBar;
    return ceilBeat;
}

float TJVBarMap::MSofBar(int32_t barNum) const {
    barNum = ClampBar(barNum);
    return sampleRate == 0
               ? 0.0f
               : static_cast<float>(float(barSample[barNum]) / float(sampleRate) * 1000.0f);
}

double TJVBarMap::renderedOffsetSeconds() {
    // In milliseconds: the start delay, less the two lead-in bars at song tempo when the render
    // leaves them out. At 120 bpm, 4 beats that is 4000 ms, so bar 1 renders at 0.
    double ms = JVWI->DelayWAVStartWhenRenderingToWAV * 1000.0;
    if (!JVWI->AlwaysIncludeLeadInInRender && SongNewTempo != 0) {
        ms -= 2.0 * StyleBeats * 60000.0 / SongNewTempo;
    }
    return ms;
}

double TJVBarMap::MSofBarRendered(int32_t barNum) const {
    return MSofBar(barNum) + renderedOffsetSeconds();
}

int32_t TJVBarMap::absoluteBar(int32_t chorus, int32_t bar) const {
    chorus = std::max(chorus, 1);
    // Chorus 2, bar 5 with chorus 1..32 guesses 37; when that bar does not hold the pair a scan
    // finds it, and if none matches the guess is returned unchecked.
    const int32_t guess = (chorusEnd - chorusBeg + 1) * (chorus - 1) + bar;
    if (guess >= kMinBar && guess <= kMaxBar && barChorus[guess] == chorus &&
        barBar[guess] == bar) {
        return guess;
    }
    for (int32_t i = 1; i <= kMaxBar; ++i) {
        if (barChorus[i] == chorus && barBar[i] == bar) {
            return i;
        }
    }
    return guess;
}

int32_t TJVBarMap::chorusOfBar(int32_t chorus, int32_t bar) const {
    const int32_t i = ClampBar(absoluteBar(chorus, bar));
    // When the linear bar found does not hold this chord-sheet bar, the chorus before is taken.
    return barBar[i] == bar ? chorus : chorus - 1;
}

float TJVBarMap::samplesPerTick(int32_t bar) const {
    bar = ClampBar(bar);
    if (barTempo[bar] == 0 || ppq == 0) {
        return 0.0f;
    }
    // Beat samples over ppq: 22050 per beat with ppq 120 is 183.75.
    return static_cast<float>(60.0 / barTempo[bar] * sampleRate / ppq);
}

int32_t TJVBarMap::totalBeats(int32_t fromBar, int32_t toBar) const {
    if (toBar > kMaxBar || toBar < fromBar) {
        return 0;
    }
    int32_t total = 0;
    for (int32_t b = std::max(fromBar, kMinBar); b <= toBar; ++b) {
        total += barTimeSig[b];
    }
    return total;
}

std::string TJVBarMap::partMarkerString(int32_t bar) const {
    const uint8_t marker = barPartMarker[ClampBar(bar)];
    return marker == 0 ? std::string() : std::string(1, static_cast<char>(marker + 96));
}

int32_t TJVBarMap::sampleOf(int32_t bar, int32_t beat, int32_t tick) const {
    bar = std::clamp(bar, minBar, maxBar);
    if (ppq <= 0) {
        return barSample[bar];
    }
    // Beat and tick are 1-based; a tick below 1 borrows a beat, a beat below 1 borrows the
    // previous bar's beats. Bar 5, beat 2, tick 1 at 183.75 samples per tick lies 22050 samples
    // in.
    beat = std::min<int32_t>(beat, barTimeSig[bar]);
    while (tick < 1) {
        tick += ppq;
        --beat;
    }
    while (beat < 1) {
        if (bar > minBar) {
            --bar;
            beat += barTimeSig[bar];
        } else {
            beat = 1;
        }
    }
    return barSample[bar] + static_cast<int32_t>(std::floor(double((beat - 1) * ppq + tick - 1) *
                                                            samplesPerTick(bar)));
}

void TJVBarMap::mmssmsOf(int32_t bar, int32_t beat, int32_t tick, int32_t& mm, int32_t& ss,
                         int32_t& ms) const {
    const double x = sampleRate == 0 ? 0.0 : double(sampleOf(bar, beat, tick)) / sampleRate;
    mm = static_cast<int32_t>(std::floor(x / 60));
    ss = static_cast<int32_t>(std::floor(x - mm * 60));
    ms = static_cast<int32_t>(std::floor((x - (mm * 60 + ss)) * 1000));
}

double TJVBarMap::secondsOf(int32_t tick) const {
    return sampleRate == 0 ? 0.0 : double(sampleOfTick(tick)) / sampleRate;
}

void TJVBarMap::mmssmsOf(int32_t tick, int32_t& mm, int32_t& ss, int32_t& ms) const {
    const double x = secondsOf(tick);
    mm = static_cast<int32_t>(std::floor(x / 60));
    ss = static_cast<int32_t>(std::floor(x - mm * 60));
    ms = static_cast<int32_t>(std::floor((x - (mm * 60 + ss)) * 1000));
}

int32_t TJVBarMap::sampleOfTick(int32_t tick) const {
    int32_t bar = kMinBar;
    int64_t rest = tick;
    // Ticks left after kMaxBar are all counted within kMaxBar.
    while (bar < kMaxBar && rest >= BarLength(bar)) {
        rest -= BarLength(bar);
        ++bar;
    }
    return barSample[bar] + static_cast<int32_t>(std::floor(double(samplesPerTick(bar)) * rest));
}

// Measured from the start of the bar that holds the sample, at that bar's
// tempo. (Measuring back from the next bar's start at the next bar's tempo
// gives wrong ticks in every bar before a tempo change.)
int32_t TJVBarMap::tickOfSample(int32_t sample) const {
    int32_t bar = kMinBar;
    int64_t ticks = 0;
    while (bar < kMaxBar && barSample[bar + 1] <= sample) {
        ticks += BarLength(bar);
        ++bar;
    }
    const float perTick = samplesPerTick(bar);
    // With no tempo the position stays at the bar's first tick.
    if (perTick == 0.0f) {
        return static_cast<int32_t>(ticks);
    }
    return static_cast<int32_t>(ticks + static_cast<int64_t>(std::floor(
                                            double(sample - barSample[bar]) / double(perTick))));
}

int32_t TJVBarMap::tickOfBar(int32_t bar) const {
    bar = ClampBar(bar);
    int32_t ticks = 0;
    // Tick 0 is the start of kMinBar; every tick count here is measured from there.
    for (int32_t b = kMinBar; b < bar; ++b) {
        ticks += BarLength(b);
    }
    return ticks;
}

int32_t TJVBarMap::absoluteBarOfTick(int32_t absoluteTick) const {
    // Negative ticks give 0; ticks past the map stay in kMaxBar.
    if (absoluteTick < 0) {
        return 0;
    }
    int32_t bar = kMinBar;
    int64_t rest = absoluteTick;
    while (bar < kMaxBar && rest >= BarLength(bar)) {
        rest -= BarLength(bar);
        ++bar;
    }
    return bar;
}

bool TJVBarMap::xxxvalidate(int32_t& chorus, int32_t& bar, int32_t& beat, int32_t& tick) const {
    const int32_t inChorus = chorus, inBar = bar, inBeat = beat, inTick = tick;
    // Normalizes in place, true only when nothing changed. Ticks are 0-based: ppq 120, beat 4 tick
    // 250 in a 4-beat bar becomes beat 2, tick 10 of the next bar.
    chorus = std::clamp(chorus, 0, 40);
    bar = std::max(bar, kMinBar);
    int32_t i = ClampBar(absoluteBar(chorus, bar));
    chorus = barChorus[i];
    bar = barBar[i];
    if (ppq > 0) {
        beat += tick / ppq;
        tick %= ppq;
        if (tick < 0) {
            tick += ppq;
            --beat;
        }
    }
    // Beats below 1 borrow from earlier bars; at kMinBar the position is set to its start.
    while (beat < 1) {
        --i;
        if (i < kMinBar) {
            i = kMinBar;
            beat = 1;
            tick = 0;
            break;
        }
        beat += barTimeSig[i];
    }
    while (beat > barTimeSig[i] && i < kMaxBar) {
        beat -= barTimeSig[i];
        ++i;
    }
    chorus = barChorus[i];
    bar = barBar[i];
    return chorus == inChorus && bar == inBar && beat == inBeat && tick == inTick;
}

bool TJVBarMap::absoluteTickofCBBT(int32_t& absoluteTick, int32_t& chorus, int32_t& bar,
                                   int32_t& beat, int32_t& tick) const {
    const bool valid = xxxvalidate(chorus, bar, beat, tick);
    absoluteTick = tickOfBar(absoluteBar(chorus, bar)) + (beat - 1) * ppq + tick;
    return valid;
}

void TJVBarMap::CBBTofTick(int32_t absoluteTick, int32_t& chorus, int32_t& bar, int32_t& beat,
                           int32_t& tick) const {
    // Starts at bar -1, beat 1, with every tick in the tick field; validation carries them into
    // beats and bars.
    chorus = 0;
    bar = -1;
    beat = 1;
    tick = absoluteTick;
    xxxvalidate(chorus, bar, beat, tick);
}

bool TJVBarMap::playableBar(int32_t relBar) const {
    const int32_t ending = (Shared && Shared->GenerateSongEndingBars)
                               ? (GetSongBoolean(v7::kNoFourBarEnding) ? 2 : 4)
                               : 0;
    // With no tag, chorus end 32 and a 4-bar ending, bars 1..36 are playable; with a tag, the
    // chorus plus the tag and its ending bars.
    bool playable = tagExists
                        ? relBar <= chorusEnd || (relBar >= tagBeg && relBar <= tagEnd + ending)
                        : relBar <= chorusEnd + ending;
    // Ending early in a one-chorus song without tag drops the last two chorus bars, 31 and 32
    // here.
    if (!tagExists && GetSongByte(v7::kEndEarly) != 0 && chorusTot == 1 &&
        (relBar == chorusEnd || relBar == chorusEnd - 1)) {
        playable = false;
    }
    return playable;
}

int32_t TJVBarMap::tagGap() const {
    return tagExists ? tagBeg - chorusEnd - 1 : 0;
}

uint32_t TJVBarMap::finalSample() const {
    // endingBarLinear + endingBars() is totalLinearBars + 1, the bar after the last ending bar.
    return static_cast<uint32_t>(sampleOfTick(tickOfBar(endingBarLinear + endingBars())));
}
