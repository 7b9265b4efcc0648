// The drum writer on hand-made grids (bar length, the late triplet, flams,
// alternates, typed pushes, shots and rests) and the drum loop over a 12-bar
// blues in each of Jamvera's styles.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "arrange/drum_count_in.h"
#include "arrange/drum_track_loop.h"
#include "arrange/drum_writer.h"
#include "arrange/pattern_records.h"
#include "arrange/rests_pushes.h"
#include "arrange/song_ending.h"
#include "core/chord/chord_entry.h"
#include "core/random_source.h"
#include "song/settings/song_settings.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/chorus_form.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"
#include "style_fixture.h"

namespace {

namespace fs = std::filesystem;

// One drum note as the tests see it; the defaulted == lets whole vectors of hits be compared in a
// single EXPECT.
struct Hit {
    int32_t stamp;
    int note;
    int velocity;
    bool operator==(const Hit&) const = default;
};

// Reads track 1 up to xPlayHd rather than PlayEvCount, and the tests reset xPlayHd to 0 to drop
// what earlier writes left behind; hits stamped before from are skipped.
std::vector<Hit> DrumHits(int32_t from = 0) {
    std::vector<Hit> hits;
    TTrack& t = *Tr[1];
    for (uint16_t i = 0; i < t.xPlayHd; ++i) {
        BigEvent ev{};
        t.ReadEvt(ev, i);
        if (ev.Stamp >= from)
            hits.push_back({ev.Stamp, ev.Data[1], ev.Data[2]});
    }
    return hits;
}

// Keeps the stamps of one note number in the order the hits hold them.
std::vector<int32_t> Stamps(const std::vector<Hit>& hits, int note) {
    std::vector<int32_t> s;
    for (const Hit& h : hits)
        if (h.note == note)
            s.push_back(h.stamp);
    return s;
}

// Instrument columns of the grid; after InstallStandardGMDrums they sound as notes 36, 38 and 42
// in the tests below.
constexpr int kKick = 0, kSnare = 1, kHat = 2;

// Each test writes bar 1 on track 1 from tick 0 with note-on status 0x99; the grid is zeroed so
// only the cells a test sets can sound, and pushes and rests are allowed with four beats to the
// bar.
class DrumWriterTest : public StyleTest {
  protected:
    void SetUp() override {
        StyleTest::SetUp();
        InstallStandardGMDrums();
        PrepareAllTracksToCompose();
        Tr[1]->CurStatus = 0x99;
        Tr[1]->CurTime = 0;
        std::memset(&NV3->SDr, 0, sizeof(NV3->SDr));
        LDNOW = 0;
        ThisBarNum = 1;
        BarSequence()[1] = 1;
        BarSequence()[2] = 2;
        RCModeArray()[1] = 2 * 20 + 1;
        JVWI->AllowAnyPushes = true;
        JVWI->AllowAnyRests = true;
        NewAllowRestsInFirstChorus = true;
        AnyDrumPushesInThisBar = false;
        OnceThisTimeSigNum = 4;
        AlternateHandling = 1;
    }
    // Fills one instrument every step columns out of 16; step 4, for example, sets columns 0, 4, 8
    // and 12, which is one hit per beat.
    static void Every(int instrument, int step, int velocity = 100) {
        for (int c = 0; c < 16; c += step)
            NV3->SDr.Data[c][instrument] = uint8_t(velocity);
    }
};

// With 16 columns over 480 ticks, each column is 30 ticks long; the silent 3/4 bar still advances
// by 360 ticks, and column 5 lands 5 * 30 = 150 ticks into it.
TEST_F(DrumWriterTest, AGridBarKeepsTheBarLengthWhateverIsSilent) {
    NV3->SDr.Data[0][kKick] = 100;
    WriteSDToTheDrumTrack();
    EXPECT_EQ(Tr[1]->CurTime, 480);
    EXPECT_EQ(DrumHits(), (std::vector<Hit>{{0, 36, 100}}));

    StyleBeats = 3;
    OnceThisTimeSigNum = 3;
    NV3->SDr.Data[0][kKick] = 0;
    NV3->SDr.Data[5][kSnare] = 90;
    WriteSDToTheDrumTrack();
    EXPECT_EQ(Tr[1]->CurTime, 480 + 360);
    EXPECT_EQ(Stamps(DrumHits(), 38), std::vector<int32_t>{480 + 150});
}

// With TimeBase 12 a beat holds three triplet columns of 40 ticks and its fourth column is never
// played; column 2 falls at 80 and LateTriplet 8 moves it to 88, while column 4 starts the next
// beat at 120.
TEST_F(DrumWriterTest, TheLateTripletDelaysTheThirdTripletOnly) {
    NV3->SDr.TimeBase = 12;
    NV3->SDr.LateTriplet = 8;
    for (int c : {0, 1, 2, 4})
        NV3->SDr.Data[c][kHat] = 80;
    NV3->SDr.Data[3][kKick] = 100;  // the unused fourth column stays silent
    WriteSDToTheDrumTrack();
    EXPECT_EQ(Stamps(DrumHits(), 42), (std::vector<int32_t>{0, 40, 88, 120}));
    EXPECT_TRUE(Stamps(DrumHits(), 36).empty());
    EXPECT_EQ(Tr[1]->CurTime, 480);
}

// LateTriplet 16 asks for a random delay; only the third triplet sits beyond 40 ticks into a beat,
// so its distance from 80 is the delay, which must stay between 5 and 9 and take at least three
// different values over 20 bars.
TEST_F(DrumWriterTest, ARandomLateTripletIsFiveToNineTicksAndVaries) {
    NV3->SDr.TimeBase = 12;
    NV3->SDr.LateTriplet = 16;
    for (int c = 0; c < 16; ++c)
        if (c % 4 != 3)
            NV3->SDr.Data[c][kHat] = 80;
    std::set<int32_t> delays;
    for (int bar = 0; bar < 20; ++bar)
        WriteSDToTheDrumTrack();
    // Hits on the first two triplets must stay exactly at 0 and 40 within their beat.
    for (int32_t s : Stamps(DrumHits(), 42)) {
        const int32_t inBeat = s % 120;
        if (inBeat > 40) {
            EXPECT_GE(inBeat - 80, 5);
            EXPECT_LE(inBeat - 80, 9);
            delays.insert(inBeat - 80);
        } else {
            EXPECT_TRUE(inBeat == 0 || inBeat == 40) << s;
        }
    }
    EXPECT_GT(delays.size(), 2u);
    EXPECT_EQ(Tr[1]->CurTime, 20 * 480);
}

// Code 102 moves the hat from column 0 to tick 15 at velocity 80, while 101 keeps the snare at 120
// and adds a second one at 135 at velocity 80; 15 ticks is half of a 30-tick column.
TEST_F(DrumWriterTest, FlamCodesAddOrMoveTheNoteHalfAColumn) {
    NV3->SDr.Data[0][kHat] = 100;
    NV3->SDr.xxAltPlayPercent[0][kHat] = 102;
    NV3->SDr.Data[4][kSnare] = 100;
    NV3->SDr.xxAltPlayPercent[4][kSnare] = 101;
    WriteSDToTheDrumTrack();
    EXPECT_EQ(DrumHits(), (std::vector<Hit>{{15, 42, 80}, {120, 38, 100}, {135, 38, 80}}));
    EXPECT_EQ(Tr[1]->CurTime, 480);
}

// CurTime keeps advancing across the 1000 bars, so bar i sits at 480 * i; resetting xPlayHd means
// DrumHits sees only that bar's single hit.
TEST_F(DrumWriterTest, AlternatesFollowTheirPercentage) {
    NV3->SDr.Data[0][kHat] = 100;
    NV3->SDr.xxAltPlayPercent[0][kHat] = 100;
    NV3->SDr.VelocityPlusAltNote[0][kHat] = uint8_t((3 << 5) | 6);  // ride at 54
    int swapped = 0;
    for (int i = 0; i < 1000; ++i) {
        Tr[1]->xPlayHd = 0;
        WriteSDToTheDrumTrack();
        const auto hits = DrumHits();
        ASSERT_EQ(hits.size(), 1u);
        if (hits[0] == Hit{480 * i, 51, 54})
            ++swapped;
        else
            EXPECT_EQ(hits[0].note, 42);
    }
    // With handling mode 1, percentage 100 swaps most bars to note 51 at velocity 54, but not all
    // of them.
    EXPECT_GT(swapped, 970);
    EXPECT_LT(swapped, 1000);

    // With handling mode 2 the swap happens on every bar, even at a percentage of 1.
    AlternateHandling = 2;
    NV3->SDr.xxAltPlayPercent[0][kHat] = 1;
    for (int i = 0; i < 50; ++i) {
        Tr[1]->xPlayHd = 0;
        WriteSDToTheDrumTrack();
        EXPECT_EQ(DrumHits()[0].note, 51);
    }
}

// Marks bar 1, beat 3 as pushed; code 1 strikes the push instrument at 180, an eighth (60 ticks)
// before beat 3 at 240, and code 2 strikes it at 210, 30 ticks before.
TEST_F(DrumWriterTest, ATypedPushPlaysThePushInstrumentBeforeItsBeat) {
    Every(kHat, 1, 70);
    AnyDrumPushesInThisBar = true;
    const uint8_t pushNote = SDNoteNum[GetDrumPushInstrument()];
    for (auto [code, expected] : {std::pair{1, 180}, std::pair{2, 210}}) {
        SCOPED_TRACE(code);
        Tr[1]->xPlayHd = 0;
        Tr[1]->CurTime = 0;
        (*SongPushes)[1][3] = uint8_t(code);
        WriteSDToTheDrumTrack();
        std::vector<int32_t> pushed;
        for (const Hit& h : DrumHits())
            if (h.note == pushNote && h.velocity == GetDrumPushVelocity())
                pushed.push_back(h.stamp);
        EXPECT_EQ(pushed, std::vector<int32_t>{expected});
    }
}

// Rest code 0x02 on bar 1, beat 2 leaves only the beat's first column: the kick at 100 and the hat
// raised from 70 to 85, with the hat at 180 dropped; code 0x22 silences the whole beat, yet the
// bar still ends at 480.
TEST_F(DrumWriterTest, AShotKeepsTheFirstColumnAccentedAndARestSilencesTheBeat) {
    Every(kHat, 2, 70);
    Every(kKick, 4, 100);
    const int shotNote = SDNoteNum[GetDrumShotInstrument()];
    Shared->xRCRestNumber[1][2] = 0x02;
    WriteSDToTheDrumTrack();
    std::vector<Hit> beat2;
    for (const Hit& h : DrumHits())
        if (h.stamp >= 120 && h.stamp < 240)
            beat2.push_back(h);
    ASSERT_EQ(shotNote, 42);
    EXPECT_EQ(beat2, (std::vector<Hit>{{120, 36, 100}, {120, 42, 85}}));

    Tr[1]->xPlayHd = 0;
    Tr[1]->CurTime = 0;
    Shared->xRCRestNumber[1][2] = 0x22;
    WriteSDToTheDrumTrack();
    for (const Hit& h : DrumHits())
        EXPECT_FALSE(h.stamp >= 120 && h.stamp < 240) << h.stamp;
    EXPECT_EQ(Tr[1]->CurTime, 480);
}

// ---- The drum loop over a song

const fs::path kSources = fs::path(JV_TEST_DATA_DIR) / ".." / ".." / "data" / "styles";
// The eight style sources that the parameterised suite and the seed test walk through.
const char* const kStyleNames[] = {"JVSWING",  "JVWALTZ", "JVBOSSA", "JVBALLAD",
                                   "JVPOPROK", "JVCNTRY", "JVBLUES", "JVFUNK"};

class DrumLoopTest : public StyleTest {
  protected:
    void SetUp() override {
        StyleTest::SetUp();
        SongKeyNum = 6;  // F
    }
    // Reads the style's text from the shared source directory and builds it; the caller checks
    // whether Load succeeded.
    bool LoadStyle(const std::string& name) {
        std::ifstream in(kSources / (name + ".txt"));
        std::stringstream text;
        text << in.rdbuf();
        return Load(Build(text.str()));
    }
    // Each bar's chord is typed into cell 2b-2, the first of two cells per bar, and AssignRCChords
    // then lays out the choruses.
    void Blues(int choruses) {
        SongChorusBegin = 1;
        SongChorusEnd = 12;
        SongTotalChoruses = uint8_t(choruses);
        SongTagExists = false;
        SongVaryMiddleStyle = false;
        const char* bars[] = {"F7", "Bb7", "F7", "F7",  "Bb7", "Bb7",
                              "F7", "F7",  "C7", "Bb7", "F7",  "C7"};
        for (int b = 1; b <= 12; ++b)
            ASSERT_EQ(ValidateAndAssignEnteredString(bars[b - 1], 2 * b - 2, 0),
                      kEntryChordsAssigned);
        AssignRCChords();
    }
    // Every call reseeds, reassigns the chords and clears the tracks before writing the drums, so
    // the seed alone decides the result.
    std::vector<Hit> Generate(uint32_t seed) {
        SeedRandom(seed);
        AssignRCChords();
        PrepareAllTracksToCompose();
        WriteDrumTrack();
        return DrumHits();
    }
};

class JamveraStyleDrums : public DrumLoopTest, public testing::WithParamInterface<const char*> {};

// Trace: 2 choruses make 24 bars, and end is the start of bar 27; perBar has 27 slots with the
// last one catching anything beyond, so every song bar and the ending bar at slot 24 need hits
// while slot 26 must stay empty.
TEST_P(JamveraStyleDrums, FillABluesWithWellFormedDrums) {
    {
        const char* name = GetParam();
        ASSERT_TRUE(LoadStyle(name)) << StyleFileError;
        StyleBeats = uint8_t(GetStyleByte(34, 4));
        Blues(2);
        const int32_t bars = Shared->RCTotalBarsSmall;
        ASSERT_EQ(bars, 24);
        const std::vector<Hit> hits = Generate(7);
        const int32_t barTicks = StyleBeats * 120;
        const int32_t start = TickOfAnyBar(1);
        const int32_t end = TickOfAnyBar(bars + 3);
        std::vector<int> perBar(bars + 3, 0);
        int32_t previous = start;
        TTrack& t = *Tr[1];
        for (uint16_t i = 0; i < t.xPlayHd; ++i) {
            BigEvent ev{};
            t.ReadEvt(ev, i);
            // Hits before bar 1 belong to the count-in and must use the lead-in instrument's note.
            EXPECT_EQ(ev.Data[0], 0x99);  // note-ons on channel 10
            if (ev.Stamp < start) {       // the count-in
                EXPECT_EQ(ev.Data[1], LeadInMIDINumber());
                continue;
            }
            EXPECT_GT(ev.Dur, 0);
            EXPECT_GT(ev.Data[2], 0);
            EXPECT_GE(ev.Stamp, previous);
            EXPECT_LT(ev.Stamp + ev.Dur, end);
            previous = ev.Stamp;
            ++perBar[std::min<int32_t>((ev.Stamp - start) / barTicks, bars + 2)];
        }
        for (int b = 0; b < bars; ++b)
            EXPECT_GT(perBar[b], 0) << "bar " << b + 1;
        EXPECT_GT(perBar[bars], 0) << "ending";
        EXPECT_EQ(t.CurTime, end);
        EXPECT_EQ(perBar[bars + 2], 0);
    }
}

// Two lead-in bars with pattern 0 click beats 1 and 3 of the first bar (0 and 240) and all four
// beats of the second bar; the clicks at 480 and 720 have velocity 80 and the rest have 100.
TEST_F(DrumLoopTest, TheCountInClicksTheChosenPatternWithItsAccents) {
    ASSERT_TRUE(Load(Build(kSmallStyle))) << StyleFileError;
    SongLeadIn = 2;
    SongMetronomeOn = true;
    JVWI->AudibleMetronome = true;
    JVWI->SongMetronomeVolume = 80;
    JVWI->GMLeadInPattern = 0;  // "1-3- 1234"
    JVWI->GMLeadInInstrument = 0;
    Blues(1);
    std::vector<Hit> clicks;
    for (const Hit& h : Generate(1))
        if (h.stamp < TickOfAnyBar(1))
            clicks.push_back(h);
    EXPECT_EQ(clicks, (std::vector<Hit>{{0, 37, 100},
                                        {240, 37, 100},
                                        {480, 37, 80},
                                        {600, 37, 100},
                                        {720, 37, 80},
                                        {840, 37, 100}}));
    // Without an audible metronome the count-in is silent but keeps its time.
    JVWI->AudibleMetronome = false;
    clicks.clear();
    for (const Hit& h : Generate(1))
        if (h.stamp < TickOfAnyBar(1))
            clicks.push_back(h);
    EXPECT_TRUE(clicks.empty());
}

INSTANTIATE_TEST_SUITE_P(Styles, JamveraStyleDrums, testing::ValuesIn(kStyleNames));

// Running seed 4 between the two seed-11 runs checks that nothing one run leaves behind changes
// the next; varied counts the styles where seed 12 gives other drums.
TEST_F(DrumLoopTest, AFixedSeedGivesTheSameDrumsAndSeedsVary) {
    int varied = 0;
    for (const char* name : kStyleNames) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(LoadStyle(name)) << StyleFileError;
        StyleBeats = uint8_t(GetStyleByte(34, 4));
        Blues(3);
        const std::vector<Hit> first = Generate(11);
        Generate(4);
        EXPECT_EQ(Generate(11), first);
        if (Generate(12) != first)
            ++varied;
    }
    EXPECT_GT(varied, 0);
}

