/*
 * Checks the paged event store of a track and the operations built on it. A track keeps its events
 * in pages of TrChunkSize events (Evt and EvtChunk), sized at start-up from free memory. Positions
 * run across pages, later pages are allocated on first use, and a track that cannot take an event
 * is marked TrkFull. The byte-stream tests feed AddByteToTrack delta, status, note and velocity
 * bytes, and a later velocity-0 byte for the same note closes it and sets its duration.
 * UseChunkSize rebuilds all tracks with small pages so that page boundaries are reached with few
 * events.
 */
#include <gtest/gtest.h>

#include <new>

#include "song/tracks/event_editing.h"
#include "song/tracks/track_init.h"
#include "song/tracks/track_store.h"
#include "tests/song/record_fixture.h"

namespace {

// Recreates the tracks with the given events per page.
void UseChunkSize(uint16_t events) {
    ReleaseAllTracks();
    // Page size is chosen at 190 bytes per event, so 1250 events ask for 237,500 bytes, the
    // smallest amount that still gives 1250.
    const uint64_t need = uint64_t(events) * 190;  // 5,000 events need 950,000 bytes
    ASSERT_TRUE(OnceOnlyInitAllTracks(need));
    ASSERT_EQ(Tr[0]->TrChunkSize, events);
}

// Each stamp equals first plus its index, so At(track, pos).Stamp == pos shows that an event sits
// where its position says.
void AppendStamps(TTrack& tr, int32_t count, int32_t first = 0) {
    for (int32_t i = 0; i < count; ++i) {
        tr.AppendThisEv(first + i, 0x90, 60, 100, 10);
    }
}

BigEvent* FailingAllocator(size_t) {
    return nullptr;
}

}  // namespace

using TrackStore = SongTest;

TEST(TrackInit, PageSizeFollowsFreeMemory) {
    const struct {
        uint64_t bytes;
        uint16_t events;
    } cases[] = {{2000000, 5000}, {950000, 5000}, {949999, 2500}, {475000, 2500},
                 {474999, 1250},  {237500, 1250}, {237499, 0},    {0, 0}};
    // Free bytes map to page sizes by thresholds of events × 190: 950,000 or more gives 5000, from
    // 475,000 it gives 2500, from 237,500 it gives 1250, and below that 0.
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseTrChunkSize(c.bytes), c.events) << c.bytes;
    }
}

TEST(TrackInit, TooLittleMemoryCreatesNoTrack) {
    ReleaseAllTracks();
    // A page size of 0 makes start-up fail and leaves every Tr entry null.
    EXPECT_FALSE(OnceOnlyInitAllTracks(237499));
    for (TTrack* track : Tr) {
        EXPECT_EQ(track, nullptr);
    }
    EXPECT_GT(AvailableMemoryBytes(), 0u);
}

TEST_F(TrackStore, TracksStartWithTheirDefaults) {
    const uint8_t chan[] = {2, 10, 3, 6, 7, 4, 8, 1, 5, 8, 1};
    const uint8_t patc[] = {33, 0, 1, 25, 49, 12, 1, 0, 0, 0, 0};
    // Tracks past index 10 take the channel and patch of entry 10. Every track starts with page 0
    // in Evt and with pages 1 to kLastPage unallocated.
    for (int t = 0; t < kTrackCount; ++t) {
        const TTrack& tr = *Tr[t];
        EXPECT_EQ(tr.TrackNum, t);
        EXPECT_EQ(tr.Chan, chan[std::min(t, 10)]) << t;
        EXPECT_EQ(tr.Patc, patc[std::min(t, 10)]) << t;
        EXPECT_EQ(tr.Reve, 40);
        EXPECT_EQ(tr.Volu, 90);
        EXPECT_TRUE(tr.ComposingNow);
        EXPECT_TRUE(tr.xEnabled);
        EXPECT_NE(tr.Evt, nullptr);
        for (int page = 1; page <= kLastPage; ++page) {
            EXPECT_EQ(tr.EvtChunk[page], nullptr);
        }
    }
}

