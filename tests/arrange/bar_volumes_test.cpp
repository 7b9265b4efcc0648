// The per-bar volume table: chorus and bar volume modes, break bars and the
// song's fade-out over a typed blues, applied to hand-written notes and to a
// generated bass track.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

#include "arrange/generation_driver.h"
#include "arrange/mix_preparation.h"
#include "core/random_source.h"
#include "generation_fixture.h"
#include "song/pending_command_routing.h"
#include "song/pending_recorded_parts.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/settings/song_settings.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_locks.h"
#include "song/tracks/track_store.h"

namespace {

using namespace generation_test;

// Modes are numbered from 1, so a mode of 0 in a setting sets no mode; part 8 (kAll) addresses all
// instruments at once.
enum Mode : uint8_t { kMute = 1, kNormal, kChange, kFade, kLouder };
constexpr int kAll = 8;

// Chorus 0 sets the value at song level, so every chorus repeats it; bar is the sheet bar within
// the chorus.
struct BarSetting {
    int chorus, bar, part;
    uint8_t mode;
    int16_t amount;
};

class BarVolumesTest : public GenerationTest {
  protected:
    // One test sets half/double time to 2; the global is reset here so it cannot reach later
    // tests.
    void TearDown() override {
        gNormalHalftimeDoubletime = 0;
        GenerationTest::TearDown();
    }
    // A blues of `choruses` choruses with its played timeline built.
    void Song(int choruses) {
        // The chord timeline has to be assigned after AdjustVariables so that RCTotalBarsPlus and
        // the played bars exist for the table.
        Blues(choruses);
        AdjustVariables();
        AssignRCChordsEndBar();
    }
    // Mode and amount are stored separately for the same cell, so a later setting for that cell
    // overwrites both.
    static void Set(const std::vector<BarSetting>& settings) {
        for (const BarSetting& s : settings) {
            SetNothingMuteNormalChangeFadeLouder_BDPGSMSTall(s.chorus, s.bar, s.part, s.mode);
            SetNothingMuteNormalChangeFadeLouderAMOUNT_BDPGSMSTall(s.chorus, s.bar, s.part,
                                                                   s.amount);
        }
    }
    // The table is indexed by played bar, and it can be read from bar -1.
    static int Table(int tk, int bar) { return Shared->VolBarADjust[tk][bar]; }
    static std::vector<int> Bars(int tk, int from, int to) {
        std::vector<int> values;
        for (int bar = from; bar <= to; ++bar)
            values.push_back(Table(tk, bar));
        return values;
    }
    // The flag starts false, so the result shows only whether PrepareVolBarADjust itself set it.
    static bool Prepare(int tk) {
        bool some = false;
        PrepareVolBarADjust(uint8_t(tk), some);
        return some;
    }
    // Bars -1 to 2000 are scanned, the full range the tests read elsewhere, and the result comes
    // back in ascending order.
    static std::vector<int> BreakBars() {
        std::vector<int> bars;
        for (int bar = -1; bar <= 2000; ++bar) {
            if (Shared->BreakBarsForBar[bar])
                bars.push_back(bar);
        }
        return bars;
    }
    // One note at the start of each given played bar (0 is the count-in).
    static void NotesInBars(int tk, const std::vector<int>& bars, int velocity) {
        TTrack& t = *Tr[tk];
        t.PrepareTrackToCompose();
        for (int bar : bars)
            t.AppendThisEv(TickOfAnyBar(bar), 0x90, 60, uint8_t(velocity), 100);
        t.FinishTrackCompose();
    }
    static std::vector<int> Velocities(int tk) {
        std::vector<int> v;
        for (const BigEvent& ev : Events(tk))
            v.push_back(ev.Data[2]);
        return v;
    }
};

// In the fade case the table from bar 7 is 0, 0, then -5 at bar 9, dropping 5 a bar to -30 at bar
// 14, which crosses into chorus 2 at bar 13.
TEST_F(BarVolumesTest, ModesShapeTheRunningOffset) {
    Song(2);
    struct Case {
        const char* what;
        std::vector<BarSetting> settings;
        int tk, from;
        std::vector<int> expected;
    };
    // In case two, a change of 10 gives 10; louder 3 adds per bar to give 13 and 16; the change of
    // -4 gives 6, i.e. 10 - 4 with the louder's rises dropped; normal returns to 0.
    const Case cases[] = {
        // Set at song level, so every chorus repeats it; the fade goes on
        // across the chorus boundary until another mode comes.
        {"fade from bar 9", {{0, 9, 0, kFade, 5}}, 0, 7, {0, 0, -5, -10, -15, -20, -25, -30}},
        {"change, louder, change, normal",
         {{1, 2, 2, kChange, 10},
          {1, 4, 2, kLouder, 3},
          {1, 6, 2, kChange, -4},
          {1, 8, 2, kNormal, 0}},
         2,
         1,
         {0, 10, 10, 13, 16, 6, 6, 0, 0}},
        {"mute holds until the next mode",
         {{1, 3, 3, kMute, 0}, {1, 5, 3, kLouder, 5}, {1, 7, 3, kNormal, 0}},
         3,
         2,
         {0, -9999, -9999, -9994, -9989, 0}},
        {"all instruments where the track has nothing",
         {{1, 3, kAll, kChange, 7}, {1, 3, 4, 0, 20}},
         4,
         2,
         {0, 20, 20}},
    };
    // In the mute case, louder 5 adds to the mute's -9999, giving -9994 and then -9989. In the
    // last case, the all-instruments change is applied with track 4's own amount of 20.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings are cleared before each case so an earlier case's modes cannot carry into
        // this one.
        std::memset(&Shared->f5ChorusChanges, 0, sizeof Shared->f5ChorusChanges);
        Set(c.settings);
        EXPECT_TRUE(Prepare(c.tk));
        EXPECT_EQ(Bars(c.tk, c.from, c.from + int(c.expected.size()) - 1), c.expected);
    }
    std::memset(&Shared->f5ChorusChanges, 0, sizeof Shared->f5ChorusChanges);
    // With no settings, Prepare reports false and every bar from -1 to RCTotalBarsPlus,
    // RCTotalBarsPlus + 2 values, stays 0.
    EXPECT_FALSE(Prepare(0));
    EXPECT_EQ(Bars(0, -1, Shared->RCTotalBarsPlus), std::vector<int>(Shared->RCTotalBarsPlus + 2));
}