// Its second bar pushes beat 3 (the shot sounds an eighth early, in beat 2)
// and rests from there on.
TEST_F(DrumLoopTest, TheSyntheticEndingPushesBeatThreeAndRestsAfterIt) {
    // bar2 is the second bar after the last song bar; no hit may fall at or after its beat 3
    // (240), the push sounds at 180, the track still ends a full bar later, and the ending's bar
    // number is cleared afterwards.
    ASSERT_TRUE(Load(Build(kSmallStyle))) << StyleFileError;
    Blues(1);
    const std::vector<Hit> hits = Generate(3);
    ASSERT_TRUE(SyntheticEndingWasWritten);
    const int32_t bar2 = TickOfAnyBar(Shared->RCTotalBarsSmall + 2);
    bool pushed = false;
    for (const Hit& h : hits) {
        if (h.stamp < bar2)
            continue;
        EXPECT_LT(h.stamp, bar2 + 240);
        pushed = pushed || (h.stamp == bar2 + 180 && h.note == SDNoteNum[GetDrumPushInstrument()] &&
                            h.velocity == GetDrumPushVelocity());
    }
    EXPECT_TRUE(pushed);
    EXPECT_EQ(Tr[1]->CurTime, bar2 + 480);
    EXPECT_EQ(SyntheticEndingBarNum, 0);
}

}  // namespace