TEST_F(TrackStore, EventsSurviveAcrossPageBoundaries) {
    UseChunkSize(1250);
    TTrack& tr = *Tr[3];
    tr.PrepareTrackToCompose();
    // At 1250 events a page, 2510 events fill pages 0 and 1 and put 10 in page 2, leaving page 3
    // unallocated; positions 1249 and 1250 straddle the first boundary.
    AppendStamps(tr, 2 * 1250 + 10);
    tr.FinishTrackCompose();
    ASSERT_EQ(tr.PlayEvCount, 2510);
    EXPECT_NE(tr.EvtChunk[1], nullptr);
    EXPECT_NE(tr.EvtChunk[2], nullptr);
    EXPECT_EQ(tr.EvtChunk[3], nullptr);
    for (uint16_t pos : {0, 1249, 1250, 1251, 2499, 2500, 2509}) {
        EXPECT_EQ(At(3, pos).Stamp, pos);
    }
    // FirstPosAfterTick gives the first position whose stamp is not below the tick, and
    // PlayEvCount when there is none.
    EXPECT_EQ(FirstPosAfterTick(3, 1250), 1250);
    EXPECT_EQ(FirstPosAfterTick(3, 2499), 2499);
    EXPECT_EQ(FirstPosAfterTick(3, 99999), 2510);
}

// A full track keeps what it holds: appends past the last page are dropped
// instead of wrapping round over the first events.
TEST_F(TrackStore, AFullTrackRefusesMoreEventsAndKeepsItsOwn) {
    UseChunkSize(1250);
    TTrack& tr = *Tr[0];
    const uint32_t capacity = tr.Capacity();
    ASSERT_EQ(capacity, 16250u);
    tr.PrepareTrackToCompose();
    AppendStamps(tr, int32_t(capacity));
    // Filling exactly to capacity does not set TrkFull; the first append past it does.
    EXPECT_FALSE(tr.TrkFull);
    AppendStamps(tr, 5, 100000);
    EXPECT_TRUE(tr.TrkFull);
    EXPECT_TRUE(AnyTracksAreFull());
    tr.FinishTrackCompose();
    EXPECT_EQ(tr.PlayEvCount, capacity);
    EXPECT_EQ(At(0, 0).Stamp, 0);
    EXPECT_EQ(At(0, 1).Stamp, 1);
    EXPECT_EQ(At(0, uint16_t(capacity - 1)).Stamp, int32_t(capacity - 1));

    // Inserting into the full track is refused and changes nothing.
    EXPECT_FALSE(tr.InsertEvent(Event(5, 0x90, 61, 100, 10), 5));
    EXPECT_FALSE(RawVTInsertEvent(0, Event(5, 0x90, 61, 100, 10), 5));
    EXPECT_EQ(At(0, 5).Stamp, 5);
    EXPECT_EQ(At(0, uint16_t(capacity - 1)).Stamp, int32_t(capacity - 1));

    // Preparing to compose again clears the state.
    tr.PrepareTrackToCompose();
    EXPECT_FALSE(tr.TrkFull);
    EXPECT_FALSE(AnyTracksAreFull());
}

TEST_F(TrackStore, WritesPastTheLastPageAreDroppedAndReadsLeaveTheEventAlone) {
    TTrack& tr = *Tr[2];
    // Capacity here is 65,000 (13 pages of 5000), one past the last position, and it still fits a
    // uint16_t.
    const auto past = static_cast<uint16_t>(tr.Capacity());  // 65,000
    tr.PrepareTrackToCompose();
    EXPECT_EQ(tr.WriteEvt(Event(1, 0x90, 60, 1, 1), past), WriteResult::Dropped);
    EXPECT_TRUE(tr.TrkFull);
    EXPECT_EQ(tr.xPlayHd, 0);
    BigEvent ev = Event(77, 0x80, 1, 2, 3);
    // 65535 lies past the store, so the read leaves ev as it was.
    tr.ReadEvt(ev, 65535);
    EXPECT_EQ(ev.Stamp, 77);
    // Reading a page never used allocates it, cleared.
    ASSERT_EQ(tr.EvtChunk[4], nullptr);
    // With 5000 events a page, position 20,003 falls in page 4 at offset 3.
    tr.ReadEvt(ev, 4 * 5000 + 3);
    EXPECT_NE(tr.EvtChunk[4], nullptr);
    EXPECT_EQ(ev.Stamp, 0);
}

