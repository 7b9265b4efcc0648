/*
 * Exercises the track event editing routines on the SongTest fixture: field reads and writes, raw
 * and time-ordered insertion, deletion, melody sorting, rests, range deletion and quieting, hard
 * rests, forced accidentals and tick-to-millisecond conversion. FillTrack lays out events at the
 * given stamps and At reads one back. Each test fills a track, edits it, and then checks the
 * stored events, the event count and the FileIsDirty flag.
 */
#include <gtest/gtest.h>

#include "core/globals_gen.h"
#include "song/pending_application_core.h"
#include "song/tracks/event_editing.h"
#include "tests/song/record_fixture.h"

using EventEditing = SongTest;

TEST_F(EventEditing, FieldsReadAndWrite) {
    FillTrack(5, {100});
    // Index -1 answers time 0.
    EXPECT_EQ(ReadEvTime(5, -1), 0);
    EXPECT_EQ(ReadEvTime(5, 0), 100);
    FileIsDirty = false;
    // Writes to track 5 set FileIsDirty, in contrast with the write to track 2 below.
    WriteEvByte1(5, 0, 64);
    WriteEvDur(5, 0, 33);
    EXPECT_EQ(ReadEvByte1(5, 0), 64);
    EXPECT_EQ(ReadEvDur(5, 0), 33);
    EXPECT_TRUE(FileIsDirty);
    FileIsDirty = false;
    FillTrack(2, {0});
    WriteEvByte2(2, 0, 1);
    EXPECT_FALSE(FileIsDirty);  // only melody, soloist and lyrics mark the song
    Tr[2]->Chan = 3;
    // With Chan 3 the status read back is 0x92 rather than the 0x95 that was written, so the low
    // nibble follows the track channel; with Chan 0 the written byte comes back.
    WriteEvByte0(2, 0, 0x95);
    EXPECT_EQ(ReadEvByte0Status(2, 0), 0x92);
    Tr[2]->Chan = 0;
    EXPECT_EQ(ReadEvByte0Status(2, 0), 0x95);
}

TEST_F(EventEditing, RawInsertAtTheEdges) {
    FillTrack(5, {0, 10});
    FileIsDirty = false;
    // Position 3 lies past the two events, so the insert fails and the song stays clean.
    EXPECT_FALSE(RawVTInsertEvent(5, Event(5, 0x90, 1, 1, 1), 3));
    EXPECT_FALSE(FileIsDirty);
    // Position 2 equals the count, so the event is appended; -1 puts the event in front of all the
    // others.
    EXPECT_TRUE(RawVTInsertEvent(5, Event(99, 0x90, 1, 1, 1), 2));
    EXPECT_EQ(At(5, 2).Stamp, 99);
    EXPECT_TRUE(RawVTInsertEvent(5, Event(-7, 0x90, 1, 1, 1), -1));
    EXPECT_EQ(At(5, 0).Stamp, -7);
    // Only the two inserts that succeeded mark the song.
    EXPECT_TRUE(FileIsDirty);
}

TEST_F(EventEditing, InsertInTimeOrderGoesFirstAmongEqualStamps) {
    FillTrack(5, {0, 240, 480});
    int32_t newPos = 0;
    // The new event at 240 lands at index 1, ahead of the existing event with the same stamp, and
    // its place comes back in newPos.
    ASSERT_TRUE(VTInsertEvent(5, Event(240, 0x90, 70, 1, 1), 0, newPos));
    EXPECT_EQ(Tr[5]->PlayEvCount, 3);  // the caller raises the count
    ++Tr[5]->PlayEvCount;
    EXPECT_EQ(newPos, 1);
    EXPECT_EQ(At(5, 1).Data[1], 70);
    EXPECT_EQ(At(5, 2).Stamp, 240);
    EXPECT_EQ(At(5, 3).Stamp, 480);
}

TEST_F(EventEditing, DeletingClearsTheLastPlaceAndMarksTheSong) {
    FillTrack(5, {0, 10});
    // Removing the last of two events leaves its slot zeroed, so the stamp there reads 0.
    VTDeleteEvent(5, 1);
    EXPECT_EQ(At(5, 1).Stamp, 0);
    FileIsDirty = false;
    // Even a delete at index 2, past the remaining event, sets FileIsDirty.
    VTDeleteEvent(5, 2);
    EXPECT_TRUE(FileIsDirty);
}

TEST_F(EventEditing, PuttingTheMelodyInOrder) {
    FillTrack(5, {0, 240, 120, 360});
    // The stamps 0, 240, 120, 360 are out of order, so the call sorts them and returns false. The
    // next call finds them sorted and returns true, as does track 7, which this test leaves
    // unfilled.
    EXPECT_FALSE(PutMelodyInCorrectSequence(5));
    for (uint16_t pos = 0; pos < 4; ++pos) {
        EXPECT_EQ(At(5, pos).Stamp, pos * 120);
    }
    EXPECT_TRUE(PutMelodyInCorrectSequence(5));
    EXPECT_TRUE(PutMelodyInCorrectSequence(7));
}

