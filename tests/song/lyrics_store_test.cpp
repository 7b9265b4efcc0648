/*
 * Exercises the lyric store, which hands out numbered texts kept apart from the events that point
 * to them through Dur, together with the helpers that read, convert, move and search lyric events.
 * The cases cover how numbers are given out, reused and restarted, and how text lyrics carry a
 * bracketed header of type, track and position. They also cover when line and syllable endings are
 * converted, that track edits free or copy texts along with their events, and the distance limits
 * of the nearest-lyric and nearby-note searches.
 */
#include <gtest/gtest.h>

#include <string>

#include "song/pending_application_core.h"
#include "song/tracks/event_editing.h"
#include "song/tracks/lyrics_store.h"
#include "tests/song/record_fixture.h"

namespace {

// Puts a lyric event for `text` at `stamp` on the lyric track, in order.
uint16_t AddLyricEvent(int32_t stamp, const std::string& text) {
    const uint16_t number = CreateLyric(text);
    BigEvent ev;
    // The lyric number goes in the argument that lands in Dur, where the later checks read it
    // back.
    MakeEv(ev, stamp, 127, 0, 0, 0, number, 0);
    int32_t newPos = 0;
    // The event is appended at the current end and its new position is ignored; PlayEvCount is
    // raised by hand afterwards.
    EXPECT_TRUE(VTInsertEvent(kLyricTrack, ev, Tr[kLyricTrack]->PlayEvCount, newPos));
    ++Tr[kLyricTrack]->PlayEvCount;
    return number;
}

}  // namespace

using Lyrics = SongTest;

TEST_F(Lyrics, NumbersRunUpToTheLastSlotThenReuseFreedOnes) {
    for (int n = 1; n <= kMaxLyrics; ++n) {
        // Numbers are given out 1, 2, 3 and so on up to kMaxLyrics; once every slot is taken,
        // CreateLyric answers 0.
        ASSERT_EQ(CreateLyric("x" + std::to_string(n)), n);
    }
    EXPECT_EQ(CreateLyric("one too many"), 0);
    DeleteLyric(700);
    DeleteLyric(30);
    // Freed numbers are reused lowest first, so 30 comes back before 700 even though 700 was freed
    // first.
    EXPECT_EQ(CreateLyric("again"), 30);
    EXPECT_EQ(CreateLyric("and again"), 700);
    EXPECT_EQ(GetLyric(30), "again");
}

TEST_F(Lyrics, DeletingEverythingRestartsTheNumbering) {
    const uint16_t a = CreateLyric("a");
    const uint16_t b = CreateLyric("b");
    DeleteLyric(a);
    DeleteLyric(b);
    // Freeing every lyric drops HighestLyric to 0, so numbering starts again at 1.
    EXPECT_EQ(HighestLyric, 0);
    EXPECT_EQ(CreateLyric("c"), 1);
}

// Deleting a lyric twice used to count it twice: the count reached zero
// while a lyric was left, the numbering restarted at 1 and the next new
// lyric took the survivor's slot.
TEST_F(Lyrics, DeletingTwiceKeepsTheNumberingSound) {
    const uint16_t first = CreateLyric("first");
    const uint16_t second = CreateLyric("second");
    DeleteLyric(first);
    // The repeated delete must be ignored. Deletes of 0 and of numbers past kMaxLyrics are ignored
    // too, which leaves "second" and "third" counted.
    DeleteLyric(first);
    EXPECT_EQ(NumLyrics, 1);
    EXPECT_EQ(HighestLyric, second);
    const uint16_t third = CreateLyric("third");
    EXPECT_NE(third, second);
    EXPECT_EQ(GetLyric(second), "second");
    DeleteLyric(0);
    DeleteLyric(kMaxLyrics + 5);
    EXPECT_EQ(NumLyrics, 2);
}

TEST_F(Lyrics, TextsAreCutTo120Characters) {
    const std::string long_text(130, 'a');
    const uint16_t n = CreateLyric(long_text);
    EXPECT_EQ(GetLyric(n), std::string(120, 'a'));
    // Number 0 reads as this fixed text, while a freed number reads as empty.
    EXPECT_EQ(GetLyric(0), "No Lyric Found");
    DeleteLyric(n);
    EXPECT_EQ(GetLyric(n), "");
}