TEST_F(TrackStore, InsertAndDeleteMoveEventsAcrossPages) {
    UseChunkSize(1250);
    TTrack& tr = *Tr[4];
    tr.PrepareTrackToCompose();
    AppendStamps(tr, 2500);
    tr.FinishTrackCompose();

    // Inserting at 1249 shifts every later event up one place. This carries the event at 1249 over
    // the boundary into page 1 and moves the last one to position 2500, the first place of page 2.
    ASSERT_TRUE(tr.InsertEvent(Event(-1, 0x90, 70, 1, 1), 1249));
    ++tr.PlayEvCount;
    EXPECT_EQ(At(4, 1248).Stamp, 1248);
    EXPECT_EQ(At(4, 1249).Stamp, -1);
    EXPECT_EQ(At(4, 1250).Stamp, 1249);
    EXPECT_EQ(At(4, 2500).Stamp, 2499);
    EXPECT_NE(tr.EvtChunk[2], nullptr);

    tr.DeleteEvent(1249);
    --tr.PlayEvCount;
    for (uint16_t pos : {1248, 1249, 1250, 2499}) {
        EXPECT_EQ(At(4, pos).Stamp, pos);
    }
    // The place the last event left is cleared.
    EXPECT_EQ(At(4, 2500).Stamp, 0);

    // Positions: -1 inserts at 0, beyond the count inserts nothing.
    EXPECT_TRUE(tr.InsertEvent(Event(-5, 0x90, 1, 1, 1), -1));
    // The test updates PlayEvCount itself after each insert and delete.
    ++tr.PlayEvCount;
    EXPECT_EQ(At(4, 0).Stamp, -5);
    EXPECT_FALSE(tr.InsertEvent(Event(9, 0x90, 1, 1, 1), tr.PlayEvCount + 1));
    // Inserting exactly at PlayEvCount is accepted and appends the event.
    EXPECT_TRUE(tr.InsertEvent(Event(9999, 0x90, 1, 1, 1), tr.PlayEvCount));
}

TEST_F(TrackStore, DeletingTheLastEventClearsItAndDeletingPastTheCountDoesNothing) {
    FillTrack(5, {0, 10, 20});
    // Deleting the last of three events clears its slot to zeros; deleting at 7, past the count,
    // leaves the events as they were.
    Tr[5]->DeleteEvent(2);
    EXPECT_EQ(At(5, 2).Stamp, 0);
    EXPECT_EQ(At(5, 2).Data[0], 0);
    Tr[5]->DeleteEvent(7);
    EXPECT_EQ(At(5, 1).Stamp, 10);
}

TEST_F(TrackStore, ByteStreamBuildsNotesWithDurations) {
    TTrack& tr = *Tr[0];
    tr.PrepareTrackToCompose();
    // The bytes are delta 10, status 0x90, note 60 and velocity 100, then delta 30 and note 60 at
    // velocity 0 under the same status. That second note closes the first, giving duration 30.
    for (uint8_t byte : {10, 0x90, 60, 100, 30, 60, 0}) {
        tr.CurByte = byte;
        tr.AddByteToTrack();
    }
    tr.FinishTrackCompose();
    ASSERT_EQ(tr.PlayEvCount, 1);
    const BigEvent ev = At(0, 0);
    EXPECT_EQ(ev.Stamp, 10);
    EXPECT_EQ(ev.Data[0], 0x90);
    EXPECT_EQ(ev.Data[1], 60);
    EXPECT_EQ(ev.Data[2], 100);
    EXPECT_EQ(ev.Dur, 30);
}

TEST_F(TrackStore, ShotCapsDurationsAndBoostsVelocityWithoutWrapping) {
    StyleRec& style = Style();
    const struct {
        uint8_t track, velocity, storedBoost, expectedVelocity;
    } cases[] = {
        {0, 100, 11, 110},   // boost 10 (stored + 1)
        {0, 100, 201, 127},  // 100 + 200 saturates; modulo 256 would give 44
        {2, 100, 201, 100},  // the piano track gets no shot boost
    };
    Shared->Shot = true;
    for (const auto& c : cases) {
        // The stored shot boost sits in FillerTo4K[32]; in every case a duration of 50 comes out
        // as 35.
        style.FillerTo4K[32] = c.storedBoost;
        TTrack& tr = *Tr[c.track];
        tr.PrepareTrackToCompose();
        for (int byte : {10, 0x90, 60, int(c.velocity), 50, 60, 0}) {
            tr.CurByte = static_cast<uint8_t>(byte);
            tr.AddByteToTrack();
        }
        tr.FinishTrackCompose();
        EXPECT_EQ(At(c.track, 0).Dur, 35);
        EXPECT_EQ(At(c.track, 0).Data[2], c.expectedVelocity);
    }
}