TEST_F(EventEditing, ARestRemovesNearNotesAndShortensSoundingOnes) {
    SetNWTrk(5);
    TTrack& tr = *Tr[5];
    tr.PrepareTrackToCompose();
    tr.AppendThisEv(200, 0x90, 60, 100, 400);
    tr.AppendThisEv(470, 0x90, 62, 100, 100);
    tr.FinishTrackCompose();
    // The rest at 480 removes the note at 470, which starts 10 ticks before it. It also cuts the
    // note at 200 from 400 ticks to 275, so that note ends at 475, 5 ticks before the rest.
    VTPutARestAt(480);
    ASSERT_EQ(tr.PlayEvCount, 1);
    EXPECT_EQ(At(5, 0).Dur, 275);
}

TEST_F(EventEditing, RangeDeletionKeepsBoundaryPatchesAndFilters) {
    TTrack& tr = *Tr[3];
    auto fill = [&tr] {
        tr.PrepareTrackToCompose();
        tr.AppendThisEv(100, 0xC0, 5, 0, 0);
        tr.AppendThisEv(110, 0x90, 59, 100, 10);
        tr.AppendThisEv(120, 0x90, 60, 100, 10);
        tr.AppendThisEv(130, 0x93, 72, 100, 10);
        tr.AppendThisEv(140, 0xB0, 7, 100, 0);
        tr.AppendThisEv(150, 0x90, 73, 100, 10);
        tr.AppendThisEv(160, 0xC0, 6, 0, 0);
        tr.FinishTrackCompose();
    };
    fill();
    // With all three filters at -1, every event in 100..200 goes except the patch changes at the
    // two ends, 100 and 160.
    VTDeleteEventsInRange(3, 100, 200, -1, -1, -1);
    ASSERT_EQ(tr.PlayEvCount, 2);
    EXPECT_EQ(At(3, 0).Stamp, 100);
    EXPECT_EQ(At(3, 1).Stamp, 160);

    fill();
    VTDeleteEventsInRange(3, 100, 200, 60, 72, -1);
    // Notes 60..72 and the controller go; 59 and 73 and the patches stay.
    ASSERT_EQ(tr.PlayEvCount, 4);
    EXPECT_EQ(At(3, 1).Data[1], 59);
    EXPECT_EQ(At(3, 2).Data[1], 73);

    fill();
    // The last argument filters by channel: only the 0x93 note at 130 goes, so the controller at
    // 140 moves up to index 3.
    VTDeleteEventsInRange(3, 100, 200, -1, -1, 3);
    ASSERT_EQ(tr.PlayEvCount, 6);
    EXPECT_EQ(At(3, 3).Stamp, 140);
}

TEST_F(EventEditing, QuietNotesAndHardRestsAndAccidentals) {
    TTrack& tr = *Tr[5];
    tr.PrepareTrackToCompose();
    tr.AppendThisEv(0, 0x90, 60, 100, 10);
    tr.AppendThisEv(10, 0x90, 72, 100, 10);
    tr.FinishTrackCompose();
    // Quieting zeroes Data[1] of note 60 but leaves 72, so the top of the pitch range is not
    // included here, unlike in the range deletion above.
    VTQuietNOTEEventsInRange(5, 0, 100, 60, 72);
    EXPECT_EQ(At(5, 0).Data[1], 0);
    EXPECT_EQ(At(5, 1).Data[1], 72);

    SetNWTrk(5);
    // The hard rest lands at index 1, between the events at 0 and 10. The true and false forms
    // differ only in the second data byte, 86 against 85, and the later rest also takes index 1.
    InsertHardRest(5, true);
    ASSERT_EQ(tr.PlayEvCount, 3);
    const BigEvent rest = At(5, 1);
    EXPECT_EQ(rest.Data[0], 176);
    EXPECT_EQ(rest.Data[1], 86);
    EXPECT_EQ(rest.Data[2], 37);
    InsertHardRest(5, false);
    EXPECT_EQ(At(5, 1).Data[1], 85);

    // The forced accidental lives in the ScoreBits bits 0x18, where value 1 sets 0x10; an index
    // past the events reads 0.
    SetForcedAccidental(0, 1);
    EXPECT_EQ(At(5, 0).ScoreBits & 0x18, 0x10);
    EXPECT_EQ(GetForcedAccidental(0), 1);
    SetForcedAccidental(0, 2);
    EXPECT_EQ(GetForcedAccidental(0), 2);
    EXPECT_EQ(GetForcedAccidental(99), 0);
}

TEST_F(EventEditing, TicksToMilliseconds) {
    SongNewTempo = 120;
    // At tempo 120 a beat lasts 500 ms, so 120 ticks come to 500 ms; a tempo of 0 gives 0.
    EXPECT_EQ(TickstoMS(120), 500);
    EXPECT_EQ(TickstoMSTempo(120, 0), 0);
    EXPECT_EQ(TickstoMSTempo(1, 120), 4);  // 4.1666 rounds down
    SongNewTempo = 60;
    // At tempo 60 the same 120 ticks become 240.
    EXPECT_EQ(AdjustedTick(120), 240);
}
