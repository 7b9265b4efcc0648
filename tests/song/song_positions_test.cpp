/*
 * Tests conversions between ticks and positions: measures and beats, song bars and choruses, and
 * form landmarks such as the tag and the ending. It also covers screen row layout, meter and event
 * chasing, and tempo helpers. The expectations use 120 ticks a beat, so a 4/4 measure is 480
 * ticks, and song bar 1 is measure 3 at tick 960 after two lead-in measures. LayOutTimeline maps
 * measures to song bars, optionally with a beat count, and Form sets all the chorus and tag
 * globals in one call.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/globals_gen.h"
#include "song/settings/bar_tempo.h"
#include "song/settings/meter_chase.h"
#include "song/settings/time_signatures.h"
#include "song/timeline/song_positions.h"
#include "tests/song/record_fixture.h"

using SongPositions = SongTest;

namespace {

// Each value is cast to uint8_t, so a bar number above 255 wraps around.
void Form(int begin, int end, int choruses, bool tag = false, int tagBegin = 0, int tagEnd = 0,
          int tagJump = 0) {
    SongChorusBegin = static_cast<uint8_t>(begin);
    SongChorusEnd = static_cast<uint8_t>(end);
    SongTotalChoruses = static_cast<uint8_t>(choruses);
    SongTagExists = tag;
    SongTagBegin = static_cast<uint8_t>(tagBegin);
    SongTagEnd = static_cast<uint8_t>(tagEnd);
    SongTagJump = static_cast<uint8_t>(tagJump);
}

}  // namespace

TEST_F(SongPositions, TicksMeasuresAndBeatsInFourFour) {
    uint8_t beat = 0;
    // Measures are counted from 1, including the lead-in, so tick 960 is measure 3, beat 1.
    EXPECT_EQ(MeasureAndBeatOfTick(0, beat), 1);
    EXPECT_EQ(beat, 1);
    EXPECT_EQ(MeasureAndBeatOfTick(960, beat), 3);
    EXPECT_EQ(beat, 1);
    int32_t bar = 0, b = 0, tick = 0;
    // Tick 1079 is 119 ticks past 960, which is bar 1, beat 1, tick 119.
    jvwutils::StampToBarBeatTick(1079, bar, b, tick);
    EXPECT_EQ(bar, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(tick, 119);
    EXPECT_EQ(TickOfAnyBar(-1), 0);
    // Bar -1 starts at 0 and bar 0 at 480, so the two lead-in measures are song bars -1 and 0.
    EXPECT_EQ(TickOfAnyBar(0), 480);
    EXPECT_EQ(TickOfAnyBar(1), 960);
    // Bar 2 starts at 960 + 480 = 1440, and beat 3 adds 2 × 120.
    EXPECT_EQ(BarBeatTickToStamp(2, 3, 7), 1440 + 240 + 7);
}

TEST_F(SongPositions, MeterChangesGiveFiveBeatBarsAndSkipTheSums) {
    Shared->xAnyMeterChangesInThisSong = true;
    LayOutTimeline({1, 2, 3}, 5);
    uint8_t beat = 0;
    // Song bar 1 (measure 3) has five beats; its fifth reads as beat 1.
    EXPECT_EQ(MeasureAndBeatOfTick(960 + 4 * 120, beat), 3);
    EXPECT_EQ(beat, 1);
    EXPECT_EQ(TickOfAnyBar(0), 480);
    SongLeadIn = 0;
    EXPECT_EQ(TickOfAnyBar(0), 0);  // no lead-in: bar 0 starts with bar -1
    // Bar 1 is five beats long, 600 ticks, so bar 2 starts at 960 + 600.
    EXPECT_EQ(TickOfAnyBar(2), 960 + 600);
    // Far past the end, the measure number stops at 2000.
    EXPECT_EQ(MeasureAndBeatOfTick(1000000, beat), 2000);
    Shared->xAnyMeterChangesInThisSong = false;
    Shared->RCTotalBarsSmall = 40;
    // Without meter changes, the limit is the song's total bar count instead, here 40.
    EXPECT_EQ(MeasureAndBeatOfTick(2001 * 480, beat), 40);
}

TEST_F(SongPositions, FormLandmarksOfTheWorkedExample) {
    // The form has three 32-bar choruses, with a tag on bars 33–36 entered from bar 30.
    Form(1, 32, 3, true, 33, 36, 30);
    EXPECT_EQ(BarOfBarChorus(5, 2), 37);
    // The tag starts after two lead-in measures, two full choruses (64 bars) and 30 bars of the
    // last chorus: 2 + 64 + 30 + 1 = 97. Its four bars end at measure 100, and the ending starts
    // at 101.
    EXPECT_EQ(MeasureForTagBegin(), 97);
    EXPECT_EQ(MeasureForTagEnd(), 100);
    EXPECT_EQ(MeasureForSongEndStart(), 101);
    EXPECT_EQ(HighestBarInSong(), 38);
    // Three choruses leave one middle chorus between the first and the last.
    EXPECT_EQ(SongNumberMiddleChoruses(), 1);
    EXPECT_EQ(BarOfBarChorus(-3, 1), -1);
    AnywhereStartChorus = 0;
    // Chorus 9 does not exist; the answer is 99 and AnywhereStartChorus stays 0.
    EXPECT_EQ(BarOfBarChorus(5, 9), 99);
    EXPECT_EQ(AnywhereStartChorus, 0);
    // Asking for bar 37 with chorus 1 also gives 99, and it moves AnywhereStartChorus to 3.
    EXPECT_EQ(BarOfBarChorus(37, 1), 99);
    EXPECT_EQ(AnywhereStartChorus, 3);
    Form(1, 32, 1, true, 33, 36, 30);
    // With a single chorus the tag is not used, so there is no tag measure.
    EXPECT_EQ(MeasureForTagBegin(), 0);
    EXPECT_EQ(MeasureForSongEndStart(), 32 + 1 + 2);
}

TEST_F(SongPositions, ChorusesOfMeasuresAndMeasureLabels) {
    Form(1, 4, 3);
    LayOutTimeline({1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7, 8});
    // Measures 3 to 6 form chorus 1 and measure 7 starts chorus 2. Lead-in measure 2 counts as
    // chorus 1.
    EXPECT_EQ(ChorusOfMeasure(2), 1);
    EXPECT_EQ(ChorusOfMeasure(6), 1);
    EXPECT_EQ(ChorusOfMeasure(7), 2);
    EXPECT_EQ(ChorusOfMeasure(18), 3);  // never above the chorus count
    EXPECT_EQ(MeasureOfChorus(2), 7);
    // Chorus 2 starts at 2 + 4 + 1 = 7, and chorus 0 is treated as chorus 1, giving measure 3.
    EXPECT_EQ(MeasureOfChorus(0), 3);

    // Marks part 2 on song bar 1, so measures that are bar 1 get "b" in their label.
    NV->BarNewPart[1] = 2;
    std::string label;
    VTMakeMeasureString(1, label, false, 0);
    // Labels end with a NUL byte, so every expected string has '\0' appended.
    EXPECT_EQ(label, std::string("LeadIn") + '\0');
    VTMakeMeasureString(7, label, false, 0);
    EXPECT_EQ(label, std::string("1b (2)") + '\0');
    VTMakeMeasureString(15, label, false, 0);  // first bar of the ending
    EXPECT_EQ(label, std::string("5 (3) end") + '\0');
    VTMakeMeasureString(17, label, false, 0);
    // Measure 17 is past the laid-out timeline and gets an empty label.
    EXPECT_EQ(label, std::string(1, '\0'));
    VTMakeMeasureString(4, label, true, 0);  // no part marker: nothing
    EXPECT_EQ(label, std::string(1, '\0'));
    JVWI->PrintBarNumOffset = 10;
    // With a print offset and the last argument 1, the lead-in label is blank.
    VTMakeMeasureString(1, label, false, 1);
    EXPECT_EQ(label, std::string(1, '\0'));
}

TEST_F(SongPositions, ChorusPositionsRoundTrip) {
    Form(3, 10, 3);
    LayOutTimeline({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 3, 4, 5, 6, 7, 8, 9, 10});
    // Converting to a stamp and back must give chorus 2, bar 5, beat 2, tick 10 again.
    const int32_t stamp = StampOfChorusBarBeatTick(2, 5, 2, 10);
    int32_t chorus = 0, bar = 0, beat = 0, tick = 0;
    StampToChorusBarBeatTick(stamp, chorus, bar, beat, tick);
    EXPECT_EQ(chorus, 2);
    EXPECT_EQ(bar, 5);
    EXPECT_EQ(beat, 2);
    EXPECT_EQ(tick, 10);
}

TEST_F(SongPositions, MeterChase) {
    ChaseMeter(0);
    EXPECT_EQ(Meter()->MeasureOffset, 1);
    EXPECT_EQ(Meter()->MeterOffset, 0);
    EXPECT_EQ(Meter()->Numerator, StyleBeats);
    // Tick 959 is the last tick of measure 2, which runs from 480 to 959.
    ChaseMeter(959);
    EXPECT_EQ(Meter()->MeasureOffset, 2);
    EXPECT_EQ(Meter()->MeterOffset, 480);
    LayOutTimeline({1, 2, 3});
    ChaseMeter(960);
    EXPECT_EQ(Meter()->MeasureOffset, 3);
    EXPECT_EQ(Meter()->MeterOffset, 960);
    int32_t time = 0;
    // Measure 3, beat 2, tick 10 gives 960 + 120 + 10 = 1090.
    TimetoTicks(time, 3, 2, 10);
    EXPECT_EQ(time, 1090);
    Shared->RCTimeSig[2] = 0;  // measure 4 states no beats: the chase takes 4
    EXPECT_EQ(QuarterNotesInMeasure(4), 4);
    StyleBeats = 0;
    // With no style beats the answer is still at least one quarter note.
    EXPECT_EQ(QuarterNotesInMeasure(0), 1);
    StyleBeats = 4;
    // At 120 bpm, 500 ms is one beat, which is 120 ticks. One millisecond at 30 truncates to 0.
    EXPECT_EQ(MillisecondsToTicks(500, 120, 120), 120);
    EXPECT_EQ(MillisecondsToTicks(1, 120, 30), 0);
    JVWI->xMaxChordNoteSeparation = 1;
    // The separation is capped by xMaxChordNoteSeparation, here 1 tick.
    EXPECT_EQ(ChordNoteSeparationTicks(30), 1);
}

TEST_F(SongPositions, EventChasePlacesEveryTrack) {
    FillTrack(0, {0, 100, 200});
    FillTrack(1, {0, 50});
    NV->CurrentEvIndex[2] = 7;
    // Each track's index moves to its first event after the time. Track 0 (0, 100, 200) lands on
    // index 2, still before its end. Track 1 (0, 50) runs past its events, so BeforeEnd is false.
    EChaseTime(150);
    EXPECT_EQ(NV->CurrentEvIndex[0], 2);
    EXPECT_TRUE(NV->BeforeEnd[0]);
    EXPECT_EQ(NV->CurrentEvIndex[1], 1);
    EXPECT_FALSE(NV->BeforeEnd[1]);
    EXPECT_EQ(NV->CurrentEvIndex[2], 7);  // an empty track is not touched
}

TEST_F(SongPositions, RowsOfTheLayout) {
    JVWI->xForceBarsPerScreen = 4;
    JVWI->NewLineType = 0;
    Form(1, 8, 2);
    LayOutTimeline({1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8});
    CalcRowData();
    // With four bars a row, row 0 starts at lead-in measure 2 and row 1 at measure 7, so measures
    // 2 to 6 share row 0.
    EXPECT_EQ(Shared->MeasureOfRow[0], 2);
    EXPECT_EQ(Shared->MeasureOfRow[1], 7);
    EXPECT_EQ(Shared->RowOfMeasure[6], 0);
    EXPECT_EQ(Shared->RowOfMeasure[7], 1);
    // The expected position of row 1 is 4 + 5 × 4.
    EXPECT_EQ(Shared->HposOfRow[1], 4 + 5 * 4);

    JVWI->NewLineType = 1;  // a new row at each later chorus
    JVWI->xForceBarsPerScreen = 6;
    CalcRowData();
    // With chorus breaks, measure 10 stays on row 1 while measure 11 opens row 2.
    EXPECT_EQ(Shared->RowOfMeasure[10], 1);
    EXPECT_EQ(Shared->MeasureOfRow[2], 11);  // song bar 9 starts chorus 2
    EXPECT_EQ(Shared->RowOfMeasure[11], 2);

    JVWI->NewLineType = 3;
    JVWI->ChordSheetNewLineForPartMarkers = false;
    // The first call returns the stored 3, and it stores 1 because part-marker newlines are off.
    // The next call returns that 1.
    EXPECT_EQ(FnNewLineType(), 3);  // corrected in store, not in this answer
    EXPECT_EQ(FnNewLineType(), 1);
}

TEST_F(SongPositions, BeatsOfMeasures) {
    LayOutTimeline({1, 2}, 3);
    // Before CheckIfAnyMeterChangesInThisSong sets the shared flag, every measure reads four
    // beats.
    EXPECT_EQ(BeatsInOneMeasure(3), 4);  // no meter changes flagged
    NV->BarTimeSig[2] = 3;
    CheckIfAnyMeterChangesInThisSong();
    EXPECT_TRUE(Shared->xAnyMeterChangesInThisSong);
    EXPECT_EQ(BeatsInOneMeasure(3), 3);
    EXPECT_EQ(BeatsInOneMeasure(2), 4);
    EXPECT_EQ(TotalBeatsInARangeOfMeasures(2, 3), 4 + 3 + 3);
    // Measure 1 falls short of the style's four beats by one, so the track backs up one beat of
    // 120 ticks.
    EXPECT_EQ(AmountToBackup(1), 120);
}

// A bar longer than the style's bar is not shorter by a negative amount: the
// drum writer would back its track up by tens of thousands of ticks.
TEST_F(SongPositions, ABarLongerThanTheStylesNeedsNoBackup) {
    StyleBeats = 3;
    LayOutTimeline({1, 2, 3}, 3);
    Shared->RCTimeSig[2] = 4;
    Shared->RCTimeSig[3] = 2;
    // With a 3-beat style, a bar of 4 beats backs up 0, not -120. Only the shorter bar backs up,
    // by one beat.
    EXPECT_EQ(AmountToBackup(1), 0);
    EXPECT_EQ(AmountToBackup(2), 0);
    EXPECT_EQ(AmountToBackup(3), 120);
}

TEST_F(SongPositions, TempoTextAndTempoEvents) {
    SongNewTempo = 140;
    // At 140 bpm a beat lasts about 428.6 ms, so 50 ms is 50 / 428.6 × 120 ≈ 14 ticks.
    EXPECT_EQ(TempoToMSString(),
              "Note: at the original tempo of 140,\n50 ms is equivalent to 14 ticks.");
    FileIsDirty = false;
    FillTrack(5, {0, 10, 20}, 254);
    // All three events are removed, and the file is not marked changed.
    DeleteFETempoandTimeSigEventsFromTrack(5);
    EXPECT_EQ(Tr[5]->PlayEvCount, 0);
    EXPECT_FALSE(FileIsDirty);

    Scrap.Displayed = true;
    Scrap.BlackStart = 12;
    Scrap.BlackFinish = 9;
    uint8_t toBar = 0, count = 0;
    // The selection is reversed (12 down to 9). The repeat target is the lower bar, 9, and the
    // count is 4 because 9 to 12 is four bars inclusive.
    SetToBarAndNumberRepeatAccordingToScrap(false, toBar, count);
    EXPECT_EQ(toBar, 9);
    EXPECT_EQ(count, 4);
    LayOutTimeline({1, 2, 3});
    // Bar 2 maps to itself, and bar 40, past the laid-out timeline, comes back unchanged.
    EXPECT_EQ(rcBarofsfBar(2), 2);
    EXPECT_EQ(rcBarofsfBar(40), 40);
}