TEST_F(TrackStore, HeldChordBoostSaturates) {
    Style().FillerTo4K[33] = 201;  // hold boost 200
    TTrack& tr = *Tr[3];
    tr.PrepareTrackToCompose();
    // The note starts at 0 with no length. EndHolds at CurTime 480 gives it 460, 20 ticks short,
    // and raises velocity 100 by 200, which is capped at 127.
    tr.StartHolds(1);
    tr.AppendThisEv(0, 0x90, 60, 100, 0);
    tr.CurTime = 480;
    tr.EndHolds();
    tr.FinishTrackCompose();
    EXPECT_EQ(At(3, 0).Data[2], 127);
    EXPECT_EQ(At(3, 0).Dur, 460);
}

TEST_F(TrackStore, PendingNotesCloseOldestFirst) {
    TTrack& tr = *Tr[0];
    tr.PrepareTrackToCompose();
    // Three note-ons of note 60 at 0, 10 and 20, then two note-offs at 100.
    for (uint8_t byte : {0, 0x90, 60, 90, 10, 60, 91, 10, 60, 92, 80, 60, 0, 0, 60, 0}) {
        // After the status, each group is delta, note and velocity, and velocity 0 ends an open
        // note of that pitch.
        tr.CurByte = byte;
        tr.AddByteToTrack();
    }
    tr.FinishTrackCompose();
    ASSERT_EQ(tr.PlayEvCount, 3);
    EXPECT_EQ(At(0, 0).Dur, 100);  // the first closes first
    EXPECT_EQ(At(0, 1).Dur, 0);    // replaced in the table by the third
    EXPECT_EQ(At(0, 2).Dur, 80);
}

// Two overlapping notes of one pitch close in turn and free their slots,
// so the note after them gets its own length, not the older note's.
TEST_F(TrackStore, ANoteAfterTwoOverlappingNotesKeepsItsLength) {
    TTrack& tr = *Tr[0];
    tr.PrepareTrackToCompose();
    // Note 60 on at 0 and 10, off at 20 and 30, on again at 40, off at 60.
    for (uint8_t byte :
         {0, 0x90, 60, 90, 10, 60, 91, 10, 60, 0, 10, 60, 0, 10, 60, 92, 20, 60, 0}) {
        // The three notes run from 0 to 20, 10 to 30 and 40 to 60, each 20 ticks long.
        tr.CurByte = byte;
        tr.AddByteToTrack();
    }
    tr.FinishTrackCompose();
    ASSERT_EQ(tr.PlayEvCount, 3);
    const int32_t stamps[] = {0, 10, 40};
    const uint16_t lengths[] = {20, 20, 20};
    for (uint16_t i = 0; i < 3; ++i) {
        EXPECT_EQ(At(0, i).Stamp, stamps[i]) << i;
        EXPECT_EQ(At(0, i).Dur, lengths[i]) << i;
    }
}

TEST_F(TrackStore, BackingUpAtTheStartStaysAtZero) {
    TTrack& tr = *Tr[0];
    tr.PrepareTrackToCompose();
    tr.BackupCurrentTrackOneByte();
    EXPECT_EQ(tr.xPlayHd, 0);
}

TEST_F(TrackStore, MergeTakesSourceOneFirstOnEqualStampsAndCanSkipDeletedEvents) {
    FillTrack(10, {0, 100, 200}, 0x90, 60);
    FillTrack(11, {100, 150}, 0x90, 70);
    BigEvent ev = At(11, 1);
    MarkEventDeleted(ev);
    Tr[11]->WriteEvt(ev, 1);
    Tr[10]->trLLNumUsedToGenerateThisTrack = 0;
    Tr[11]->trLLNumUsedToGenerateThisTrack = 400;
    Tr[11]->trLiveChart = true;

    // The sources hold stamps 0, 100 and 200 (note 60) and 100 and 150 (note 70, with 150 marked
    // deleted). Skipping deleted events gives 4, with note 60 ahead of note 70 at 100. The
    // destination takes trLiveChart and part 400 from source two.
    MergeTracks(10, 11, 12, true);
    ASSERT_EQ(Tr[12]->PlayEvCount, 4);
    EXPECT_EQ(At(12, 1).Data[1], 60);
    EXPECT_EQ(At(12, 2).Data[1], 70);
    EXPECT_EQ(At(12, 3).Stamp, 200);
    EXPECT_TRUE(Tr[12]->trLiveChart);
    EXPECT_EQ(Tr[12]->trLLNumUsedToGenerateThisTrack, 400);

    MergeTracks(10, 11, 13, false);
    EXPECT_EQ(Tr[13]->PlayEvCount, 5);
    // A destination that is also a source would be read while rebuilt.
    MergeTracks(10, 11, 10, false);
    EXPECT_EQ(Tr[10]->PlayEvCount, 3);
}