TEST_F(Lyrics, TextLyricsCarryTypeTrackAndPosition) {
    const uint16_t n = CreateTextLyric(2, -1, -35, "hello");
    // The header stores type, track and position separated by '=', with the text after the closing
    // bracket.
    EXPECT_EQ(GetLyric(n), "[Text=2=-1=-35]hello");
    EXPECT_EQ(GetLyricTextType(n), 2);
    EXPECT_EQ(GetLyricTextTrNum_NegativeOneStaysUnchanged(n), -1);
    SetNWTrk(5);
    // The plain reader maps a track of -1 to the current notation track, here 5.
    EXPECT_EQ(GetLyricTextTrNum(n), 5);
    EXPECT_EQ(GetLyricTextPosition(n), -35);
    EXPECT_EQ(GetLyricText(n), "hello");
    EXPECT_EQ(GetRegularLyricOnly(n), "");
    EXPECT_EQ(GetRegularLyricOrTextForTrNum(5, n), "hello");
    EXPECT_EQ(GetRegularLyricOrTextForTrNum(6, n), "");

    // A lowercase "text" header is still recognised. For type 3 the position reads -32000 and the
    // text reads empty.
    const uint16_t three = CreateLyric("[text=3=5=0]x");
    EXPECT_EQ(GetLyricTextType(three), 3);
    EXPECT_EQ(GetLyricTextPosition(three), -32000);
    EXPECT_EQ(GetLyricText(three), "");

    const uint16_t plain = CreateLyric("la-");
    EXPECT_FALSE(LyricIsText(plain));
    EXPECT_EQ(GetRegularLyricOrTextForTrNum(6, plain), "la-");
    // A plain lyric is returned for track 6 but not for track 2.
    EXPECT_EQ(GetRegularLyricOrTextForTrNum(2, plain), "");
}

TEST_F(Lyrics, GeneralMidiEndingsConvertOnlyWhenTheyDominate) {
    AddLyricEvent(0, "Hel");
    AddLyricEvent(10, "lo ");
    AddLyricEvent(20, "world ");
    AddLyricEvent(30, "line\r");
    // Here a trailing space is dropped, a syllable with no ending gains "-", and a carriage return
    // becomes "/".
    FixLyricsFromGMSpec();
    EXPECT_EQ(GetLyric(At(kLyricTrack, 0).Dur), "Hel-");
    EXPECT_EQ(GetLyric(At(kLyricTrack, 1).Dur), "lo");
    EXPECT_EQ(GetLyric(At(kLyricTrack, 2).Dur), "world");
    EXPECT_EQ(GetLyric(At(kLyricTrack, 3).Dur), "line/");
}

TEST_F(Lyrics, OneOwnEndingAgainstTwoGeneralMidiEndingsConvertsNothing) {
    AddLyricEvent(0, "to-");
    AddLyricEvent(10, "day ");
    AddLyricEvent(20, "now ");
    // With one "-" ending present, two space endings are not enough to convert, so "day " keeps
    // its space.
    FixLyricsFromGMSpec();
    EXPECT_EQ(GetLyric(At(kLyricTrack, 1).Dur), "day ");
}

