/*
 * Keeps the side song's 29 tracks in XBTr and lets them be read, written, cleared and copied into
 * the current song. Each track starts with a first page of 5,000 events made when the tracks are
 * created; positions past it pull in further pages on demand through PageFor, up to six pages. A
 * position past the sixth page, or a page that cannot be allocated, marks the track full. Copying
 * into the current song skips deleted events; XBCopyTracks merges tracks 5 and 6 through
 * current-song tracks 14 and 10.
 */
#include "song/side/side_song_tracks.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "song/tracks/track_store.h"

// Each slot stays null until XBOnceOnlyInitAllTracks fills it, so every accessor below tests the
// slot first.
std::array<std::unique_ptr<TXBTrack>, kXBTrackCount> XBTr;

namespace {

// Channel and patch of side tracks 0..9 in order; tracks 10 and up get channel 1 and patch 0.
constexpr uint8_t kDefaultChannel[10] = {2, 10, 3, 6, 7, 4, 8, 1, 5, 8};
constexpr uint8_t kDefaultPatch[10] = {33, 0, 1, 25, 49, 12, 1, 0, 0, 0};
// Upper end of the second cut in XBCopyTracks, so everything from the end tick onward is deleted.
constexpr int32_t kEndOfTime = 0xFFFFF;

// The nothrow new returns null instead of throwing when memory is short, and the trailing ()
// zero-fills the events; every caller tests for null.
std::unique_ptr<BigEvent[]> NewPage(uint16_t size) {
    return std::unique_ptr<BigEvent[]>(new (std::nothrow) BigEvent[size]());
}

}  // namespace

// Page is pos / TrChunkSize: with 5,000 a page, pos 12,345 is on page 2. Any pos of 30,000 or more
// is past page 5, so the track is marked full. A read also allocates the page, so reading can grow
// a track.
BigEvent* TXBTrack::PageFor(uint16_t pos) {
    const int page = pos / TrChunkSize;
    if (page >= kXBPages) {
        SetTrackFullCondition();
        return nullptr;
    }
    if (!InitANewChunkIfRequired(static_cast<uint8_t>(page))) {
        SetTrackFullCondition();
        return nullptr;
    }
    return pages[size_t(page)].get();
}

// pos - page * TrChunkSize is the offset within the page. When an in-range page cannot be
// allocated, `ev` is reset to an empty event.
void TXBTrack::ReadEvt(BigEvent& ev, uint16_t pos) {
    const int page = pos / TrChunkSize;
    BigEvent* base = PageFor(pos);
    if (base) {
        ev = base[pos - page * TrChunkSize];
    } else if (page < kXBPages) {
        ev = BigEvent{};
    }
}

// A write that PageFor refuses is dropped without notice; the track's full flag is the only trace.
void TXBTrack::WriteEvt(const BigEvent& ev, uint16_t pos) {
    if (BigEvent* base = PageFor(pos))
        base[pos % TrChunkSize] = ev;
}

// Later pages take TrChunkSize events, the size the track was constructed with.
bool TXBTrack::InitANewChunkIfRequired(uint8_t page) {
    if (page >= kXBPages)
        return false;
    if (!pages[page])
        pages[page] = NewPage(TrChunkSize);
    return pages[page] != nullptr;
}

// Sets TrkFull and moves both play heads back to position 0.
void TXBTrack::SetTrackFullCondition() {
    TrkFull = true;
    xPlayHd = 0;
    LiveHd = 0;
}

// FreeMemoryOFXBTrack releases pages 1..5 and runs the compose start/end pair.
void TXBTrack::BlankTrack() {
    // The side song's lyric texts are released by its own lyric list.
    PlayEvCount = 0;
    FreeMemoryOFXBTrack(TrackNum);
}

void TXBTrack::BlankOffLoc() {
    if (!OffLoc)
        OffLoc.reset(new (std::nothrow) PArray<PArray<int16_t, 0, 1>, 0, 127>());
    if (!OffLoc)
        return;
    for (auto& entry : *OffLoc)
        entry.fill(-1);
}

// Page 0 is kept and the others are freed, so later writes past the first page allocate fresh
// zeroed pages.
void TXBTrack::PrepareTrackToCompose() {
    ResetComposeState(*this);
    for (int page = 1; page < kXBPages; ++page)
        pages[size_t(page)].reset();
}

