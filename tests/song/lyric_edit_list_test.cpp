// The lyric track as the lyric edit dialog edits it, on the real start-up,
// with the single-event editor played by the test.
#include "song/tracks/lyric_edit_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "song/pending_application_core.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/lyrics_store.h"
#include "song/tracks/track_store.h"
#include "support/startup_fixture.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

constexpr int32_t kBar = 480;  // 4/4 at 120 ticks a beat

class LyricEditTest : public StartUpTest {
  protected:
    // Four beats a bar makes kBar exactly one bar, and putting the song position at tick zero
    // gives the dialog's opening a known selection.
    void SetUp() override {
        StartUpTest::SetUp();
        StyleBeats = 4;
        WLNOW = 0;
    }
    // A lyric event at the tick, appended in order.
    void AddLyric(int32_t stamp, const char* text) {
        // The event is zero-initialised, so every field the helper does not set starts at zero.
        BigEvent ev{};
        ev.Stamp = stamp;
        // This is the status byte the list shows as a lyric; the 0x90 events elsewhere in this
        // file show as Non-Lyric instead.
        ev.Data[0] = 0x70;
        // The event holds only the store's lyric number, in Dur, and the text itself stays in the
        // lyric store.
        ev.Dur = CreateLyric(text);
        TTrack& t = *Tr[kLyricTrack];
        // Inserting at PlayEvCount appends, so callers must add stamps in rising order. A failed
        // assert here returns only from this helper, and every direct insert in this file raises
        // PlayEvCount by hand afterwards.
        ASSERT_TRUE(t.InsertEvent(ev, t.PlayEvCount));
        ++t.PlayEvCount;
    }
    BigEvent Event(int pos) {
        BigEvent ev{};
        Tr[kLyricTrack]->ReadEvt(ev, static_cast<uint16_t>(pos));
        return ev;
    }
    // This collects the dialog's text for each index below LyricEditCount, which is the list as
    // the user would see it.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (int i = 0; i < LyricEditCount(); ++i)
            lines.push_back(ScrollListGetElement(i));
        return lines;
    }
    // An editor that answers `result` and, for OK, sets time and text.
    static LyricEventEditor Editor(int32_t result, int32_t newStamp, const char* text,
                                   int* calls = nullptr) {
        // An answer of 1 acts as OK and writes the new stamp into the event and the new text into
        // NV->JunkString. The other answers used here (0 and -1) leave both untouched, and `calls`
        // counts how often the dialog opened the editor.
        return [=](BigEvent& ev, int32_t) {
            if (calls)
                ++*calls;
            // While the editor runs, the notation track must be the lyric track; the move and drop
            // cases check that it is restored afterwards.
            EXPECT_EQ(GetNWTrk(), kLyricTrack);
            if (result == 1) {
                ev.Stamp = newStamp;
                NV->JunkString = text;
            }
            return result;
        };
    }
};

}  // namespace

TEST_F(LyricEditTest, ListLinesShowBarBeatTickAndText) {
    AddLyric(960, "one");
    BigEvent other{};
    // 3 * 480 + 120 + 45 = 1605, which gives tick 45. The bar and beat are taken from
    // StampToBarBeatTick rather than written out.
    other.Stamp = 3 * kBar + 120 * 1 + 45;
    other.Data[0] = 0x90;
    ASSERT_TRUE(Tr[kLyricTrack]->InsertEvent(other, 1));
    ++Tr[kLyricTrack]->PlayEvCount;
    int32_t bar, beat, tick;
    jvwutils::StampToBarBeatTick(other.Stamp, bar, beat, tick);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Only the part from the first four-space gap is compared, because the bar:beat:tick prefix of
    // this line is not fixed here.
    EXPECT_EQ(lines[0].substr(lines[0].find("    ")), "    one");
    char expected[64];
    std::snprintf(expected, sizeof expected, "%d:%d:%03d    Non-Lyric", bar, beat, tick);
    EXPECT_EQ(lines[1], expected);
    EXPECT_EQ(tick, 45);
    // Asking for a line past the last event gives this fixed text.
    EXPECT_EQ(ScrollListGetElement(2), "Too High or Non-Lyric");
}

TEST_F(LyricEditTest, InsertOnAnEmptyTrackStartsAtBarOneAndOpensTheEditor) {
    int calls = 0;
    LyricEditOpen();
    // The editor answers 0 and sets nothing, yet the inserted default stays on the track: text
    // "Lyric" at 960.
    LyricInsertPressed(Editor(0, 0, "", &calls));
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(LyricEditCount(), 1);
    EXPECT_EQ(Event(0).Stamp, 960);
    EXPECT_EQ(GetLyric(Event(0).Dur), "Lyric");
    EXPECT_EQ(ScrollListNumItems, 1);
}

