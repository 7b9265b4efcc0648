// The piano, guitar and strings parts of a generation: every one of
// Jamvera's styles comps a blues with well-formed notes on the parts'
// channels, the chord's third and seventh are voiced, and a fixed seed
// repeats; plus the voicing of single pattern notes over chosen chords.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include "arrange/comping_writer.h"
#include "arrange/generation_driver.h"
#include "core/chord/chord_engine_tables.h"
#include "core/chord/chord_entry.h"
#include "core/random_source.h"
#include "generation_fixture.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"

namespace {

using namespace generation_test;

constexpr int kCompTracks[] = {2, 3, 4};

bool NoteOn(const BigEvent& ev) {
    return (ev.Data[0] & 0xF0) == 0x90 && ev.Data[2] != 0;
}

using CompingTest = GenerationTest;

class CompingStyleTest : public CompingTest, public testing::WithParamInterface<const char*> {};

TEST_P(CompingStyleTest, ABluesGetsWellFormedCompingOnEveryPart) {
    LoadStyle(GetParam());
    Blues(2);
    SeedRandom(33);
    PlayLoopChosen(1, true);
    ASSERT_TRUE(ImmediatePlayBack);
    const int32_t first = TickOfAnyBar(1);
    const int32_t end = TickOfAnyBar(Shared->RCTotalBarsSmall + 3);
    for (int tk : kCompTracks) {
        SCOPED_TRACE(tk);
        int notes = 0;
        int32_t previous = 0;
        // A strummed guitar plays one string a channel (11 to 16).
        const bool strings = NewVar3->GuitarPatternsFoundOnTrack[tk];
        int32_t sounding[128] = {};  // when each pitch's (or string's) last note ends
        for (const BigEvent& ev : Events(tk)) {
            EXPECT_GE(ev.Stamp, previous);
            previous = ev.Stamp;
            const int channel = ev.Data[0] & 0x0F;
            if (ev.Data[0] >= 0x80 && ev.Data[0] < 0xF0 && !(strings && channel >= 10)) {
                EXPECT_EQ(channel, (Tr[tk]->Chan + 15) % 16);
            }
            if (!NoteOn(ev))
                continue;
            ++notes;
            EXPECT_GE(ev.Stamp, first - (strings ? 12 : 0));  // a strum is centred on its beat
            EXPECT_GT(ev.Dur, 0);  // a note that is never closed has no length
            EXPECT_LE(ev.Stamp + ev.Dur, end);
            // a pitch (a string) already sounding is never struck again
            const int key = strings ? channel : ev.Data[1] & 0x7F;
            EXPECT_GE(ev.Stamp, sounding[key]) << int(ev.Data[1]);
            sounding[key] = ev.Stamp + ev.Dur;
        }
        // Every style has all three parts, and each comps every chorus.
        EXPECT_GE(notes, Shared->RCTotalBarsSmall / 2);
    }
}

TEST_P(CompingStyleTest, AFixedSeedRepeatsTheCompingTracks) {
    LoadStyle(GetParam());
    Blues(2);
    SeedRandom(5);
    PlayLoopChosen(1, true);
    std::vector<std::vector<BigEvent>> first;
    for (int tk : kCompTracks)
        first.push_back(Events(tk));
    SeedRandom(5);
    PlayLoopChosen(1, true);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Same(Events(kCompTracks[i]), first[i])) << kCompTracks[i];
}

// Whether the style's piano patterns write a B flat, the pattern's seventh.
bool PianoPatternsHaveASeventh(const std::string& name) {
    std::ifstream in(kSources / (name + ".txt"));
    bool inPiano = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("pattern ", 0) == 0)
            inPiano = line.rfind("pattern piano", 0) == 0;
        else if (line == "end")
            inPiano = false;
        else if (inPiano &&
                 (line.find("Bb") != std::string::npos || line.find("A#") != std::string::npos))
            return true;
    }
    return false;
}