TEST_F(TrackStore, CopySkipsDeletedEventsAndRefusesBadTrackNumbers) {
    FillTrack(3, {0, 10, 20});
    BigEvent ev = At(3, 1);
    MarkEventDeleted(ev);
    Tr[3]->WriteEvt(ev, 1);
    Tr[3]->trLLNumUsedToGenerateThisTrack = 7;
    // CopyTrack drops the deleted event and carries the part number; CopyTrackSimple leaves it at
    // 0.
    CopyTrack(3, 7);
    EXPECT_EQ(Tr[7]->PlayEvCount, 2);
    EXPECT_EQ(Tr[7]->trLLNumUsedToGenerateThisTrack, 7);
    CopyTrackSimple(3, 8);
    EXPECT_EQ(Tr[8]->trLLNumUsedToGenerateThisTrack, 0);
    EXPECT_TRUE(TrackCopyIncludeExtra);
    // Copying a track onto itself or to 29 leaves track 3 with its 3 events.
    CopyTrack(3, 3);
    CopyTrack(3, 29);
    EXPECT_EQ(Tr[3]->PlayEvCount, 3);
}

TEST_F(TrackStore, CleanUpRemovesUnplayableNotes) {
    TTrack& tr = *Tr[2];
    tr.PrepareTrackToCompose();
    tr.AppendThisEv(0, 0x90, 4, 100, 100);    // note below 5
    tr.AppendThisEv(10, 0x90, 60, 0, 100);    // velocity 0
    tr.AppendThisEv(20, 0x90, 60, 100, 0);    // no duration
    tr.AppendThisEv(30, 0x90, 62, 100, 100);  // kept
    tr.AppendThisEv(40, 0xB0, 7, 100, 0);     // not a note: kept
    tr.FinishTrackCompose();
    // A note-on stays only with a note of 5 or more, a non-zero velocity and a duration; events
    // that are not notes are kept as they are.
    CleanUpTrack(2);
    ASSERT_EQ(tr.PlayEvCount, 2);
    EXPECT_EQ(At(2, 0).Stamp, 30);
    EXPECT_EQ(At(2, 1).Stamp, 40);
    EXPECT_EQ(Tr[14]->PlayEvCount, 0);
}

TEST_F(TrackStore, ChaseFindsTheLastValueUpToTheTick) {
    TTrack& tr = *Tr[0];
    tr.PrepareTrackToCompose();
    tr.AppendThisEv(0, 0xC1, 5, 0, 0);
    tr.AppendThisEv(100, 0xB1, 7, 90, 0);
    tr.AppendThisEv(200, 0xC1, 9, 0, 0);
    tr.AppendThisEv(300, 0xB2, 7, 50, 0);
    tr.FinishTrackCompose();
    // ChasePatch returns one more than the patch of the last program change at or before the tick:
    // patch 5 at tick 0 gives 6 at tick 199, and patch 9 at tick 200 gives 10. Channel 0 matches
    // any channel, 2 matches status 0xC1 and 1 does not; no match gives 0.
    EXPECT_EQ(ChasePatch(0, 199, 0), 6);
    EXPECT_EQ(ChasePatch(0, 200, 2), 10);
    EXPECT_EQ(ChasePatch(0, 200, 1), 0);
    // ChaseController returns the value itself, and -1 when no such controller came before the
    // tick.
    EXPECT_EQ(ChaseController(0, 7, 100, 2), 90);
    EXPECT_EQ(ChaseController(0, 7, 300, 0), 50);
    EXPECT_EQ(ChaseController(0, 10, 300, 0), -1);
    EXPECT_EQ(ChasePatch(20, 1000, 0), 0);
}