TEST_F(LyricEditTest, MovingALyricEarlierReordersAndMovesTheSongPosition) {
    AddLyric(3 * kBar, "a");
    AddLyric(4 * kBar, "b");
    AddLyric(5 * kBar, "c");
    const uint8_t notationTrack = GetNWTrk();
    // This selects "c". After it moves to two bars it sorts to index 0, the selection follows it,
    // and the song position jumps to its new stamp.
    LyricEditCurrentNum = 2;
    LyricEditPressed(Editor(1, 2 * kBar, "moved"));
    ASSERT_EQ(LyricEditCount(), 3);
    EXPECT_EQ(GetLyric(Event(0).Dur), "moved");
    EXPECT_EQ(Event(0).Stamp, 2 * kBar);
    EXPECT_EQ(GetLyric(Event(1).Dur), "a");
    EXPECT_EQ(LyricEditCurrentNum, 0);
    EXPECT_EQ(WLNOW, 2 * kBar);
    EXPECT_EQ(GetNWTrk(), notationTrack);
}

TEST_F(LyricEditTest, ANegativeTimeDropsTheEventAndItsText) {
    AddLyric(3 * kBar, "a");
    AddLyric(4 * kBar, "b");
    const uint16_t lyric = Event(1).Dur;
    const uint8_t notationTrack = GetNWTrk();
    LyricEditCurrentNum = 1;
    // A negative time from the editor removes the event and frees its text, so the old number then
    // reads as an empty string.
    LyricEditPressed(Editor(1, -10, "gone"));
    EXPECT_EQ(LyricEditCount(), 1);
    EXPECT_EQ(GetLyric(Event(0).Dur), "a");
    EXPECT_EQ(GetLyric(lyric), "");
    EXPECT_EQ(GetNWTrk(), notationTrack);
}

TEST_F(LyricEditTest, EditorDeleteAndDeleteButtonRemoveEvents) {
    AddLyric(3 * kBar, "a");
    AddLyric(4 * kBar, "b");
    BigEvent note{};
    note.Stamp = 5 * kBar;
    note.Data[0] = 0x90;
    // The note's Dur equals the number of lyric "a". Deleting the note must not free that text,
    // because only lyric events own one.
    note.Dur = Event(0).Dur;  // a note whose length equals a lyric's number
    ASSERT_TRUE(Tr[kLyricTrack]->InsertEvent(note, 2));
    ++Tr[kLyricTrack]->PlayEvCount;
    LyricDeletePressed(2);  // not a lyric: no text is freed
    EXPECT_EQ(LyricEditCount(), 2);
    EXPECT_EQ(GetLyric(Event(0).Dur), "a");
    LyricEditCurrentNum = 0;
    // An answer of -1 deletes the selected event.
    LyricEditPressed(Editor(-1, 0, ""));
    ASSERT_EQ(LyricEditCount(), 1);
    EXPECT_EQ(GetLyric(Event(0).Dur), "b");
    LyricDeletePressed(0);
    EXPECT_EQ(LyricEditCount(), 0);
    LyricDeletePressed(0);  // an empty track: nothing
    EXPECT_EQ(LyricEditCount(), 0);
}

TEST_F(LyricEditTest, AppendAddsAtTheLastEventsTime) {
    AddLyric(3 * kBar, "a");
    // Append takes the stamp of the last event, here three bars, and selects the new line.
    LyricAppendPressed(Editor(0, 0, ""));
    ASSERT_EQ(LyricEditCount(), 2);
    EXPECT_EQ(Event(1).Stamp, 3 * kBar);
    EXPECT_EQ(LyricEditCurrentNum, 1);
}

TEST_F(LyricEditTest, OpeningSelectsTheFirstEventAtTheSongPosition) {
    for (int b = 2; b < 12; ++b)
        AddLyric(b * kBar, "x");
    // The lyrics sit at bars 2 through 11, at indices 0 through 9, so bar 9 is index 7. The
    // scroller top of 2 is pinned as observed.
    WLNOW = 9 * kBar;
    LyricEditOpen();
    EXPECT_EQ(LyricEditCurrentNum, 7);
    EXPECT_EQ(LyricEditScrollerTop, 2);
    EXPECT_EQ(ScrollListNumItems, 10);
}