// A lyric goes with its event: moving the event keeps its text, deleting it
// frees the text, copying it gives the copy a text of its own.
TEST_F(Lyrics, LyricsMoveWithTheirEvents) {
    const uint16_t a = AddLyricEvent(0, "one");
    const uint16_t b = AddLyricEvent(480, "two");
    AddLyricEvent(960, "three");
    BigEvent moved = At(kLyricTrack, 0);
    moved.Stamp = 700;
    int32_t newPos = 0;
    ASSERT_TRUE(MoveEventInTime(kLyricTrack, 0, moved, newPos));
    // Moving the first event to 700 places it between 480 and 960, and its lyric number and text
    // travel with it.
    EXPECT_EQ(newPos, 1);
    EXPECT_EQ(At(kLyricTrack, 1).Dur, a);
    EXPECT_EQ(GetLyric(a), "one");
    EXPECT_EQ(Tr[kLyricTrack]->PlayEvCount, 3);

    // Deleting the event at 480 frees text "two".
    VTDeleteEvent(kLyricTrack, 0);
    --Tr[kLyricTrack]->PlayEvCount;
    EXPECT_EQ(GetLyric(b), "");
    EXPECT_EQ(NumLyrics, 2);

    // Only the event at 700 lies in 0..800, so one copy is appended at 2700. It gets a new number
    // that holds the same text.
    CopyMelodyToMelTrack(kLyricTrack, 0, 800, 2000, false);
    ASSERT_EQ(Tr[kLyricTrack]->PlayEvCount, 3);
    const BigEvent copy = At(kLyricTrack, 2);
    EXPECT_EQ(copy.Stamp, 700 - 0 + 2000);
    EXPECT_NE(copy.Dur, a);
    EXPECT_EQ(GetLyric(copy.Dur), "one");
    EXPECT_TRUE(PutMelodyInCorrectSequence(kLyricTrack));
}

TEST_F(Lyrics, EmptyingTheLyricTrackFreesEveryText) {
    AddLyricEvent(0, "first");
    AddLyricEvent(10, "second");
    // Blanking the track frees every text its lyrics held.
    Tr[kLyricTrack]->BlankTrack();
    EXPECT_EQ(NumLyrics, 0);
    EXPECT_EQ(Tr[kLyricTrack]->PlayEvCount, 0);
}

TEST_F(Lyrics, NearestLyricWithinTheDistance) {
    WLNOW = 1000;
    AddLyricEvent(990, "before");
    AddLyricEvent(1005, "after");
    // Both lyrics are within reach, and the one at 1005, five ticks away, beats the one at 990,
    // ten ticks away.
    EXPECT_EQ(SearchForNearestLyricEvent(kLyricTrack, 0), 1);
    // The search leaves the chase position of the searched track alone.
    NV->CurrentEvIndex[kLyricTrack] = 0;
    SearchForNearestLyricEvent(kLyricTrack, 0);
    EXPECT_EQ(NV->CurrentEvIndex[kLyricTrack], 0);
}

TEST_F(Lyrics, NoLyricFurtherThanTheDistance) {
    WLNOW = 1000;
    AddLyricEvent(984, "early");
    AddLyricEvent(1016, "late");
    // Sixteen ticks on either side is already too far.
    EXPECT_EQ(SearchForNearestLyricEvent(kLyricTrack, 0), kNoEvent);
}

TEST_F(Lyrics, NearbyNoteIsTheFirstNoteOnlyWhenItIsNear) {
    WLNOW = 1000;
    AddLyricEvent(1000, "la");
    FillTrack(5, {950, 1030}, 0x90, 60);
    // The near note at 985 is absent here, so the first note, 50 ticks away, fails; in the next
    // case 30 ticks away fails too.
    EXPECT_EQ(SearchForNearbyNoteEvent(5, 20), kNoEvent);
    FillTrack(5, {1030}, 0x90, 60);
    EXPECT_EQ(SearchForNearbyNoteEvent(5, 20), kNoEvent);
    FillTrack(5, {985, 1030}, 0x90, 60);
    EXPECT_EQ(SearchForNearbyNoteEvent(5, 20), 0);
}

TEST(LyricReaders, FieldsComeOffTheFront) {
    std::string s = "12=abc]rest";
    // The leading number is read and removed through its '='. With no number at the front, the
    // read answers 0 and removes through ']'.
    EXPECT_EQ(ReadNextNumberAndKill(s), 12);
    EXPECT_EQ(s, "abc]rest");
    EXPECT_EQ(ReadNextNumberAndKill(s), 0);
    EXPECT_EQ(s, "rest");
    // When none of the searched characters is found, the first reader returns the whole string and
    // keeps it, while the second returns it and empties it.
    EXPECT_EQ(ReadUntilCharsFoundAndKillIfFound('=', ']', s), "rest");
    EXPECT_EQ(s, "rest");
    EXPECT_EQ(ReadUntilCharFoundAndKill('x', s), "rest");
    EXPECT_EQ(s, "");
}