TEST_F(TrackStore, ReadNextNoteFindsTheLastEvent) {
    TTrack& tr = *Tr[0];
    tr.PrepareTrackToCompose();
    tr.AppendThisEv(0, 0x90, 60, 100, 10);
    tr.AppendThisEv(5, 0xB0, 7, 100, 0);
    tr.AppendThisEv(9, 0x90, 62, 100, 10);
    tr.FinishTrackCompose();
    BigEvent ev;
    // From position 0 the controller at 1 is skipped and the note at 2 is found; from 2 there is
    // none, so -1 is returned and ev reads zero.
    EXPECT_EQ(tr.ReadNextNoteEv(ev, 0), 2);
    EXPECT_EQ(ev.Data[1], 62);
    EXPECT_EQ(tr.ReadNextNoteEv(ev, 2), -1);
    EXPECT_EQ(ev.Stamp, 0);
}

TEST(Events, TransposeKeepsNotesInRangeAndLeavesDrumsAlone) {
    const struct {
        uint8_t status, note;
        int32_t by;
        uint8_t expected;
        bool transposed;
    } cases[] = {
        {0x90, 120, 12, 116, true}, {0x90, 5, -12, 5, true},  {0x99, 60, 12, 60, false},
        {0x80, 60, 12, 60, false},  {0x91, 60, -3, 57, true},
    };
    // 0x99 is a note-on on MIDI channel 10 and 0x80 is a note-off; neither is moved and both
    // return false.
    for (const auto& c : cases) {
        BigEvent ev{};
        ev.Data[0] = c.status;
        ev.Data[1] = c.note;
        EXPECT_EQ(TransposeEvent(ev, c.by), c.transposed);
        EXPECT_EQ(ev.Data[1], c.expected);
    }
    for (int note = 0; note < 128; ++note) {
        for (int by = -200; by <= 200; by += 7) {
            BigEvent ev{};
            ev.Data[0] = 0x90;
            ev.Data[1] = static_cast<uint8_t>(note);
            TransposeEvent(ev, by);
            ASSERT_LE(ev.Data[1], 127) << note << " by " << by;
        }
    }
}

TEST(Events, PedalAndKinds) {
    BigEvent ev{};
    ev.Data[0] = 0xB3;
    ev.Data[1] = 64;
    ev.Data[2] = 127;
    EXPECT_EQ(IsPedal(ev), 1);
    ev.Data[2] = 0;
    EXPECT_EQ(IsPedal(ev), -1);
    ev.Data[2] = 64;
    EXPECT_EQ(IsPedal(ev), 0);
    ev.Data[0] = 0x7F;
    EXPECT_TRUE(IsLyric(ev));
    EXPECT_FALSE(IsEvDeleted(ev));
    MarkEventDeleted(ev);
    EXPECT_TRUE(IsEvDeleted(ev));
    MarkEventNotDeleted(ev);
    EXPECT_FALSE(IsEvDeleted(ev));
}

TEST_F(TrackStore, FilteredCopyTakesChannelsClassesAndEarlyControllers) {
    TTrack& tr = *Tr[0];
    tr.PrepareTrackToCompose();
    tr.AppendThisEv(10, 0xC0, 5, 0, 0);     // early patch on channel 1
    tr.AppendThisEv(20, 0x90, 60, 100, 5);  // early note: dropped
    tr.AppendThisEv(500, 0x90, 62, 100, 5);
    tr.AppendThisEv(600, 0xB0, 7, 100, 0);
    tr.AppendThisEv(700, 0x91, 64, 100, 5);  // channel 2: not taken
    tr.FinishTrackCompose();
    // Aggregate initialisation sets only the first entry to true, so only channel 1 is taken.
    bool channels[16] = {true};
    CopyTrackWithFilter(0, 1, channels, true, false, 480, true, 960);
    // Only two events come through: the patch at 10, kept although it lies before 480, and the
    // note at 500. Times move by -480 then +960, so 500 becomes 980.
    ASSERT_EQ(Tr[1]->PlayEvCount, 2);
    EXPECT_EQ(At(1, 0).Stamp, 490);  // 10 - 480 + 960
    EXPECT_EQ(At(1, 1).Stamp, 980);
}

