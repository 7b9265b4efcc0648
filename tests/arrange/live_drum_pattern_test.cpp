// Drum locations that hold a live-played pattern in the comping format: the
// drum track plays the pattern's own drum notes on the drum channel whatever
// the chord, typed rests and shots clear the beat (a shot leaves its note),
// a typed push moves the push note early, and a two-bar pattern fills two
// bars at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arrange/drum_track_loop.h"
#include "arrange/drum_writer.h"
#include "arrange/pattern_records.h"
#include "arrange/rests_pushes.h"
#include "core/chord/chord_entry.h"
#include "core/random_source.h"
#include "song/settings/bar_markers.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"
#include "style_fixture.h"

namespace {

struct Hit {
    int32_t tick;  // from the bar's start
    int status;
    int note;
    int velocity;
    bool operator==(const Hit&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Hit& h) {
    return os << "{" << h.tick << ", " << h.status << ", " << h.note << ", " << h.velocity << "}";
}

constexpr int kKick = 36, kSnare = 38, kHat = 42, kCowbell = 56;

// Live patterns are written as comping notes; the test moves them into the
// first drum row, where a live-played drum part is stored.
const char* const kOneBar = R"(
style LIVEDRM1
name Live Drums One Bar
tempo 120
feel even
pattern piano a-bar weight 5
  C2+Gb2/q:100 Gb2/q:70 D2+Gb2/q:100 Gb2/q:70
end
)";

const char* const kTwoBars = R"(
style LIVEDRM2
name Live Drums Two Bars
tempo 120
feel even
pattern piano a-2bars weight 5
  C2/q:100 Gb2/q:70 D2/q:100 Gb2/q:70 C2/q:100 Ab3/q:90 D2/q:100 Ab3/q:90
end
)";

class LiveDrumPatternTest : public StyleTest {
  protected:
    void SetUp() override {
        StyleTest::SetUp();
        SongKeyNum = 6;  // F
        JVWI->AllowAnyPushes = true;
        JVWI->AllowAnyRests = true;
        NewAllowRestsInFirstChorus = true;
    }

    void LoadLiveStyle(const char* text) {
        StyleSource style;
        std::string error;
        ASSERT_TRUE(ParseStyleSource(text, style, error)) << error;
        ASSERT_EQ(style.patterns.size(), 1u);
        style.patterns[0].row = 0;
        ASSERT_TRUE(BuildStyle(style, home_, error)) << error;
        ASSERT_TRUE(Load(home_ + "/" + style.fileName + ".STY")) << StyleFileError;
        StyleBeats = 4;
    }

    // A 12-bar blues; `typed` replaces the text of bar b (1-based) as
    // "cell1|cell2".
    void Song(const std::vector<std::pair<int, std::string>>& typed) {
        SongChorusBegin = 1;
        SongChorusEnd = 12;
        SongTotalChoruses = 1;
        SongTagExists = false;
        const char* bars[] = {"F7", "Bb7", "F7", "F7",  "Bb7", "Bb7",
                              "F7", "F7",  "C7", "Bb7", "F7",  "C7"};
        for (int b = 1; b <= 12; ++b) {
            std::string text = bars[b - 1];
            for (const auto& [bar, t] : typed)
                if (bar == b)
                    text = t;
            const size_t split = text.find('|');
            ASSERT_EQ(ValidateAndAssignEnteredString(text.substr(0, split), 2 * b - 2, 0),
                      kEntryChordsAssigned)
                << text;
            if (split != std::string::npos) {
                ASSERT_EQ(ValidateAndAssignEnteredString(text.substr(split + 1), 2 * b - 1, 0),
                          kEntryChordsAssigned)
                    << text;
            }
        }
    }

    static void Generate() {
        SeedRandom(5);
        AssignRCChords();
        PrepareAllTracksToCompose();
        WriteDrumTrack();
    }

    // The drum track's sounding notes in song bar `bar`, by tick in the bar.
    static std::vector<Hit> Bar(int bar) {
        const int32_t from = TickOfAnyBar(bar);
        const int32_t to = TickOfAnyBar(bar + 1);
        std::vector<Hit> hits;
        TTrack& t = *Tr[1];
        for (uint16_t i = 0; i < t.xPlayHd; ++i) {
            BigEvent ev{};
            t.ReadEvt(ev, i);
            if (ev.Stamp >= from && ev.Stamp < to && IsMIDINote(ev))
                hits.push_back({ev.Stamp - from, ev.Data[0], ev.Data[1], ev.Data[2]});
        }
        return hits;
    }