// Over the dominant chords of the blues the piano sounds each chord's third,
// and its minor seventh where the patterns write one (over three choruses, so
// that a style whose patterns choose the seventh only sometimes is heard).
TEST_P(CompingStyleTest, ThePianoVoicesThirdsAndSevenths) {
    LoadStyle(GetParam());
    Blues(3);
    SeedRandom(9);
    PlayLoopChosen(1, true);
    const int32_t roots[12] = {5, 10, 5, 5, 10, 10, 5, 5, 0, 10, 5, 0};
    std::set<int> heard[12];  // pitch classes per root
    for (const BigEvent& ev : Events(2)) {
        if (!NoteOn(ev))
            continue;
        for (int bar = 1; bar <= 36; ++bar) {
            if (ev.Stamp >= TickOfAnyBar(bar) && ev.Stamp < TickOfAnyBar(bar + 1))
                heard[roots[(bar - 1) % 12]].insert(ev.Data[1] % 12);
        }
    }
    const bool sevenths = PianoPatternsHaveASeventh(GetParam());
    for (int root : {5, 10, 0}) {
        SCOPED_TRACE(root);
        EXPECT_TRUE(heard[root].count((root + 4) % 12));
        if (sevenths) {
            EXPECT_TRUE(heard[root].count((root + 10) % 12));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, CompingStyleTest, testing::ValuesIn(kStyleNames));

// The first chord type whose tension codes match: third, fifth, seventh,
// with no ninth, eleventh or thirteenth.
int ChordWith(uint8_t third, uint8_t seventh) {
    for (int type = 1; type < 256; ++type) {
        const auto& t = (*TensionMap)[type];
        if (t[1] == third && t[2] == 1 && t[3] == seventh && t[4] == 0 && t[5] == 0 && t[6] == 0)
            return type;
    }
    return -1;
}

// A pattern's C, E, G and B flat above note 48, unembellished, become the
// chord's root, third, fifth and seventh (the upper root without a seventh).
TEST_F(CompingTest, PatternChordTonesFollowTheChord) {
    struct Case {
        const char* name;
        uint8_t third, seventh;
        int expected[4];  // semitones above the root for C, E, G, B flat
    };
    const Case cases[] = {
        {"dominant seventh", 1, 2, {0, 4, 7, 10}},
        {"major seventh", 1, 1, {0, 4, 7, 11}},
        {"minor seventh", 2, 2, {0, 3, 7, 10}},
        {"major triad", 1, 0, {0, 4, 7, 12}},
    };
    NV3->SC = {};
    NV3->SC.SmoothVoiceLeading = 0;
    NV3->SC.PatternEmbellishOk = 0;
    SongKeyNum = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThisActualChord = ChordWith(c.third, c.seventh);
        ASSERT_GT(ThisActualChord, 0);
        for (int root : {0, 5, 9}) {
            ThisRoot = root;
            SCChordMask = 0;
            SCMod = GetTheMod();
            SCComPadjust = theComPadjust();
            GetVoicingMap();
            const uint8_t pattern[4] = {60, 64, 67, 70};
            for (int i = 0; i < 4; ++i) {
                theCurrentSCNote = theSCNote = pattern[i];
                const int sounding = ConvertMPCompNote();
                EXPECT_EQ((sounding - root + 120) % 12, c.expected[i] % 12) << root << " " << i;
            }
        }
    }
}

// A pattern note in the bass register lands between 34 and 54.
TEST_F(CompingTest, LowPatternNotesStayInTheBassRegister) {
    NV3->SC = {};
    NV3->SC.SmoothVoiceLeading = 0;
    SongKeyNum = 0;
    ThisActualChord = ChordWith(1, 2);
    ASSERT_GT(ThisActualChord, 0);
    for (int root = 0; root < 12; ++root) {
        ThisRoot = root;
        ThisSlash = 0;
        SCChordMask = 0;
        SCMod = GetTheMod();
        SCComPadjust = theComPadjust();
        GetVoicingMap();
        for (uint8_t note : {36, 40, 43, 46, 48}) {
            theCurrentSCNote = theSCNote = note;
            const int sounding = ConvertMPCompNote();
            EXPECT_GE(sounding, 34) << root << " " << int(note);
            EXPECT_LE(sounding, 54) << root << " " << int(note);
        }
    }
}

}  // namespace