TEST_F(TrackStore, LockedTracksIgnoreWritesAndRefuseInserts) {
    FillTrack(1, {0, 10});
    TempLockTrack[1] = true;
    // A temporarily locked track reports the write as ignored rather than dropped and keeps its
    // events.
    EXPECT_EQ(Tr[1]->WriteEvt(Event(5, 0x90, 1, 1, 1), 0), WriteResult::Ignored);
    EXPECT_FALSE(Tr[1]->InsertEvent(Event(5, 0x90, 1, 1, 1), 1));
    EXPECT_EQ(At(1, 1).Stamp, 10);
}

TEST_F(TrackStore, FailedPageAllocationMakesTheTrackFull) {
    TTrack& tr = *Tr[6];
    tr.PrepareTrackToCompose();
    SetTrackPageAllocator(FailingAllocator);
    // With 5000 events a page, position 5000 is the first of page 1, which the allocator cannot
    // supply.
    EXPECT_EQ(tr.WriteEvt(Event(1, 0x90, 60, 1, 1), 5000), WriteResult::Dropped);
    EXPECT_TRUE(tr.TrkFull);
    BigEvent ev = Event(1, 0x90, 60, 1, 1);
    tr.ReadEvt(ev, 6000);
    EXPECT_EQ(ev.Stamp, 0);  // a page that cannot be had reads as zeros
    EXPECT_EQ(MakeANewtrack(), nullptr);
    SetTrackPageAllocator(nullptr);
}

TEST_F(TrackStore, ExtraTracksHaveTheirOwnDefaults) {
    auto track = MakeANewtrack();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->TrChunkSize, 5000);
    EXPECT_EQ(track->TrackNum, 5);
    EXPECT_EQ(track->Chan, 5);
    EXPECT_EQ(track->Volu, 127);
    // Emptying an extra track empties it, not the melody track it is named after.
    FillTrack(5, {0, 10});
    track->AppendThisEv(0, 0x90, 60, 100, 5);
    track->FinishTrackCompose();
    track->BlankTrack();
    EXPECT_EQ(track->PlayEvCount, 0);
    EXPECT_EQ(Tr[5]->PlayEvCount, 2);
}

TEST_F(TrackStore, RangeDeletionAndOffsets) {
    FillTrack(0, {0, 100, 200, 300, 400});
    // Ranges exclude their end: the events at 100 and 200 go, and 300 stays.
    Tr[0]->DeleteEventsInRange(100, 300);
    ASSERT_EQ(Tr[0]->PlayEvCount, 3);
    EXPECT_EQ(At(0, 1).Stamp, 300);
    // Shifting by -150 moves 300 to 150 and holds the event at 0 at 0 rather than making it
    // negative.
    OffsetTrackTimes(0, -150);
    EXPECT_EQ(At(0, 0).Stamp, 0);
    EXPECT_EQ(At(0, 1).Stamp, 150);
    ReChannelTrack(0, 1);
    FillTrack(1, {0, 100, 200});
    // Only the event at 100 is marked, again leaving the end of the range out.
    MarkDeletedTrackTimes(1, 100, 200);
    EXPECT_FALSE(IsEvDeleted(At(1, 0)));
    EXPECT_TRUE(IsEvDeleted(At(1, 1)));
    EXPECT_FALSE(IsEvDeleted(At(1, 2)));
}

TEST_F(TrackStore, CopyMelodyMovesARangeToANewTime) {
    FillTrack(5, {0, 480, 960, 1440});
    // Only the event at 480 lies from 480 up to 960, so one copy lands at 2000 and the count goes
    // from 4 to 5.
    CopyMelodyToMelTrack(5, 480, 960, 2000, false);
    ASSERT_EQ(Tr[5]->PlayEvCount, 5);
    EXPECT_EQ(At(5, 4).Stamp, 2000);
    CopyMelodyToMelTrack(5, 0, 960, 480, true);
    // The target range 480..1440 was replaced by the copies at 480 and 960.
    EXPECT_EQ(At(5, 0).Stamp, 0);
    EXPECT_EQ(At(5, 1).Stamp, 480);
    EXPECT_EQ(At(5, 2).Stamp, 960);
    EXPECT_EQ(At(5, 3).Stamp, 1440);
}
