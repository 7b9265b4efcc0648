// The generation run over a whole song: bass and drums written and closed in
// every one of Jamvera's styles, the same seed giving the same tracks, the
// re-entry guard, the replay path, and the synthetic ending's tail silenced.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "arrange/drum_count_in.h"
#include "arrange/drum_track_loop.h"
#include "arrange/generation_driver.h"
#include "core/chord/chord_engine_tables.h"
#include "core/chord/chord_entry.h"
#include "core/random_source.h"
#include "generation_fixture.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_locks.h"
#include "song/tracks/track_store.h"

namespace {

using namespace generation_test;

// Parameterised over the fixture's style names; the TEST_F cases below share the same fixture
// without a parameter.
class GenerationDriverTest : public GenerationTest,
                             public testing::WithParamInterface<const char*> {};
// For the bass (track 0) and drums (track 1), stamps never go backwards and sounding notes stay
// between bar 1 and the start of bar RCTotalBarsSmall + 3; only the drums may sound earlier, for
// the count-in.
TEST_P(GenerationDriverTest, ABluesGetsWellFormedBassAndDrums) {
    LoadStyle(GetParam());
    Blues(3);
    SeedRandom(21);
    PlayLoopChosen(1, true);
    EXPECT_TRUE(ImmediatePlayBack);
    EXPECT_FALSE(InPlayLoopRoutineAlready);
    const int32_t first = TickOfAnyBar(1);
    const int32_t end = TickOfAnyBar(Shared->RCTotalBarsSmall + 3);
    for (int tk : {0, 1}) {
        SCOPED_TRACE(tk);
        const auto events = Events(tk);
        int notes = 0;
        int32_t previous = 0;
        for (const BigEvent& ev : events) {
            EXPECT_GE(ev.Stamp, previous);
            previous = ev.Stamp;
            // Events other than note-ons, and note-ons with velocity 0, are not counted as notes.
            if ((ev.Data[0] & 0xF0) != 0x90 || ev.Data[2] == 0)
                continue;
            if (tk == 1 && ev.Stamp < first) {  // the count-in
                EXPECT_EQ(ev.Data[1], LeadInMIDINumber());
                continue;
            }
            ++notes;
            EXPECT_GE(ev.Stamp, first);
            EXPECT_GT(ev.Dur, 0);
            EXPECT_LE(ev.Stamp + ev.Dur, end);
            if (tk == 1) {
                EXPECT_EQ(ev.Data[0], 0x99);
            }
        }
        // Each track must hold more sounding notes than the song has bars.
        EXPECT_GT(notes, Shared->RCTotalBarsSmall);
    }
    // Reseeding with 21 and running again must give the same bass and drums event for event.
    SeedRandom(21);
    const auto bass = Events(0);
    const auto drums = Events(1);
    PlayLoopChosen(1, true);
    EXPECT_TRUE(Same(Events(0), bass));
    EXPECT_TRUE(Same(Events(1), drums));
}

// A 32-bar AABA song whose bridge moves to A flat, in 4/4 and in 3/4.
TEST_P(GenerationDriverTest, AnAABASongWithABridgeInAnotherKey) {
    LoadStyle(GetParam());
    const char* const song[32] = {"F6",   "D7",  "Gm7",    "C7",     "Am7",  "D7",  "Gm7",    "C7",
                                  "F6",   "D7",  "Gm7",    "C7",     "Cm7",  "F7",  "Bb6",    "Bb6",
                                  "Ebm7", "Ab7", "Dbmaj7", "Dbmaj7", "Bbm7", "Eb7", "Abmaj7", "C7",
                                  "F6",   "D7",  "Gm7",    "C7",     "Am7",  "D7",  "Gm7",    "C7"};
    // 32 bars times 2 choruses give 64 bars; perBar has 67 slots, the last catching anything past
    // bar 66, and all 64 song bars need at least one note on both tracks.
    SongChorusBegin = 1;
    SongChorusEnd = 32;
    SongTotalChoruses = 2;
    SongTagExists = false;
    for (int b = 1; b <= 32; ++b)
        ASSERT_EQ(ValidateAndAssignEnteredString(song[b - 1], 2 * b - 2, 0), kEntryChordsAssigned);
    SeedRandom(8);
    PlayLoopChosen(1, true);
    ASSERT_TRUE(ImmediatePlayBack);
    ASSERT_EQ(Shared->RCTotalBarsSmall, 64);
    const int32_t first = TickOfAnyBar(1);
    const int32_t end = TickOfAnyBar(Shared->RCTotalBarsSmall + 3);
    const int32_t barTicks = StyleBeats * 120;
    for (int tk : {0, 1}) {
        SCOPED_TRACE(tk);
        std::vector<int> perBar(67, 0);
        int32_t previous = 0;
        for (const BigEvent& ev : Events(tk)) {
            EXPECT_GE(ev.Stamp, previous);
            previous = ev.Stamp;
            if ((ev.Data[0] & 0xF0) != 0x90 || ev.Data[2] == 0 || ev.Stamp < first)
                continue;
            EXPECT_GT(ev.Dur, 0);
            EXPECT_LE(ev.Stamp + ev.Dur, end);
            ++perBar[std::min((ev.Stamp - first) / barTicks, 66)];
        }
        for (int b = 0; b < 64; ++b)
            EXPECT_GT(perBar[b], 0) << "bar " << b + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, GenerationDriverTest, testing::ValuesIn(kStyleNames));

// With the re-entry flag already set, the call returns leaving the flag set, playback not started
// and track 0 empty.
TEST_F(GenerationDriverTest, ARunInProgressIsNotEnteredAgain) {
    LoadStyle("JVSWING");
    Blues(1);
    InPlayLoopRoutineAlready = true;
    ImmediatePlayBack = false;
    PlayLoopChosen(1, true);
    EXPECT_TRUE(InPlayLoopRoutineAlready);
    EXPECT_FALSE(ImmediatePlayBack);
    EXPECT_EQ(Tr[0]->PlayEvCount, 0);
}

// Passing false plays back what was generated before without writing the tracks again.
TEST_F(GenerationDriverTest, ReplayLeavesTheTracksAsTheyAre) {
    LoadStyle("JVSWING");
    Blues(1);
    PlayLoopChosen(1, true);
    const auto bass = Events(0);
    ASSERT_FALSE(bass.empty());
    PlayLoopChosen(1, false);
    EXPECT_TRUE(Same(Events(0), bass));
    EXPECT_TRUE(ImmediatePlayBack);
}

// A user's lock keeps a part as it is while the others are generated anew.
TEST_F(GenerationDriverTest, LockedTracksKeepWhatTheyHold) {
    LoadStyle("JVSWING");
    Blues(2);
    SeedRandom(3);
    PlayLoopChosen(1, true);
    for (uint8_t tk = 0; tk <= 4; ++tk) {
        SCOPED_TRACE(int(tk));
        const auto before = Events(tk);
        ASSERT_FALSE(before.empty());
        SetSingleTrackLocked(tk, true, false);
        SeedRandom(tk + 40);
        PlayLoopChosen(1, true);
        EXPECT_TRUE(Same(Events(tk), before));
        SetSingleTrackLocked(tk, false, false);
    }
}

// Any note-on at or after beat 2, tick 110 of the second bar past the song's end must carry
// velocity 0 on both the bass and the drums.
TEST_F(GenerationDriverTest, TheSyntheticEndingsTailIsSilenced) {
    ASSERT_TRUE(Load(Build(kSmallStyle))) << StyleFileError;
    Blues(1);
    PlayLoopChosen(1, true);
    ASSERT_TRUE(SyntheticEndingWasWritten);
    const int32_t cut = StampOfBarBeatTick(Shared->RCTotalBarsSmall + 2, 2, 110);
    for (int tk : {0, 1}) {
        for (const BigEvent& ev : Events(tk)) {
            if (ev.Stamp >= cut && (ev.Data[0] & 0xF0) == 0x90) {
                EXPECT_EQ(ev.Data[2], 0) << tk << " " << ev.Stamp;
            }
        }
    }
}

// 40 choruses of 64 bars would make 2560 bars; 31 choruses give 1984, while 32 would give 2048,
// which is over 2000; a tag asked for on a one-chorus song is dropped.
TEST_F(GenerationDriverTest, AdjustVariablesKeepsTheSongUnder2000Bars) {
    SongChorusBegin = 1;
    SongChorusEnd = 64;
    SongTotalChoruses = 40;
    SongTagExists = false;
    AdjustVariables();
    EXPECT_EQ(SongTotalChoruses, 31);
    EXPECT_EQ(RCCalcTotalBars, 31 * 64);
    SongTotalChoruses = 1;
    SongTagExists = true;
    AdjustVariables();
    EXPECT_FALSE(SongTagExists);
}

// However many count-in bars click, bar 1 follows a two-bar count-in on every
// part: the bass and comping start where the drums and the bar map do.
TEST_F(GenerationDriverTest, EveryPartStartsBarOneTogetherWhateverTheLeadIn) {
    LoadStyle("JVFUNK");
    Blues(1);
    for (uint8_t leadIn = 0; leadIn <= 3; ++leadIn) {
        SCOPED_TRACE(int(leadIn));
        SongLeadIn = leadIn;
        SeedRandom(12);
        PlayLoopChosen(1, true);
        const int32_t bar1 = TickOfAnyBar(1);
        for (int tk : {0, 2, 3, 4}) {
            int32_t first = -1;
            for (const BigEvent& ev : Events(tk)) {
                if (IsMIDINote(ev) && ev.Data[2] > 0) {
                    first = ev.Stamp;
                    break;
                }
            }
            EXPECT_GE(first, bar1 - 60) << "track " << tk;  // a pushed first beat at most
            EXPECT_LT(first, bar1 + 480) << "track " << tk;
        }
    }
}

}  // namespace
