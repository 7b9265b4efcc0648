/*
 * Checks TJVBarMap, which unfolds the song form (lead-in bars, intro, repeated choruses, an
 * optional tag and the ending) into played bars and places each played bar in samples, ticks and
 * milliseconds. Each test first writes the song globals through SetSong and any tempo or meter
 * changes, then builds a map, because the map takes its bars, tempos and meters from those globals
 * when it is constructed or recalculated. Played bars -1 and 0 are lead-in bars. The numbers show
 * 120 ticks per beat, so a 4-beat bar at 120 beats per minute is 480 ticks and, at 44100 samples a
 * second, 88200 samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "core/globals_gen.h"
#include "song/settings/song_settings.h"
#include "song/timeline/bar_map.h"
#include "song/tracks/facade_tracks.h"
#include "tests/song/record_fixture.h"

namespace {

// The chorus runs from sheet bar chorusBegin to chorusEnd and plays choruses times; with no tag
// the tag fields default to zero.
struct Form {
    int chorusBegin, chorusEnd, choruses;
    bool tag = false;
    int tagBegin = 0, tagEnd = 0, tagJump = 0;
};

// Sets the song form and a compiled timeline of `beats` beats per bar, with
// the exceptions given per played bar.
void SetSong(const Form& f, std::map<int, uint8_t> beatsOfBar = {}) {
    // Each value is narrowed to uint8_t before it is stored, so form numbers above 255 would wrap.
    SongChorusBegin = static_cast<uint8_t>(f.chorusBegin);
    SongChorusEnd = static_cast<uint8_t>(f.chorusEnd);
    SongTotalChoruses = static_cast<uint8_t>(f.choruses);
    SongTagExists = f.tag;
    SongTagBegin = static_cast<uint8_t>(f.tagBegin);
    SongTagEnd = static_cast<uint8_t>(f.tagEnd);
    SongTagJump = static_cast<uint8_t>(f.tagJump);
    // Meters are keyed by played bar, not sheet bar, for bars 0 to 2000; bars missing from
    // beatsOfBar get 4 beats.
    for (int p = 0; p <= 2000; ++p) {
        Shared->RCTimeSig[p] = beatsOfBar.count(p) ? beatsOfBar[p] : 4;
    }
}

// Returns the sheet bar that each played bar from `from` to `to` shows, both ends included.
std::vector<int> SheetBars(const TJVBarMap& map, int from, int to) {
    std::vector<int> bars;
    for (int i = from; i <= to; ++i) {
        bars.push_back(map.barBar[i]);
    }
    return bars;
}

}  // namespace

using BarMap = SongTest;

TEST_F(BarMap, UnfoldsIntroChorusesAndEnding) {
    // The chorus is on sheet bars 3 to 10, played twice. Intro bars 1 and 2 come first, then
    // chorus 1 on played bars 3 to 10 and chorus 2 on 11 to 18. Four ending bars, 19 to 22, show
    // sheet bars 11 onward, so there are 22 bars in all.
    SetSong({3, 10, 2});
    TJVBarMap map(44100, 120, true);
    EXPECT_EQ(map.totalLinearBars, 22);
    EXPECT_EQ(map.endingBarLinear, 19);
    EXPECT_EQ(SheetBars(map, 1, 10), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(SheetBars(map, 11, 18), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(SheetBars(map, 19, 24), (std::vector<int>{11, 12, 13, 14, 15, 16}));
    // The ending bars count as the last chorus, and lead-in bar -1 belongs to chorus 0.
    EXPECT_EQ(map.barChorus[10], 1);
    EXPECT_EQ(map.barChorus[11], 2);
    EXPECT_EQ(map.barChorus[22], 2);
    EXPECT_EQ(map.barChorus[-1], 0);
    // Chorus 2 starts at played bar 11 on sheet bar 3, so its sheet bar 5 is two bars on, at 13.
    // Chorus 0 positions map to the lead-in bars unchanged.
    EXPECT_EQ(map.absoluteBar(2, 5), 13);
    EXPECT_EQ(map.absoluteBar(1, 0), 0);
    EXPECT_EQ(map.absoluteBar(0, -1), -1);
    EXPECT_EQ(Tjvx::GetTotalLinearBars(false), 22);
}

TEST_F(BarMap, UnfoldsATagAndTheBarsBeforeIt) {
    // The tag is on sheet bars 13 and 14, with tagJump 6.
    SetSong({3, 10, 2, true, 13, 14, 6});
    TJVBarMap map(44100, 120, true);
    // In the last chorus, play leaves the chorus after sheet bar 6 and plays the two tag bars as
    // played bars 15 and 16. It then plays sheet bars 15 to 18, then 11, 12, 19 and 20.
    EXPECT_EQ(SheetBars(map, 11, 14), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(SheetBars(map, 15, 16), (std::vector<int>{13, 14}));
    EXPECT_EQ(SheetBars(map, 17, 20), (std::vector<int>{15, 16, 17, 18}));
    EXPECT_EQ(SheetBars(map, 21, 24), (std::vector<int>{11, 12, 19, 20}));
    // tagGap() matches the two tag bars, and both the tag's first played bar and endingBar are 15.
    EXPECT_EQ(map.tagGap(), 2);
    EXPECT_EQ(map.tagBegLinear, 15);
    EXPECT_EQ(map.endingBar, 15);
}

TEST_F(BarMap, UnfoldedMapsNumberBarsStraightThrough) {
    SetSong({1, 8, 3});
    // Part marker 1 on sheet bar 1 shows as marker "a" in the map.
    NV->BarNewPart[1] = 1;
    TJVBarMap map;
    // Built through Calculate with these arguments, the map numbers each played bar the same as
    // its sheet bar and gives it chorus 1, also for bars 256 and 2000.
    map.Calculate(44100, 120, 0, true);
    for (int i : {1, 255, 256, 2000}) {
        EXPECT_EQ(map.barBar[i], i);
        EXPECT_EQ(map.barChorus[i], 1);
    }
    EXPECT_EQ(map.barPartMarker[1], 1);
    EXPECT_EQ(map.partMarkerString(1), "a");
    // Bar 257 gets no marker from bar 1.
    EXPECT_EQ(map.barPartMarker[257], 0);
}

TEST_F(BarMap, PlacesBarsInSamples) {
    SetSong({1, 8, 2});
    TJVBarMap map(44100, 120, true);
    // Every bar here is 4 beats at 120 bpm, which is 2 s or 88200 samples. So bar -1 starts at 0,
    // bar 0 at 88200 and bar 1 at 176400.
    EXPECT_EQ(map.barSample[-1], 0);
    EXPECT_EQ(map.barSample[0], 88200);
    EXPECT_EQ(map.barSample[1], 176400);
    // A beat is 22050 samples and holds 120 ticks, giving 183.75 samples per tick. Bar 1 starts
    // after two 480-tick bars, at tick 960, and after 4000 ms.
    EXPECT_FLOAT_EQ(map.samplesPerTick(1), 183.75f);
    EXPECT_EQ(map.tickOfBar(1), 960);
    EXPECT_EQ(map.sampleOf(1, 1, 1), 176400);
    EXPECT_FLOAT_EQ(map.MSofBar(1), 4000.0f);
    int32_t mm = 0, ss = 0, ms = 0;
    // Bar 3 starts after four 2-second bars, at 8 s, and beat 2 adds half a second.
    map.mmssmsOf(3, 2, 1, mm, ss, ms);  // 8.5 s
    EXPECT_EQ(mm, 0);
    EXPECT_EQ(ss, 8);
    EXPECT_EQ(ms, 500);
}

TEST_F(BarMap, ATempoChangeLengthensItsOwnBar) {
    SetSong({1, 8, 2});
    // Chorus 1 starts at sheet bar 1, so this change acts on played bar 2.
    Shared->f5ChorusChanges[1][2].TempoChangeTo = 60;
    TJVBarMap map(44100, 120, true);
    // Bar 2 still starts at 176400 + 88200 = 264600. At 60 bpm it lasts 4 s, so bar 3 starts
    // 176400 samples later, at 441000.
    EXPECT_EQ(map.barSample[2], 264600);
    EXPECT_EQ(map.barSample[3], 441000);
    EXPECT_EQ(map.barTempo[2], 60);
    // A negative tempo ignores every change.
    map.Calculate(44100, -120.0f);
    // With changes ignored, all four bars before bar 3 last 88200 samples, 352800 in all. Bar 2
    // reports 120 although the argument was -120.
    EXPECT_EQ(map.barSample[3], 352800);
    EXPECT_EQ(map.barTempo[2], 120);
}

TEST_F(BarMap, WholeBeatsPerMinuteTiesToEven) {
    SetSong({1, 8, 1});
    // Whole tempos round half to even: 100.5 becomes 100 and 101.5 becomes 102, where rounding
    // halves up would give 101 for the first.
    TJVBarMap map(44100, 100.5f, true);
    EXPECT_EQ(map.barTempo[-1], 100);
    map.Calculate(44100, 101.5f);
    EXPECT_EQ(map.barTempo[-1], 102);
}

// The map against a plain sum over the same tempos and beats: each bar
// lasts beats x 60 / tempo seconds, a tempo change acting on its own bar.
TEST_F(BarMap, AgreesWithAPlainSumAcrossTempoAndMeterChanges) {
    const Form form{1, 16, 3};
    // Played bars 3 and 4 have 3 beats, bar 9 has 5 and bar 20 has 2; the chorus bars 1 to 16 play
    // three times.
    SetSong(form, {{3, 3}, {4, 3}, {9, 5}, {20, 2}});
    (*BarTempoNum)[2] = 90;  // every chorus
    (*BarTempoNum)[6] = 140;
    Shared->f5ChorusChanges[1][13].TempoChangeTo = 71;
    Shared->f5ChorusChanges[2][4].TempoChangeTo = 200;  // played bar 20 = chorus 2, bar 4
    const int rate = 48000;
    TJVBarMap map(rate, 120, true);

    // Tempo and beats of each played bar, and the song's bars that change.
    std::vector<double> start(2002 + 1);
    // start, tempoOf and beatsOf are indexed by played bar plus one, so that lead-in bar -1 sits
    // at index 0.
    double seconds = 0;
    double tempo = 120;
    int beats = 4;
    // This is the first ending bar, as in the first test where 22 - 4 + 1 = 19. The reference
    // applies changes only up to it, and later bars keep the last tempo and meter.
    const int lastChanging = map.totalLinearBars - TJVBarMap::endingBars() + 1;
    std::vector<double> tempoOf(2002), beatsOf(2002);
    // Bars past the song's end, up to 60, must carry on with the last tempo and meter.
    for (int i = -1; i <= 60; ++i) {
        if (i >= 1 && i <= lastChanging) {
            const int sheet = map.barBar[i];
            const int chorus = map.barChorus[i];
            // Chorus-specific changes are tested before the per-sheet-bar ones, and tempo is kept
            // across iterations. So 71, set at chorus 1 bar 13, holds until sheet bar 2 of chorus
            // 2 sets 90.
            if (chorus == 1 && sheet == 13) {
                tempo = 71;
            } else if (chorus == 2 && sheet == 4) {
                tempo = 200;
            } else if (sheet == 2) {
                tempo = 90;
            } else if (sheet == 6) {
                tempo = 140;
            }
            // Meters come from the played bar, as SetSong stored them.
            beats = Shared->RCTimeSig[i];
        }
        start[i + 1] = seconds;
        tempoOf[i + 1] = tempo;
        beatsOf[i + 1] = beats;
        EXPECT_EQ(map.barTempo[i], int(tempo)) << i;
        EXPECT_EQ(map.barTimeSig[i], beats) << i;
        // Each bar's length is floored to whole samples: at most one lost a bar.
        EXPECT_NEAR(map.barSample[i], seconds * rate, i + 3.0) << i;
        // For example, a 3-beat bar at 90 bpm adds 2 s.
        seconds += beats * 60.0 / tempo;
    }
    // Ticks to samples and back, inside bars before and after changes.
    int tick = 0;
    // Ticks run on at 120 per beat across bars, and tick holds the first tick of bar i.
    for (int i = -1; i <= 58; ++i) {
        // Every offset stays inside its bar for each meter used, the last one being the bar's
        // final tick; even a 2-beat bar has 240 ticks, more than 200.
        for (int offset : {0, 1, 119, 200, int(beatsOf[i + 1]) * 120 - 1}) {
            const int t = tick + offset;
            // A tick is 1/120 of a beat, so at 120 bpm it lasts 1/240 s, which is 200 samples at
            // 48000.
            const double expected = (start[i + 1] + offset * 60.0 / (tempoOf[i + 1] * 120)) * rate;
            const int32_t sample = map.sampleOfTick(t);
            EXPECT_NEAR(sample, expected, i + 4.0) << "bar " << i << " tick " << t;
            // Converting the sample back must land within one tick.
            EXPECT_NEAR(map.tickOfSample(sample), t, 1) << "bar " << i << " tick " << t;
            EXPECT_NEAR(map.secondsOf(t), expected / rate, (i + 4.0) / rate);
        }
        tick += int(beatsOf[i + 1]) * 120;
    }
}

TEST_F(BarMap, ChordSheetPositionsRoundTrip) {
    // Played bar 5 has 3 beats, so the round trip crosses a bar whose meter differs.
    SetSong({3, 10, 3}, {{5, 3}});
    TJVBarMap map(44100, 120, true);
    for (int t : {0, 1, 479, 480, 960, 2879, 2880, 3000, 12345, 40000}) {
        int32_t chorus = 0, bar = 0, beat = 0, tick = 0;
        map.CBBTofTick(t, chorus, bar, beat, tick);
        int32_t back = 0;
        // absoluteTickofCBBT accepts each position CBBTofTick produced and gives back the same
        // tick.
        EXPECT_TRUE(map.absoluteTickofCBBT(back, chorus, bar, beat, tick)) << t;
        EXPECT_EQ(back, t);
        // Ticks within a beat run 0 to 119, and beats are 1-based up to the bar's meter.
        EXPECT_GE(tick, 0);
        EXPECT_LT(tick, 120);
        EXPECT_GE(beat, 1);
        EXPECT_LE(beat, map.barTimeSig[map.absoluteBarOfTick(t)]);
    }
    // Tick 1205 is 245 past the two 480-tick lead-in bars: two beats of 120 and 5 ticks, so bar 1,
    // beat 3, tick 5. The same variable is passed as input and as tick output, and the result
    // still comes out right.
    int32_t chorus = 0, bar = -1, beat = 1, tick = 960 + 240 + 5;
    map.CBBTofTick(tick, chorus, bar, beat, tick);
    EXPECT_EQ(chorus, 1);
    EXPECT_EQ(bar, 1);
    EXPECT_EQ(beat, 3);
    EXPECT_EQ(tick, 5);
}

TEST_F(BarMap, ValidationMovesPositionsIntoRange) {
    SetSong({1, 8, 2});
    TJVBarMap map(44100, 120, true);
    // Beat 0 of bar 1 borrows the last beat of the bar before, which is bar 0 beat 4 in chorus 0.
    // The false return reports that the position was moved.
    int32_t chorus = 1, bar = 1, beat = 0, tick = 0;
    EXPECT_FALSE(map.xxxvalidate(chorus, bar, beat, tick));
    EXPECT_EQ(chorus, 0);
    EXPECT_EQ(bar, 0);
    EXPECT_EQ(beat, 4);
    // Tick 120 is a whole beat, so it carries into beat 2 with tick 0.
    chorus = 1, bar = 1, beat = 1, tick = 120;
    EXPECT_FALSE(map.xxxvalidate(chorus, bar, beat, tick));
    EXPECT_EQ(beat, 2);
    EXPECT_EQ(tick, 0);
    // Positions before the first lead-in bar are held at bar -1, beat 1.
    chorus = 0, bar = -1, beat = -50, tick = 0;
    map.xxxvalidate(chorus, bar, beat, tick);
    EXPECT_EQ(bar, -1);
    EXPECT_EQ(beat, 1);
}

TEST_F(BarMap, SnapsToBarsAndBeats) {
    SetSong({1, 8, 2});
    TJVBarMap map(44100, 120, true);
    // Bar 1 starts at 176400, so that sample floors to 1 and the sample before it floors to 0.
    EXPECT_EQ(map.BarFloor(176400), 1);
    EXPECT_EQ(map.BarFloor(176399), 0);
    EXPECT_EQ(map.BarCeil(176401), 2);
    // A sample at bar 2000's position, past the song, floors to 0, and sample 0 ceils to bar 0.
    EXPECT_EQ(map.BarFloor(map.barSample[2000]), 0);
    EXPECT_EQ(map.BarCeil(0), 0);
    // Half a bar is 44100 samples, so 40000 into bar 1 rounds to 1 and 50000 rounds to 2.
    EXPECT_EQ(map.BarRound(176400 + 40000), 1);
    EXPECT_EQ(map.BarRound(176400 + 50000), 2);

    int32_t sample = 176400 + 22050;  // exactly beat 2 of bar 1
    int32_t bar = 0;
    // A beat is 22050 samples. Ceil moves even a sample lying exactly on beat 2 on to beat 3, and
    // rewrites sample to that beat's start.
    EXPECT_EQ(map.BeatCeil(sample, bar), 3);
    EXPECT_EQ(sample, 176400 + 2 * 22050);
    sample = 176400 + 22050 + 11025;  // half way between beats 2 and 3
    // A position midway between two beats rounds up.
    EXPECT_EQ(map.BeatRound(sample, bar), 3);
    sample = 176400 + 3 * 22050 + 5;  // the last beat: ceil moves to the next bar
    EXPECT_EQ(map.BeatCeil(sample, bar), 1);
    EXPECT_EQ(bar, 2);
    // Bars -1 to 2 are four 4-beat bars; a range that ends before it starts counts 0.
    EXPECT_EQ(map.totalBeats(-1, 2), 16);
    EXPECT_EQ(map.totalBeats(3, 2), 0);
}

TEST_F(BarMap, EndingBarsAndPlayableBars) {
    SetSong({1, 8, 1});
    // endingBars() gives 4 by default and 2 with kNoFourBarEnding. Turning off
    // GenerateSongEndingBars gives 0 even with that option still set. Both settings are put back
    // before the map is built.
    EXPECT_EQ(TJVBarMap::endingBars(), 4);
    SetSongBoolean(v7::kNoFourBarEnding, true);
    EXPECT_EQ(TJVBarMap::endingBars(), 2);
    Shared->GenerateSongEndingBars = false;
    EXPECT_EQ(TJVBarMap::endingBars(), 0);
    Shared->GenerateSongEndingBars = true;
    SetSongBoolean(v7::kNoFourBarEnding, false);

    TJVBarMap map(44100, 120, true);
    // Eight chorus bars plus four ending bars make bars 1 to 12 playable.
    EXPECT_TRUE(map.playableBar(8));
    EXPECT_TRUE(map.playableBar(12));
    EXPECT_FALSE(map.playableBar(13));
    // With kEndEarly set to 1, bars 7 and 8 are cut and 6 is the last playable bar. finalSample
    // still gives where played bar 13 begins.
    SetSongByte(v7::kEndEarly, 1);
    EXPECT_FALSE(map.playableBar(8));
    EXPECT_FALSE(map.playableBar(7));
    EXPECT_TRUE(map.playableBar(6));
    EXPECT_EQ(map.finalSample(), uint32_t(map.barSample[13]));
}

TEST(BarMapArithmetic, SplitsTicksAtAConstantMeter) {
    int32_t bar = 0, beat = 0, tick = 0;
    // Unlike CBBTofTick, bar and beat here count whole bars and beats from zero. With 4 beats of
    // 120 ticks, 1687 ticks are 3 bars of 480, 2 beats of 120 and 7 ticks.
    TJVBarMap::BBTofTicks(3 * 480 + 2 * 120 + 7, 4, 120, bar, beat, tick);
    EXPECT_EQ(bar, 3);
    EXPECT_EQ(beat, 2);
    EXPECT_EQ(tick, 7);
}