    static std::vector<Hit> Beats(const std::vector<Hit>& hits, int first, int last) {
        std::vector<Hit> in;
        for (const Hit& h : hits)
            if (h.tick >= (first - 1) * 120 && h.tick < last * 120)
                in.push_back(h);
        return in;
    }
};

const std::vector<Hit> kPattern = {{0, 0x99, kKick, 100},  {0, 0x99, kHat, 100},
                                   {120, 0x99, kHat, 70},  {240, 0x99, kSnare, 100},
                                   {240, 0x99, kHat, 100}, {360, 0x99, kHat, 70}};

TEST_F(LiveDrumPatternTest, EveryBarPlaysThePatternsDrumNotesWhateverTheChord) {
    ASSERT_NO_FATAL_FAILURE(LoadLiveStyle(kOneBar));
    ASSERT_NO_FATAL_FAILURE(Song({}));
    NV3->SDr.NextLocation = 3;  // left from an earlier grid pattern
    Generate();
    EXPECT_EQ(SDNext, 0);
    for (int bar : {1, 2, 5, 9, 12}) {
        SCOPED_TRACE(bar);
        std::vector<Hit> hits = Bar(bar);
        std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.note < b.note;
        });
        EXPECT_EQ(hits, kPattern);
    }
    EXPECT_EQ(Tr[1]->CurTime, TickOfAnyBar(Shared->RCTotalBarsSmall + 3));
    EXPECT_FALSE(NewVar->WritingALiveDrumPattern);
}

TEST_F(LiveDrumPatternTest, ATypedRestSilencesItsBeatsAndAShotKeepsOnlyItsNote) {
    ASSERT_NO_FATAL_FAILURE(LoadLiveStyle(kOneBar));
    // Bar 2: a shot on beat 1 (beat 2 rests after it); bar 3: a rest.
    ASSERT_NO_FATAL_FAILURE(Song({{2, "Bb7..|Bb7"}, {3, "F7.|F7"}}));
    Generate();
    const std::vector<Hit> shot = Bar(2);
    EXPECT_EQ(Beats(shot, 1, 2),
              (std::vector<Hit>{{0, 0x99, GetDrumShotNoteNum(), GetDrumShotVelocity()}}));
    EXPECT_EQ(Beats(shot, 3, 4).size(), 3u);
    const std::vector<Hit> rest = Bar(3);
    EXPECT_TRUE(Beats(rest, 1, 2).empty());
    EXPECT_EQ(Beats(rest, 3, 4).size(), 3u);
    EXPECT_EQ(Bar(4).size(), kPattern.size());
}

TEST_F(LiveDrumPatternTest, ATypedPushPlaysThePushNoteEarly) {
    ASSERT_NO_FATAL_FAILURE(LoadLiveStyle(kOneBar));
    ASSERT_NO_FATAL_FAILURE(Song({{4, "F7|^F7"}}));
    Generate();
    const int note = GetDrumPushNoteNum();
    const int32_t early = 240 - SongPushAmount(1);
    std::vector<int32_t> pushNotes;
    for (const Hit& h : Bar(4))
        if (h.note == note)
            pushNotes.push_back(h.tick);
    std::vector<int32_t> expected;
    for (const Hit& h : kPattern)
        if (h.note == note && h.tick != 240)
            expected.push_back(h.tick);
    expected.push_back(early);
    std::sort(expected.begin(), expected.end());
    std::sort(pushNotes.begin(), pushNotes.end());
    EXPECT_EQ(pushNotes, expected);
    bool velocity = false;
    for (const Hit& h : Bar(4))
        velocity = velocity || (h.tick == early && h.velocity == GetDrumPushVelocity());
    EXPECT_TRUE(velocity);
}

TEST_F(LiveDrumPatternTest, ATwoBarPatternFillsTwoBarsAndRestsReachTheSecond) {
    ASSERT_NO_FATAL_FAILURE(LoadLiveStyle(kTwoBars));
    ASSERT_NO_FATAL_FAILURE(Song({{2, "Bb7.|Bb7"}}));
    SetMultiPartMarker(1, 1, false);  // part "a" from bar 1: pairs start on odd bars
    Generate();
    const std::vector<Hit> first = Bar(1);
    const std::vector<Hit> second = Bar(2);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[1].note, kHat);
    EXPECT_TRUE(Beats(second, 1, 2).empty());
    EXPECT_EQ(Beats(second, 3, 4),
              (std::vector<Hit>{{240, 0x99, kSnare, 100}, {360, 0x99, kCowbell, 90}}));
    // Bars 3 and 4 are the pattern again from its start.
    EXPECT_EQ(Bar(3), first);
    EXPECT_EQ(Bar(4).size(), 4u);
    EXPECT_EQ(Bar(4)[1].note, kCowbell);
}

}  // namespace
