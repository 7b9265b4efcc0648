// Longer strings on hand-written tracks: close repeats of a pitch join into
// one note, chains join whole, short notes and wide gaps stay apart, and only
// ensemble patches qualify.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "arrange/longer_strings.h"
#include "song/tracks/track_store.h"
#include "style_fixture.h"

namespace {

using Note = std::tuple<int32_t, int, int>;  // stamp, note, duration

class LongerStringsTest : public StyleTest {
  protected:
    static void Fill(int tk, int patch, const std::vector<Note>& notes) {
        TTrack& t = *Tr[tk];
        t.Patc = uint8_t(patch);
        t.PrepareTrackToCompose();
        for (auto [stamp, note, dur] : notes)
            t.AppendThisEv(stamp, 0x94, uint8_t(note), 90, dur);
        t.FinishTrackCompose();
    }
    static std::vector<Note> Notes(int tk) {
        std::vector<Note> notes;
        TTrack& t = *Tr[tk];
        for (uint16_t i = 0; i < t.PlayEvCount; ++i) {
            BigEvent ev{};
            t.ReadEvt(ev, i);
            notes.emplace_back(ev.Stamp, ev.Data[1], ev.Dur);
        }
        return notes;
    }
};

TEST_F(LongerStringsTest, CloseRepeatsJoinAndChainsBecomeOneNote) {
    Fill(4, 49,
         {{0, 60, 100},
          {64, 67, 400},
          {110, 60, 100},    // 10 ticks after: joins
          {200, 60, 100},    // overlaps the joined note: joins too
          {490, 60, 100},    // 190 ticks later: stays
          {600, 64, 50},     // short
          {660, 64, 200}});  // after a short note: stays
    EXPECT_EQ(LongerStringsCreate(4), 2);
    EXPECT_EQ(Notes(4),
              (std::vector<Note>{
                  {0, 60, 300}, {64, 67, 400}, {490, 60, 100}, {600, 64, 50}, {660, 64, 200}}));
}

TEST_F(LongerStringsTest, OnlyEnsemblePatchesOnUnlockedStyleTracksQualify) {
    const std::vector<Note> repeats = {{0, 60, 100}, {100, 60, 100}};
    Fill(4, 1, repeats);  // piano
    DoLongerStrings(4);
    EXPECT_EQ(Notes(4).size(), 2u);
    Fill(4, 53, repeats);  // choir
    DoLongerStrings(4);
    EXPECT_EQ(Notes(4), (std::vector<Note>{{0, 60, 200}}));
    Fill(5, 49, repeats);  // the melody is only touched as a MegaLayers part
    DoLongerStrings(5);
    EXPECT_EQ(Notes(5).size(), 2u);
    EXPECT_FALSE(MaybeLongerStrings(30));
}

}  // namespace