TEST_F(BarVolumesTest, CountInAndBarsAfterTheEndFollowTheirNeighbours) {
    Song(1);
    const int end = Shared->RCTotalBarsPlus;
    // Change 10 at bar 1, then change 5 at bar 12, gives 15; the bars after the end copy that last
    // value.
    Set({{0, 1, kAll, kChange, 10}, {0, 12, kAll, kChange, 5}});
    for (int tk : {0, 1}) {
        Prepare(tk);
        EXPECT_EQ(Bars(tk, end + 1, end + 4), std::vector<int>(4, 15)) << tk;
    }
    EXPECT_EQ(Bars(0, -1, 1), (std::vector<int>{10, 10, 10}));
    // Track 0's count-in bars -1 and 0 copy bar 1's 10, but the drums on track 1 keep 0 there.
    EXPECT_EQ(Bars(1, -1, 1), (std::vector<int>{0, 0, 10}));  // the drums' count-in stays
}

TEST_F(BarVolumesTest, FadeOutComesOnTopOfMutesAndReplacesRaises) {
    Song(1);
    const int end = Shared->RCTotalBarsPlus;
    // With a fade-out of four bars, the last four bars get rising cuts on top of bar end-4's 0.
    SetSongFadeOut(4);
    EXPECT_TRUE(Prepare(0));
    EXPECT_EQ(Bars(0, end - 4, end), (std::vector<int>{0, -27, -47, -62, -86}));

    // By played bar: the last bars may be the ending's.
    for (auto [bar, mode, amount] :
         {std::tuple{end - 3, kChange, 10}, std::tuple{end - 2, kMute, 0},
          std::tuple{end - 1, kNormal, 0}})
        Set({{ChorusOfBar(bar), SheetBarOfSongBar(bar), 0, mode, int16_t(amount)}});
    Prepare(0);
    // The change of 10 at end-3 still reads -27 because the fade replaces raises, the mute stays
    // -9999, and normal returns to the fade's -62.
    EXPECT_EQ(Bars(0, end - 3, end), (std::vector<int>{-27, -9999, -62, -86}));

    // Longer than the song: the whole song fades, the drums from 127.
    SetSongFadeOut(200);
    // The settings are cleared so that only the 200-bar fade-out shapes the table, which then
    // falls every bar from bar 1.
    std::memset(&Shared->f5ChorusChanges, 0, sizeof Shared->f5ChorusChanges);
    for (int tk : {0, 1}) {
        Prepare(tk);
        SCOPED_TRACE(tk);
        EXPECT_LT(Table(tk, 1), 0);
        for (int bar = 2; bar <= end; ++bar)
            EXPECT_LT(Table(tk, bar), Table(tk, bar - 1)) << bar;
    }
    EXPECT_LT(Table(1, end), Table(0, end));
}