void TXBTrack::FinishTrackCompose() {
    EndComposeState(*this);
}

// Linear scan for the first event stamped at or after theTick. If there is none, it returns
// PlayEvCount. The track argument is unused.
uint16_t TXBTrack::FirstPosAfterTick(uint8_t, int32_t theTick) {
    for (uint16_t pos = 0; pos < PlayEvCount; ++pos) {
        BigEvent ev{};
        ReadEvt(ev, pos);
        if (ev.Stamp >= theTick)
            return pos;
    }
    return PlayEvCount;
}

// Tracks that already exist are skipped, so a second call only fills empty slots. On failure, the
// tracks made so far stay, and the failing one is discarded.
bool XBOnceOnlyInitAllTracks() {
    for (int i = 0; i < kXBTrackCount; ++i) {
        if (XBTr[size_t(i)])
            continue;
        auto track = std::make_unique<TXBTrack>(kXBPageSize);
        track->pages[0] = NewPage(kXBPageSize);
        track->BlankOffLoc();
        if (!track->pages[0] || !track->OffLoc)
            return false;
        track->TrackNum = static_cast<uint8_t>(i);
        track->Chan = i < 10 ? kDefaultChannel[i] : 1;
        track->Patc = i < 10 ? kDefaultPatch[i] : 0;
        track->PrepareTrackToCompose();
        XBTr[size_t(i)] = std::move(track);
    }
    return true;
}

void FreeMemoryOFXBTrack(uint8_t track) {
    if (track >= kXBTrackCount || !XBTr[track])
        return;
    XBTr[track]->PrepareTrackToCompose();
    XBTr[track]->FinishTrackCompose();
}

int32_t xbPlayEvCount(uint8_t track) {
    return track < kXBTrackCount && XBTr[track] ? XBTr[track]->PlayEvCount : 0;
}

void xbGetEvent(uint8_t track, uint16_t index, BigEvent& ev) {
    if (track < kXBTrackCount && XBTr[track])
        XBTr[track]->ReadEvt(ev, index);
}

// The destination is cleared, then the kept events are packed from position 0. Its play head is
// then set to the packed count.
void CopyXBTtrToTr(uint8_t source, uint8_t dest) {
    if (source >= kXBTrackCount || !XBTr[source])
        return;
    TXBTrack& from = *XBTr[source];
    TTrack& to = *Tr[dest];
    to.PrepareTrackToCompose();
    uint16_t written = 0;
    for (uint16_t pos = 0; pos < from.PlayEvCount; ++pos) {
        BigEvent ev{};
        from.ReadEvt(ev, pos);
        if (IsEvDeleted(ev))
            continue;
        to.WriteEvt(ev, written);
        ++written;  // a write the locks refuse still counts
    }
    to.xPlayHd = written;
    to.FinishTrackCompose();
}

// Side tracks 5 and 6 are handled in turn, and an empty one is skipped. The bar-line ticks are
// moved back by the lead-in and clamped at 0. For example, start 1,920, end 5,760 and lead-in 480
// keep 1,440..5,280.
void XBCopyTracks(int32_t sourceStartTickOnBarLine, int32_t sourceEndTickOnBarLine,
                  int32_t sourceLeadInTicks, int32_t destTickOffset) {
    constexpr uint8_t kScratch = 14;
    constexpr uint8_t kMerged = 10;
    for (uint8_t t : {uint8_t(5), uint8_t(6)}) {
        if (xbPlayEvCount(t) == 0)
            continue;
        CopyXBTtrToTr(t, kScratch);
        if (sourceStartTickOnBarLine > 0 && sourceEndTickOnBarLine > 0) {
            MarkDeletedTrackTimes(kScratch, 0,
                                  std::max(sourceStartTickOnBarLine - sourceLeadInTicks, 0));
            MarkDeletedTrackTimes(kScratch, std::max(sourceEndTickOnBarLine - sourceLeadInTicks, 0),
                                  kEndOfTime);
        }
        OffsetTrackTimes(kScratch, destTickOffset);
        MergeTracks(kScratch, t, kMerged, true);
        CopyTrack(kMerged, t);
    }
}
