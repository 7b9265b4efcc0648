// Quantize to tempo on a swung melody played with known offsets: its beats
// ten ticks late, its off-beat eighths at 80, one beat pushed six ticks
// early. The measurement, the straightening pass note by note, and the
// pass's rules on windows, order and legato.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals_gen.h"
#include "song/pending_midi_playback.h"
#include "song/tracks/quantize_to_tempo.h"
#include "song/tracks/swing_measurement.h"
#include "tests/song/record_fixture.h"

namespace {

constexpr uint8_t kMelody = 5;

struct Note {
    int32_t stamp;
    uint16_t dur;
    bool operator==(const Note&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Note& n) {
    return os << "{" << n.stamp << "," << n.dur << "}";
}

void WriteMelody(const std::vector<Note>& notes, uint8_t tk = kMelody) {
    TTrack& t = *Tr[tk];
    t.PrepareTrackToCompose();
    for (const Note& n : notes) {
        const bool onBeat = (n.stamp + 20) % 120 < 40;
        t.AppendThisEv(n.stamp, 0x90, 60, onBeat ? 100 : 70, n.dur);
    }
    t.FinishTrackCompose();
}

std::vector<Note> Notes(uint8_t tk = kMelody) {
    std::vector<Note> notes;
    for (uint16_t i = 0; i < Tr[tk]->PlayEvCount; ++i) {
        BigEvent ev{};
        Tr[tk]->ReadEvt(ev, i);
        notes.push_back({ev.Stamp, ev.Dur});
    }
    return notes;
}

// Beats at 960 + 120k played 10 ticks late, off-beats at 80 (+10), the
// beat at 1200 played 6 ticks early; on-beat notes 60 long, off-beats 30.
const std::vector<Note> kSwungLate = {{970, 60},  {1050, 30}, {1090, 60}, {1170, 30}, {1194, 100},
                                      {1290, 30}, {1330, 60}, {1410, 30}, {1450, 120}};

class QuantizeToTempo : public SongTest {
  protected:
    void SetUp() override {
        SongTest::SetUp();
        SongNewTempo = 120;
        MelodyIsStraight = false;
        F4StyleIsStraight = false;
        NewVar->Q2T = TQ2T{};
    }
    TQ2T& q() { return NewVar->Q2T; }
};

TEST_F(QuantizeToTempo, MeasuresTheLatenessAndSwingOfAPlayedMelody) {
    WriteMelody(kSwungLate);
    std::string stats;
    xQ2TSetup(kMelody, stats, 255, false, true);
    // Five beats counted (+10 four times, the early one as -6): 34 / 5.
    EXPECT_EQ(q().CurrentLateness, 7);
    EXPECT_EQ(q().Current8ths, 80);
    EXPECT_EQ(q().IsDouble, 1);
    EXPECT_FALSE(q().Straight);
    EXPECT_EQ(q().BeatVelocity, 100);  // only the early beat lies at 100 or later
    EXPECT_EQ(q().OffBeatVelocity, 70);
    EXPECT_EQ(q().BeatDuration, 60);
    EXPECT_EQ(q().OffBeatDuration, 30);
    // Set-up changes nothing until the desired values are set.
    EXPECT_EQ(q().DesiredLateness, q().CurrentLateness);
    EXPECT_EQ(q().Desired8ths, q().Current8ths);
    EXPECT_EQ(q().OldTempo, 120);
    EXPECT_EQ(q().xOldFeel, 0);
    EXPECT_EQ(stats,
              "Statistics:\nThe current melody offset is 7 ticks.\n8th Note Spacing= 80\n"
              "On Beat Velocity =  100\nOff Beat Velocity =  70\n\nAverage Velocity =  85\n\n"
              "On Beat Duration =  60\nOff Beat Duration =  30");
    // The text is cut to the caller's buffer.
    xQ2TSetup(kMelody, stats, 11, false, true);
    EXPECT_EQ(stats, "Statistics:");
    // A pass right after set-up writes every note back unchanged.
    xQuantizeToTempo(kMelody, 1, 0, 0, false, false);
    EXPECT_EQ(Notes(), kSwungLate);
}

TEST_F(QuantizeToTempo, SwingToStraightMovesEveryNoteByTheTable) {
    WriteMelody(kSwungLate);
    Q2TQuantizeSwingToStraight(kMelody);
    // Even feel at 120 for a melody: lateness 3 * 60 % = 1, spacing 65. So
    // every note moves by 1 - 7 = -6, off-beats by a further 65 - 80 = -15;
    // off-beats grow by 12 (0.8 x 15); beats whose end falls in the old
    // off-beat window (65..95) lose 9 (0.6 x 15). The early beat lies
    // outside both windows: it only moves.
    const std::vector<Note> expected = {{964, 51},  {1029, 42}, {1084, 51}, {1149, 42}, {1188, 100},
                                        {1269, 42}, {1324, 51}, {1389, 42}, {1444, 120}};
    const std::vector<Note> got = Notes();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(got[i], expected[i]) << "note " << i;
    EXPECT_TRUE(MelodyIsStraight);
    EXPECT_TRUE(bool(q().Straight));
    // Measured again after the pass: the off-beats now sit 65 after the beat.
    EXPECT_EQ(q().CurrentLateness, 4);
    EXPECT_EQ(q().Current8ths, 65);
    // And back to swing: the beats return to their old lateness band.
    Q2TQuantizeStraightToSwing(kMelody);
    EXPECT_FALSE(MelodyIsStraight);
    EXPECT_EQ(q().Current8ths, 74);  // the swing spacing of 120
}

TEST_F(QuantizeToTempo, OffBeatWindowAndBeatNeighbourhood) {
    // Current 80: the window is 65..95. A note at 70 moves with the spacing,
    // one at 100 does not, one 8 ticks before a beat counts as on the beat.
    WriteMelody({{960, 60}, {1030, 60}, {1180, 20}, {1192, 20}});
    q() = TQ2T{};
    q().IsDouble = 1;
    q().Current8ths = 80;
    q().Desired8ths = 70;
    xQuantizeToTempo(kMelody, 1, 0, 0, false, false);
    const std::vector<Note> got = Notes();
    EXPECT_EQ(got[0].stamp, 960);
    EXPECT_EQ(got[1].stamp, 1020);  // off-beat: moved by -10
    EXPECT_EQ(got[2].stamp, 1180);  // at 100: not an off-beat
    EXPECT_EQ(got[3].stamp, 1192);  // 8 before the beat
}

TEST_F(QuantizeToTempo, PassRules) {
    const struct {
        const char* what;
        std::vector<Note> before;
        int16_t desiredLateness, desired8ths, legato;
        uint8_t passes;
        std::vector<Note> after;
    } cases[] = {
        // The off-beat at 70 would move by -80 to 950 (and grow by 64).
        {"a note never moves before the previous written one",
         {{960, 30}, {1030, 30}, {1200, 30}},
         0,
         0,
         0,
         1,
         {{960, 30}, {960, 94}, {1200, 30}}},
        // Widening the swing by 40 shortens the off-beat by 28: more than its
        // 20 ticks, which must not wrap round to a note of 65,000 ticks.
        {"a shortened off-beat keeps a tick",
         {{960, 60}, {1050, 20}},
         0,
         120,
         0,
         1,
         {{960, 60}, {1090, 1}}},
        {"legato lengthens once, in the first of two passes",
         {{960, 60}, {1080, 40}},
         0,
         80,
         50,
         2,
         {{960, 90}, {1080, 60}}},
        {"nothing changes when desired equals current",
         {{960, 60}, {1050, 30}, {1080, 60}},
         0,
         80,
         0,
         1,
         {{960, 60}, {1050, 30}, {1080, 60}}},
    };
    for (const auto& c : cases) {
        WriteMelody(c.before);
        q() = TQ2T{};
        q().IsDouble = 1;
        q().Current8ths = 80;
        q().Desired8ths = c.desired8ths;
        q().DesiredLateness = c.desiredLateness;
        q().ChangeLegatoByPercent = c.legato;
        xQuantizeToTempo(kMelody, c.passes, 0, 0, false, false);
        EXPECT_EQ(Notes(), c.after) << c.what;
    }
}

TEST_F(QuantizeToTempo, ControllersAreNeverRewritten) {
    TTrack& t = *Tr[kMelody];
    t.PrepareTrackToCompose();
    t.AppendThisEv(965, 0xB0, 7, 100, 0);
    t.AppendThisEv(1050, 0xB0, 10, 64, 0);
    t.FinishTrackCompose();
    q().IsDouble = 1;
    q().DesiredLateness = -30;
    q().Desired8ths = 20;
    q().Current8ths = 80;
    xQuantizeToTempo(kMelody, 3, 0, 0, true, false);
    EXPECT_EQ(Notes(), (std::vector<Note>{{965, 0}, {1050, 0}}));
}

TEST_F(QuantizeToTempo, ARecordNeverSetUpDoesNotDivideByZero) {
    WriteMelody({{960, 60}, {1040, 30}});
    q() = TQ2T{};  // IsDouble 0
    q().DesiredLateness = 4;
    xQuantizeToTempo(kMelody, 1, 0, 0, false, false);
    EXPECT_EQ(Notes(), (std::vector<Note>{{964, 60}, {1044, 30}}));
}

TEST_F(QuantizeToTempo, HalfTimeTempoRules) {
    const struct {
        bool reduced;
        uint16_t from, to;
    } cases[] = {{true, 120, 120}, {true, 121, 60}, {false, 190, 190}, {false, 189, 378}};
    for (const auto& c : cases) {
        SongNewTempo = c.from;
        ChangeTempoReduced(c.reduced);
        EXPECT_EQ(SongNewTempo, c.to) << c.reduced << " " << c.from;
    }
}

TEST_F(QuantizeToTempo, ReducingToHalfTimeCountsInSixteenths) {
    WriteMelody(kSwungLate);
    SongNewTempo = 240;
    Q2TQuantizeReduced(kMelody, true, true);
    EXPECT_EQ(SongNewTempo, 120);
    EXPECT_TRUE(NewVar->UserChangedTempo);
    EXPECT_EQ(q().IsDouble, 2);  // whatever the set-up chose by tempo
    EXPECT_EQ(q().Desired8ths, q().Current8ths);
    EXPECT_EQ(q().OldTempo, 120);
    // Expanding again doubles it, within 30..500.
    SongNewTempo = 400;
    Q2TQuantizeReduced(kMelody, false, true);
    EXPECT_EQ(SongNewTempo, 500);
    EXPECT_EQ(q().IsDouble, 1);
}

TEST_F(QuantizeToTempo, SoloistRiffsThatKeepTheirOwnFeel) {
    const struct {
        const char* file;
        bool own;
    } cases[] = {{"C:\\JV\\Riffs\\melpop8a.st2", true},
                 {"MELEZ1.ST2", true},
                 {"/data/MelBncy.st2", true},
                 {"JAZZ.ST2", false},
                 {"MELPOP8\\other.st2", false}};
    for (const auto& c : cases) {
        Shared->ST2FileName = c.file;
        EXPECT_EQ(ThisST2HardWiredToQuantizeBasedOnItsOwnSetttings(), c.own) << c.file;
    }
    // Such a phrase keeps its lateness and spacing whatever the song's feel.
    Shared->ST2FileName = "MELPOP8.ST2";
    WriteMelody({{960, 60}, {1040, 30}, {1080, 60}}, 6);
    ST2QuantizeRequest r;
    r.cur8ths = 80;
    r.curLateness = 0;
    r.oldTempo = r.newTempo = 120;
    r.newStraight = true;
    ST2_Q2TQuantizeOldToNew(r);
    EXPECT_EQ(Notes(6), (std::vector<Note>{{960, 60}, {1040, 30}, {1080, 60}}));
    // Any other riff file takes the song's even feel: the off-beat moves in.
    Shared->ST2FileName = "JAZZ.ST2";
    ST2_Q2TQuantizeOldToNew(r);
    EXPECT_LT(Notes(6)[1].stamp, 1040);
}

TEST_F(QuantizeToTempo, SwingHypothesesByTheirPairs) {
    // Beats and off-beats every beat, all notes 50 long: off-beats at 80
    // fall in the swing window, at 50 only in the straight one, at 60 in
    // both, and the tie keeps swing.
    const struct {
        int offBeat;
        bool straight;
        uint8_t spacing;
    } cases[] = {{80, false, 80}, {50, true, 50}, {60, false, 60}};
    for (const auto& c : cases) {
        std::vector<Note> notes;
        for (int beat = 0; beat < 8; ++beat) {
            notes.push_back({960 + 120 * beat, 50});
            notes.push_back({960 + 120 * beat + c.offBeat, 50});
        }
        WriteMelody(notes);
        EXPECT_EQ(xGetTickOffset(kMelody), 0) << c.offBeat;
        uint8_t beatVel = 0, offVel = 0, factor = 1;
        bool straight = !c.straight;
        int16_t beatDur = 0, offDur = 0;
        EXPECT_EQ(
            Get8ThNoteSpacing(kMelody, 0, beatVel, offVel, factor, straight, true, beatDur, offDur),
            c.spacing)
            << c.offBeat;
        EXPECT_EQ(straight, c.straight) << c.offBeat;
        EXPECT_EQ(factor, 1) << c.offBeat;
    }
    // No countable pair: spacing 60 and the averages stay 0.
    WriteMelody({{960, 10}, {1200, 10}});
    const SwingMeasure none = ThreeGet8ThNoteSpacing(kMelody, 0, 1, false);
    EXPECT_EQ(none.spacing, 60);
    EXPECT_EQ(none.pairs, 0);
    EXPECT_EQ(none.beatDuration, 0);
}

}  // namespace