// Three choruses of twelve bars give 36 played bars; with 4 playing and 2 resting, the rests fall
// at 5-6, 11-12 and so on.
TEST_F(BarVolumesTest, BreakBarsAlternatePlayingAndResting) {
    Song(3);
    ASSERT_EQ(Shared->RCTotalBarsSmall, 36);
    JVWI->BreakBarsWanted = true;
    struct Case {
        const char* what;
        int play, mute, partMarkerBar;
        std::vector<int> rests;
    };
    // With a marker at bar 10, play runs 7-9 and rests start at the marker, giving 10-11. With a
    // marker at 6, the rest ends after bar 5 and play starts at 6.
    const Case cases[] = {
        {"4 and 2", 4, 2, 0, {5, 6, 11, 12, 17, 18, 23, 24, 29, 30, 35, 36}},
        {"a playing run ends early at a part marker",
         4,
         2,
         10,
         {5, 6, 10, 11, 16, 17, 22, 23, 28, 29, 34, 35}},
        {"a resting run ends early at a part marker",
         4,
         2,
         6,
         {5, 10, 11, 16, 17, 22, 23, 28, 29, 34, 35}},
        {"runs of one bar are never shortened",
         1,
         1,
         2,
         {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36}},
        {"damaged preferences of 0 bars still end",
         0,
         0,
         0,
         {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(&NV->BarNewPart, 0, sizeof NV->BarNewPart);
        // Case marker bar 0 clears every marker, because bar 0 is stored as 0.
        NV->BarNewPart[c.partMarkerBar] = c.partMarkerBar ? 1 : 0;
        JVWI->BreakAmountPlay = c.play;
        JVWI->BreakAmountMute = c.mute;
        FillUpBreakBars();
        EXPECT_EQ(BreakBars(), c.rests);
    }
    JVWI->BreakBarsWanted = false;
    // With break bars not wanted, FillUpBreakBars leaves no bar marked.
    FillUpBreakBars();
    EXPECT_TRUE(BreakBars().empty());
}

// Four bars play and four rest, so bars 5 to 8 rest. Each track is prepared before
// BreakBarsSetNegatveVolumes, which then writes -9999 for tracks 0, 4 and 6 but leaves track 7 at
// 0.
TEST_F(BarVolumesTest, BreakBarsSilenceTheArrangementTracksInTheTable) {
    Song(1);
    JVWI->BreakBarsWanted = true;
    JVWI->BreakAmountPlay = 4;
    JVWI->BreakAmountMute = 4;
    FillUpBreakBars();
    for (int tk = 0; tk <= 7; ++tk)
        Prepare(tk);
    BreakBarsSetNegatveVolumes();
    for (int tk : {0, 4, 6})
        EXPECT_EQ(Bars(tk, 4, 9), (std::vector<int>{0, -9999, -9999, -9999, -9999, 0})) << tk;
    EXPECT_EQ(Bars(7, 4, 9), std::vector<int>(6, 0));
}

TEST_F(BarVolumesTest, NoteVelocitiesTakeTheirBarsOffset) {
    Song(1);
    // Played bars 0 to 5: the count-in follows bar 1's -20, giving 70; bar 3's mute sets velocity
    // 0 and louder does not lift it.
    Set({{1, 1, kAll, kChange, -20}, {1, 3, kAll, kMute, 0}, {1, 4, kAll, kLouder, 60}});
    for (int tk : {0, 1, 2, 5})
        NotesInBars(tk, {0, 1, 2, 3, 4, 5}, 90);
    for (int tk : {0, 1, 2, 5})
        AdjustVolumesForTrack(uint8_t(tk), false);
    EXPECT_EQ(Velocities(0), (std::vector<int>{70, 70, 70, 0, 0, 0}));  // a mute keeps the note
    EXPECT_EQ(Velocities(1), (std::vector<int>{90, 70, 70, 0, 0, 0}));
    // Track 5 changes only when the second argument is true, as the next call shows.
    EXPECT_EQ(Velocities(5), std::vector<int>(6, 90));  // melody only with all tracks

    AdjustVolumesForTrack(5, true);
    EXPECT_EQ(Velocities(5), (std::vector<int>{70, 70, 70, 0, 0, 0}));

    // Replacing the mute with normal gives 90 at bar 3, then louder 60 takes 90 up to 150, which
    // is held at 127 for bars 4 and 5.
    Set({{1, 3, kAll, kNormal, 0}});
    NotesInBars(0, {1, 3, 4, 5}, 90);
    AdjustVolumesForTrack(0, false);
    EXPECT_EQ(Velocities(0), (std::vector<int>{70, 90, 127, 127}));

    NotesInBars(2, {1}, 90);
    // A locked track keeps its velocity although its bar has a change of -20.
    SetSingleTrackLocked(2, true);
    AdjustVolumesForTrack(2, false);
    EXPECT_EQ(Velocities(2), std::vector<int>{90});
}

// With mode 2 set, Prepare leaves both the preset 33 and the flag untouched; after
// AdjustVolumesForTrack, velocities stay 90 and all 2002 entries from -1 to 2000 read 0.
TEST_F(BarVolumesTest, HalfOrDoubleTimeLeavesTheClearedTableAlone) {
    Song(1);
    Set({{1, 2, 0, kMute, 0}});
    Shared->VolBarADjust[0][2] = 33;
    gNormalHalftimeDoubletime = 2;
    bool some = true;
    PrepareVolBarADjust(0, some);
    EXPECT_TRUE(some);
    EXPECT_EQ(Table(0, 2), 33);

    NotesInBars(0, {1, 2}, 90);
    AdjustVolumesForTrack(0, false);
    EXPECT_EQ(Velocities(0), (std::vector<int>{90, 90}));
    EXPECT_EQ(Bars(0, -1, 2000), std::vector<int>(2002, 0));
}

// Both runs reseed with 5 so they generate the same events; only velocities may differ.
TEST_F(BarVolumesTest, AMuteOnOneBarOfAGeneratedBassSilencesOnlyThatBar) {
    LoadStyle("JVSWING");
    Blues(3);
    SeedRandom(5);
    PlayLoopChosen(1, true);
    const auto plain = Events(0);

    Set({{2, 3, 0, kMute, 0}, {2, 4, 0, kNormal, 0}});
    SeedRandom(5);
    PlayLoopChosen(1, true);
    const auto muted = Events(0);

    // Chorus 2 bar 3 is played bar 15, after chorus 1's twelve bars.
    const int bar = 12 + 3;
    const int32_t from = TickOfAnyBar(bar), to = TickOfAnyBar(bar + 1);
    ASSERT_EQ(muted.size(), plain.size());
    int silenced = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        const BigEvent& a = plain[i];
        const BigEvent& b = muted[i];
        EXPECT_EQ(b.Stamp, a.Stamp);
        EXPECT_EQ(b.Data[1], a.Data[1]);
        const bool inBar = a.Stamp >= from && a.Stamp < to;
        if (!IsMIDINote(a))
            continue;
        if (inBar) {
            EXPECT_EQ(b.Data[2], 0) << a.Stamp;
            ++silenced;
        } else {
            EXPECT_EQ(b.Data[2], a.Data[2]) << a.Stamp;
        }
    }
    EXPECT_GT(silenced, 0);
}

}  // namespace
