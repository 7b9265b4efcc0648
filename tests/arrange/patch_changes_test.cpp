// Patch changes in generated tracks (replacing trailing patches, banks, the
// switches that silence them, a/b substyle patches once per bar) and the
// count-in: clicks, the smart count-in, odd time signatures and two bars of
// the style's own drums.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "arrange/drum_count_in.h"
#include "arrange/drum_writer.h"
#include "arrange/generation_driver.h"
#include "arrange/patch_changes.h"
#include "arrange/style_file/style_format.h"
#include "core/chord/chord_arrays.h"
#include "core/current_style_name.h"
#include "core/instrument_names.h"
#include "core/random_source.h"
#include "generation_fixture.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/settings/song_settings.h"
#include "song/settings/style_option_bytes.h"
#include "song/style/style_changes.h"
#include "song/style/style_engine_link.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_locks.h"
#include "song/tracks/track_store.h"

namespace {

using namespace generation_test;

// A reduced event of stamp, status and two data bytes. The defaulted equality lets EXPECT_EQ
// compare whole vectors of them.
struct Ev {
    int32_t stamp;
    uint8_t status, d1, d2;
    bool operator==(const Ev&) const = default;
};

// Lets gtest print a mismatched Ev readably, with the status byte in hex so the channel nibble
// shows.
std::ostream& operator<<(std::ostream& os, const Ev& e) {
    return os << "{" << e.stamp << ", 0x" << std::hex << int(e.status) << std::dec << ", "
              << int(e.d1) << ", " << int(e.d2) << "}";
}

// The events a track holds while it is being composed.
std::vector<Ev> Written(int tk) {
    std::vector<Ev> out;
    TTrack& t = *Tr[tk];
    // Reads up to xPlayHd, the count of events appended so far while composing, not a finished
    // track's play count.
    for (uint16_t i = 0; i < t.xPlayHd; ++i) {
        BigEvent ev{};
        t.ReadEvt(ev, i);
        out.push_back({ev.Stamp, ev.Data[0], ev.Data[1], ev.Data[2]});
    }
    return out;
}

// Same reduction as Written, but over a finished track's events, and only for those the predicate
// keeps.
std::vector<Ev> Finished(int tk, std::function<bool(const BigEvent&)> keep) {
    std::vector<Ev> out;
    for (const BigEvent& ev : Events(tk)) {
        if (keep(ev))
            out.push_back({ev.Stamp, ev.Data[0], ev.Data[1], ev.Data[2]});
    }
    return out;
}

// A high nibble of 0xC0 marks a program change on any of the 16 channels.
bool IsProgram(const BigEvent& ev) {
    return (ev.Data[0] & 0xF0) == 0xC0;
}

// Song, style and drum patch changes are all switched on, so each test turns off only the switch
// it probes. Tracks 0 to 4 start composing at time 0 with one-based channels: track 1 on 10, the
// others on tk + 1.
class PatchChangesTest : public GenerationTest {
  protected:
    void SetUp() override {
        GenerationTest::SetUp();
        NewVar->SongPatchChangesOn = true;
        NewVar->SongStylePatchChangesOn = true;
        JVWI->DrumPatchChangesOK = true;
        // Plain General MIDI output, with the instrument list start-up fills.
        JVWI->GM2Status = 0;
        InitGM2Names();
        for (int tk = 0; tk <= 4; ++tk) {
            // A channel of 0 stands for a track with no channel, which the switched-off test
            // relies on.
            Tr[tk]->Chan = uint8_t(tk == 1 ? 10 : tk + 1);
            Tr[tk]->PrepareTrackToCompose();
            Tr[tk]->CurTime = 0;
        }
    }
};

// Bank selects count only as controllers 0 and 32, on any channel. Volume (7) and sustain (64) do
// not count, and neither do note, channel-pressure or pitch-bend events, even when their first
// data byte is 0 or 32.
TEST_F(PatchChangesTest, PatchEventsAreProgramsAndBankSelectsOnly) {
    const struct {
        uint8_t status, d1;
        bool patch;
    } cases[] = {{0xC3, 5, true},   {0xB0, 0, true},  {0xBF, 32, true}, {0xB0, 7, false},
                 {0xB0, 64, false}, {0x90, 0, false}, {0xD0, 0, false}, {0xE0, 32, false}};
    for (const auto& c : cases) {
        BigEvent ev{};
        ev.Data[0] = c.status;
        ev.Data[1] = c.d1;
        EXPECT_EQ(PatchChangeEvent(ev), c.patch) << std::hex << int(c.status) << " " << int(c.d1);
    }
}

// A note and four programs, all at stamp 50. Patch 20 goes out as program byte 19, so the patch
// argument counts from 1. Of the four trailing programs, only the last three are replaced and
// program 1 survives.
TEST_F(PatchChangesTest, ANewPatchReplacesUpToThreeTrailingPatches) {
    TTrack& t = *Tr[2];
    t.AppendThisEv(50, 0x92, 60, 100, 10);
    for (uint8_t p = 1; p <= 4; ++p)
        t.AppendThisEv(50, 0xC2, p, 0, 0);
    t.CurTime = 40;  // behind the last event: the patch goes no earlier
    WritePatchToThisTrack(2, 20, 0, 0, true);
    EXPECT_EQ(Written(2),
              (std::vector<Ev>{{50, 0x92, 60, 100}, {50, 0xC2, 1, 0}, {50, 0xC2, 19, 0}}));
    EXPECT_EQ(t.CurTime, 50);

    // Ahead of the last event the composing time stays where it is; both
    // trailing patches give way.
    t.CurTime = 200;
    WritePatchToThisTrack(2, 21, 0, 0, true);
    EXPECT_EQ(Written(2), (std::vector<Ev>{{50, 0x92, 60, 100}, {200, 0xC2, 20, 0}}));
    EXPECT_EQ(t.CurTime, 200);
}

// Track 3 is on channel 4, so controllers are 0xB3. Bank MSB 121 and LSB 2 precede program 4,
// which is patch 5 counted from 1.
TEST_F(PatchChangesTest, StoredBankBytesGoOutWithoutTheGSMapping) {
    WritePatchToThisTrack(3, 5, 121, 2, false);
    EXPECT_EQ(Written(3), (std::vector<Ev>{{0, 0xB3, 0, 121}, {0, 0xB3, 32, 2}, {0, 0xC3, 4, 0}}));
    // A bank of 128 or more means "no bank".
    WritePatchToThisTrack(4, 7, 128, 0, false);
    EXPECT_EQ(Written(4), (std::vector<Ev>{{0, 0xC4, 6, 0}}));
    // Plain GM output takes no bank selects with a GM2 number.
    WritePatchToThisTrack(0, 33, 8, 1, true);
    EXPECT_EQ(Written(0), (std::vector<Ev>{{0, 0xC0, 32, 0}}));
}

// Each case tears down and rebuilds the fixture, so only its own switch is off. Success means the
// single pre-written program at 0 is the only event left: nothing is added and nothing replaced.
TEST_F(PatchChangesTest, SwitchedOffLockedOrChannellessTracksTakeNoPatch) {
    const struct {
        const char* what;
        uint8_t track;
        uint8_t program;
        std::function<void()> set;
    } cases[] = {
        {"program 0", 2, 0, [] {}},
        {"song patches off", 2, 9, [] { NewVar->SongPatchChangesOn = false; }},
        {"drum patches off", 1, 9, [] { JVWI->DrumPatchChangesOK = false; }},
        {"locked track", 2, 9, [] { SetSingleTrackLocked(2, true, false); }},
        {"no channel", 2, 9, [] { Tr[2]->Chan = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        TTrack& t = *Tr[c.track];
        t.AppendThisEv(0, 0xC0, 3, 0, 0);  // a trailing patch that must stay
        c.set();
        WritePatchToThisTrack(c.track, c.program, 0, 0, false);
        EXPECT_EQ(t.xPlayHd, 1);
        // Clears the lock set by the locked-track case before the next case runs.
        SetSingleTrackLocked(2, false, false);
    }
}

// Bar 0 with selection 0 writes nothing. Selection 25 becomes program byte 24. Selection 200 lies
// beyond plain GM's 128 programs, so track 3 stays empty.
TEST_F(PatchChangesTest, AGM2SelectionOrNothingAtBarZero) {
    WriteGM2PatchChangeToTrack(2, 1, 0, 0);  // bar 0 without a selection
    EXPECT_TRUE(Written(2).empty());
    WriteGM2PatchChangeToTrack(2, 1, 0, 25);
    EXPECT_EQ(Written(2), (std::vector<Ev>{{0, 0xC2, 24, 0}}));
    WriteGM2PatchChangeToTrack(3, 3, 0, 200);  // beyond plain GM: nothing
    EXPECT_TRUE(Written(3).empty());
}

// Index 7 of the mode array is read as bar 7. The expected substyles come straight from the table.
TEST_F(PatchChangesTest, PartMarkerCodesGiveTheSubstyle) {
    const struct {
        uint8_t mode;
        uint8_t substyle;
    } cases[] = {{85, 2}, {45, 1},  {65, 2},  {125, 1}, {41, 1}, {61, 2},
                 {80, 2}, {119, 2}, {120, 1}, {21, 2},  {0, 1}};
    for (const auto& c : cases) {
        RCModeArray()[7] = c.mode;
        EXPECT_EQ(RCSubstyle(7), c.substyle) << int(c.mode);
    }
    // Only entry 1 is set, and bars 0 and -3 both return its substyle 2.
    RCModeArray()[1] = 65;
    EXPECT_EQ(RCSubstyle(0), 2);  // bars below 1 count as bar 1
    EXPECT_EQ(RCSubstyle(-3), 2);
}

// Bars 1 and 2 get modes 41 and 42 (substyle 1), bars 3 and 4 get 61 and 62 (substyle 2). Until
// the two style bytes give the drums a b patch, no bar needs a change.
TEST_F(PatchChangesTest, SubstylePatchesOnceABarWhereTheSubstyleChanges) {
    LoadStyle("JVSWING");
    Tr[1]->PrepareTrackToCompose();
    Tr[1]->CurTime = 0;
    auto& modes = RCModeArray();
    modes[1] = 41, modes[2] = 42, modes[3] = 61, modes[4] = 62;
    ThisBarNum = 2;
    EXPECT_FALSE(SubstylePatchChangeNeeded());  // the style has one patch set
    StoreStyleByte(152, 151);
    StoreStyleByte(153, 26);  // the drums' b patch
    for (int bar : {1, 3})
        EXPECT_TRUE((ThisBarNum = int16_t(bar), SubstylePatchChangeNeeded())) << bar;
    for (int bar : {2, 4})
        EXPECT_FALSE((ThisBarNum = int16_t(bar), SubstylePatchChangeNeeded())) << bar;

    TTrack& t = *Tr[1];
    // A last bar of -1 makes bar 3 count as not yet written. The drums' b patch 26 then goes out
    // as 0xC9 program 25 on channel 10.
    LastBarNumForWriteStyleAndSubstyleChangePatchChanges = -1;
    ThisBarNum = 3;
    WriteStyleAndSubstyleChangePatchChanges(true, true);
    EXPECT_EQ(Written(1), (std::vector<Ev>{{0, 0xC9, 25, 0}}));
    EXPECT_FALSE(WritingStyleChangePatches);
    t.AppendThisEv(0, 0x99, 36, 100, 10);
    t.CurTime = 480;
    WriteStyleAndSubstyleChangePatchChanges(true, true);  // the same bar again
    // The repeat in bar 3 is skipped: only the patch and the hand-added drum note are on the
    // track.
    EXPECT_EQ(t.xPlayHd, 2);
    // Bar 4 still gets the b patch, written at the current composing time of 480.
    ThisBarNum = 4;
    WriteStyleAndSubstyleChangePatchChanges(true, true);
    EXPECT_EQ(Written(1).back(), (Ev{480, 0xC9, 25, 0}));

    // The song's "no patches with a style change" box silences them.
    SetSongBoolean(v7::kNoPatchWithStyleChange, true);
    ThisBarNum = 5;
    WriteStyleAndSubstyleChangePatchChanges(true, true);
    // With the song box set, bar 5 adds nothing and the track stays at three events.
    EXPECT_EQ(t.xPlayHd, 3);
}

// Count-in fixture: the swing style in 4/4 with two lead-in bars, an audible metronome at volume
// 80, pattern 5 and instrument 0. The smart lead-in is off and drum lead-in type 0 is set, so
// plain clicks go to track 1 from time 0.
class CountInTest : public PatchChangesTest {
  protected:
    void SetUp() override {
        PatchChangesTest::SetUp();
        LoadStyle("JVSWING");
        Tr[1]->PrepareTrackToCompose();
        Tr[1]->CurTime = 0;
        Shared->OverallTimeSigNumerator = 4;
        SongLeadIn = 2;
        SongMetronomeOn = true;
        JVWI->AudibleMetronome = true;
        JVWI->SongMetronomeVolume = 80;
        JVWI->GMLeadInPattern = 5;  // "1234 1234"
        JVWI->GMLeadInInstrument = 0;
        JVWI->SmartDrumLeadIn = false;
        JVWI->DrumLeadInType = 0;
        for (uint8_t b : {uint8_t(0), uint8_t(0x99), uint8_t(0), uint8_t(0)})
            DN(b);
    }
    // The sounding clicks: tick and velocity.
    static std::vector<std::pair<int32_t, int>> Clicks() {
        std::vector<std::pair<int32_t, int>> out;
        for (const Ev& e : Written(1)) {
            if ((e.status & 0xF0) == 0x90 && e.d2 > 0)
                out.push_back({e.stamp, e.d2});
        }
        return out;
    }
    // A style-table row giving the current style a time signature.
    static void StyleTimeSignature(int num, int den) {
        NewVar->StyleInfoIndex = 1;
        NewVar3a->StyleInfoName[0].assign("ODDSIG");
        NewVar3->StyleInfoOddTimSigNumerator[0] = uint8_t(num);
        NewVar3->StyleInfoOddTimSigDenominator[0] = uint8_t(den);
        NV->gUserSTYNameBig.assign("ODDSIG.STY");
    }
};

// Clicks are 120 ticks apart, four to a 480-tick bar. Lead-in 3 gives 12 clicks ending at 1440,
// and lead-in 0 writes nothing and leaves the time at 0.
TEST_F(CountInTest, LeadInBarsPlayTheEndOfTheEightBeatPattern) {
    const struct {
        uint8_t leadIn;
        size_t clicks;
        int32_t end;
    } cases[] = {{0, 0, 0}, {1, 4, 480}, {2, 8, 960}, {3, 12, 1440}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.leadIn));
        TearDown();
        SetUp();
        SongLeadIn = c.leadIn;
        xWriteDrumLeadIn();
        const auto clicks = Clicks();
        EXPECT_EQ(clicks.size(), c.clicks);
        EXPECT_EQ(Tr[1]->CurTime, c.end);
        if (c.leadIn == 1) {  // only the pattern's second bar: accents on 2 and 4
            EXPECT_EQ(clicks, (std::vector<std::pair<int32_t, int>>{
                                  {0, 80}, {120, 100}, {240, 80}, {360, 100}}));
        }
    }
}

// Two bars of 480 still pass: both the track's composing time and DrumTickTot reach 960.
TEST_F(CountInTest, WithTheMetronomeOffTheStepsStaySilentButKeepTheirTime) {
    SongMetronomeOn = false;
    xWriteDrumLeadIn();
    EXPECT_TRUE(Clicks().empty());
    EXPECT_EQ(Tr[1]->CurTime, 960);
    EXPECT_EQ(DrumTickTot, 960);
}

// A melody note at tick 900 falls inside beat 8 (840 to 960). The smart count-in silences beats 7
// and 8 at 720 and 840, so the last click is beat 6 at 600, yet the count-in still ends at 960.
TEST_F(CountInTest, AMelodyPickupSilencesTheLastBeats) {
    JVWI->SmartDrumLeadIn = true;
    Recording = 0;
    TTrack& melody = *Tr[5];
    BigEvent ev{};
    MakeEv(ev, 900, 0x90, 67, 90, 5, 100, 0);
    melody.WriteEvt(ev, 0);
    melody.PlayEvCount = 1;
    xWriteDrumLeadIn();
    const auto clicks = Clicks();
    ASSERT_EQ(clicks.size(), 6u);  // beats 7 and 8 are silent
    EXPECT_EQ(clicks.back().first, 600);
    EXPECT_EQ(Tr[1]->CurTime, 960);
}

// Each 480-tick bar is split into sevenths: the first bar holds 5 clicks and the second 7. A
// click's tick is its bar start plus position * 480 / 7, and the trigger tables indexed by that
// tick hold position + 1 and the velocity.
TEST_F(CountInTest, SevenEightClicksSqueezeEachBarIntoFourBeats) {
    StyleTimeSignature(7, 8);
    ASSERT_TRUE(PrepareOddTimeSignatureLeadIn());
    const auto& s = *Shared;
    ASSERT_EQ(s.OddTimeSigNumCountIns, 12);  // "2020211" and "2121211"
    EXPECT_EQ(s.OddTimeSigNumerator, 7);
    EXPECT_EQ(s.OddTimeSigDenominator, 8);
    const int positions[12] = {0, 2, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6};
    const int velocities[12] = {100, 100, 100, 60, 60, 100, 60, 100, 60, 100, 60, 60};
    for (int i = 0; i < 12; ++i) {
        // Integer division sets the tick: position 5 in bar 2 gives 480 + 2400 / 7 = 480 + 342 =
        // 822.
        const int32_t tick = (i < 5 ? 0 : 480) + positions[i] * 480 / 7;
        EXPECT_EQ(s.OddTimeSigCountInTimes[i], tick) << i;
        EXPECT_EQ(s.OddTimeSigCountInVelocity[i], velocities[i]) << i;
        EXPECT_EQ(s.OddTimeSigCountInDisplayNumbers[i], positions[i] + 1) << i;
        EXPECT_EQ(s.OddTimeSigTickIsATrigger[tick], positions[i] + 1) << i;
        EXPECT_EQ(s.OddTimeSigTickIsATriggerVelocities[tick], velocities[i]) << i;
    }
    // A tick with no click, here tick 1, holds 0 in the trigger table.
    EXPECT_EQ(s.OddTimeSigTickIsATrigger[1], 0);

    SongLeadIn = 1;  // the two count-in bars end at 960 all the same
    xWriteDrumLeadIn();
    const auto clicks = Clicks();
    ASSERT_EQ(clicks.size(), 12u);
    // The fourth click is position 5 of the first bar: 5 * 480 / 7 = 342, at velocity 60. The
    // sixth click opens the second bar at 480 with the accent 100.
    EXPECT_EQ(clicks[3], (std::pair<int32_t, int>{342, 60}));
    EXPECT_EQ(clicks[5], (std::pair<int32_t, int>{480, 100}));
    // Every written event on the drum track, note-offs included, uses the lead-in note number.
    for (const Ev& e : Written(1))
        EXPECT_EQ(e.d1, LeadInMIDINumber());
    EXPECT_EQ(Tr[1]->CurTime, 960);
}

// Numerator 19 over 16 reports error 1, while 7/4 and 0/8 report error 0. None of the three builds
// a count-in table, so the ordinary count-in runs at the overall numerator of 3.
TEST_F(CountInTest, OddSignaturesWithoutAUsablePatternCountInAsUsual) {
    const struct {
        int num, den;
        int16_t error;
    } cases[] = {{19, 16, 1}, {7, 4, 0}, {0, 8, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.num * 100 + c.den);
        TearDown();
        SetUp();
        StyleTimeSignature(c.num, c.den);
        Shared->OverallTimeSigNumerator = 3;
        EXPECT_FALSE(PrepareOddTimeSignatureLeadIn());
        EXPECT_EQ(Shared->OddTimeSigError, c.error);
        EXPECT_EQ(Shared->OddTimeSigNumCountIns, 0);
        xWriteDrumLeadIn();
        // Three steps a bar: accent, then two plain clicks.
        EXPECT_EQ(Clicks(), (std::vector<std::pair<int32_t, int>>{
                                {0, 100}, {120, 80}, {240, 80}, {360, 100}, {480, 80}, {600, 80}}));
    }
}

// Lead-in type 3 puts more than two of the style's own drum notes in each 480-tick count-in bar
// before bar 1 at 960, and at least one is not the click note. Afterwards the push and rest
// switches are back on and ForceFill is off.
TEST_F(PatchChangesTest, TheDrumPatternCountInPlaysTwoBarsOfTheStyle) {
    LoadStyle("JVSWING");
    Blues(1);
    JVWI->DrumLeadInType = 3;  // b, then b with a fill
    JVWI->AllowAnyPushes = true;
    JVWI->AllowAnyRests = true;
    SeedRandom(3);
    PlayLoopChosen(1, true);
    const int32_t bar1 = TickOfAnyBar(1);
    ASSERT_EQ(bar1, 960);
    const auto countIn = Finished(1, [&](const BigEvent& ev) {
        return (ev.Data[0] & 0xF0) == 0x90 && ev.Data[2] > 0 && ev.Stamp < bar1;
    });
    int firstBar = 0;
    int other = 0;
    for (const Ev& e : countIn) {
        firstBar += e.stamp < 480;
        other += e.d1 != LeadInMIDINumber();
    }
    EXPECT_GT(firstBar, 2);
    EXPECT_GT(int(countIn.size()) - firstBar, 2);
    EXPECT_GT(other, 0);  // the style's instruments, not the click
    EXPECT_TRUE(JVWI->AllowAnyPushes);
    EXPECT_TRUE(JVWI->AllowAnyRests);
    EXPECT_FALSE(ForceFill);
    const uint8_t modes[3] = {RCModeArray()[1], RCModeArray()[2], RCModeArray()[3]};

    // With the same seed and a plain count-in, bars 1 to 3 get the same mode entries as with the
    // drum-pattern count-in. Every count-in note is then the click.
    JVWI->DrumLeadInType = 0;
    SeedRandom(3);
    PlayLoopChosen(1, true);
    EXPECT_EQ(RCModeArray()[1], modes[0]);
    EXPECT_EQ(RCModeArray()[2], modes[1]);
    EXPECT_EQ(RCModeArray()[3], modes[2]);
    for (const Ev& e : Finished(1, [&](const BigEvent& ev) {
             return (ev.Data[0] & 0xF0) == 0x90 && ev.Data[2] > 0 && ev.Stamp < bar1;
         }))
        EXPECT_EQ(e.d1, LeadInMIDINumber());
}

TEST_F(PatchChangesTest, ABarPatchInTheSongChangesTheInstrumentThere) {
    // An identity table for GM2 numbers 0 to 128, so the bar patch 33 comes out as program 32.
    for (int g = 0; g <= 128; ++g)
        NewVar4->GM2PatchNum[g] = uint8_t(g);
    LoadStyle("JVSWING");
    // Two choruses of the twelve-bar blues, so sheet bar 5 plays again as bar 17.
    Blues(2);
    ChorusBarSetBarGM2Patch(0, 0, 5, 33);                // bass, bar 5
    SetChorusBarHBPatch(0, 1, 7, THBPatch{20, 121, 3});  // piano, bar 7, with banks
    SeedRandom(8);
    PlayLoopChosen(1, true);
    const int32_t bass = Tr[0]->Chan - 1;
    const auto programs = Finished(0, IsProgram);
    ASSERT_FALSE(programs.empty());
    EXPECT_EQ(programs.front(), (Ev{TickOfAnyBar(5), uint8_t(0xC0 + bass), 32, 0}));
    // Both choruses play sheet bar 5.
    EXPECT_TRUE(std::count(programs.begin(), programs.end(),
                           Ev{TickOfAnyBar(17), uint8_t(0xC0 + bass), 32, 0}) == 1);
    // The bass's program changes appear only inside bars 5 and 17.
    for (const Ev& e : programs)
        EXPECT_TRUE((e.stamp >= TickOfAnyBar(5) && e.stamp < TickOfAnyBar(6)) ||
                    (e.stamp >= TickOfAnyBar(17) && e.stamp < TickOfAnyBar(18)))
            << e;

    // The piano's bar patch comes out as bank MSB 121, bank LSB 3 and program 19, all at one stamp
    // inside bar 7.
    const uint8_t piano = uint8_t(Tr[2]->Chan - 1);
    const auto patches = Finished(2, [](const BigEvent& ev) { return PatchChangeEvent(ev); });
    ASSERT_GE(patches.size(), 3u);
    EXPECT_EQ(patches[0], (Ev{patches[0].stamp, uint8_t(0xB0 + piano), 0, 121}));
    EXPECT_EQ(patches[1], (Ev{patches[0].stamp, uint8_t(0xB0 + piano), 32, 3}));
    EXPECT_EQ(patches[2], (Ev{patches[0].stamp, uint8_t(0xC0 + piano), 19, 0}));
    EXPECT_GE(patches[0].stamp, TickOfAnyBar(7));
    EXPECT_LT(patches[0].stamp, TickOfAnyBar(8));

    // The song's switch silences them all; a locked track keeps what it has.
    NewVar->SongPatchChangesOn = false;
    PlayLoopChosen(1, true);
    for (int tk = 0; tk <= 4; ++tk)
        EXPECT_TRUE(Finished(tk, PatchChangeEvent).empty()) << tk;
    NewVar->SongPatchChangesOn = true;
    const auto before = Events(0);
    SetSingleTrackLocked(0, true, false);
    PlayLoopChosen(1, true);
    EXPECT_TRUE(Same(Events(0), before));
}

// A style change on the sheet: both sides load the style for the bars it
// covers, and the song's own style is back when the generation ends.
TEST_F(PatchChangesTest, AStyleChangeIsPlayedAndTheSongStyleComesBack) {
    // The link gives the style-change code the functions for reading a compiled style and setting
    // its straight flag. It is cleared again after the generation.
    StyleEngineLink link;
    link.readCompiledStyleIntoMemory = &ReadCompiledStyleIntoMemory;
    link.assignF4StyleIsStraight = &AssignF4StyleIsStraight;
    InstallStyleEngineLink(link);
    LoadStyle("JVBOSSA");  // into the style folder
    LoadStyle("JVSWING");
    Blues(1);
    // The bossa runs from bar 5, and the swing returns at bar 9.
    ASSERT_TRUE(InstallThisStyleChange(5, "JVBOSSA.STY", false));
    ASSERT_TRUE(InstallThisStyleChange(9, "JVSWING.STY", false));
    SeedRandom(4);
    PlayLoopChosen(1, true);
    InstallStyleEngineLink(StyleEngineLink{});
    EXPECT_EQ(gUserSTYName12(), "JVSWING.STY");
    EXPECT_FALSE(NewVar->StyleIsTemporary);
    EXPECT_TRUE(ImmediatePlayBack);
    // The bossa's drums (rim and shaker) play only in its bars.
    const auto drumNotes = [](int from, int to) {
        std::set<int> notes;
        for (const Ev& e : Finished(1, [&](const BigEvent& ev) {
                 return (ev.Data[0] & 0xF0) == 0x90 && ev.Data[2] > 0 &&
                        ev.Stamp >= TickOfAnyBar(from) && ev.Stamp < TickOfAnyBar(to + 1);
             }))
            notes.insert(e.d1);
        return notes;
    };
    // Swing is sampled from bars 2 and 3, and bossa from bars 6 and 7, each away from the change
    // bars. bossaOnly holds the drum notes heard only in the bossa, and none of them may appear in
    // bars 10 and 11.
    const std::set<int> swing = drumNotes(2, 3);
    const std::set<int> bossa = drumNotes(6, 7);
    std::set<int> bossaOnly;
    for (int n : bossa) {
        if (!swing.count(n))
            bossaOnly.insert(n);
    }
    EXPECT_FALSE(bossaOnly.empty());
    for (int n : drumNotes(10, 11))
        EXPECT_FALSE(bossaOnly.count(n)) << n;  // back to the swing
    EXPECT_TRUE(std::any_of(swing.begin(), swing.end(), [&](int n) { return !bossa.count(n); }));
    // Both the bass and the drums must sound in every bar 1 to 12, across both style changes.
    for (int tk : {0, 1}) {
        for (int bar = 1; bar <= 12; ++bar) {
            const auto notes = Finished(tk, [bar](const BigEvent& ev) {
                return (ev.Data[0] & 0xF0) == 0x90 && ev.Data[2] > 0 &&
                       ev.Stamp >= TickOfAnyBar(bar) && ev.Stamp < TickOfAnyBar(bar + 1);
            });
            EXPECT_FALSE(notes.empty()) << "track " << tk << " bar " << bar;
        }
    }
}

}  // namespace
