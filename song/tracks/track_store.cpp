/*
 * Holds the global track table Tr and the paged event store of TTrack. Events live in page 0 (Evt)
 * and in pages EvtChunk[1..kLastPage] of TrChunkSize events each; those pages are allocated on
 * first use by Slot, which maps a position to its page and index. Every write passes WriteEvt,
 * which applies the lock rules. Composing parses bytes with AddByteToTrack and appends at xPlayHd,
 * using OffLoc to find the note a later note-off ends. Editing shifts events across page borders,
 * while copy, filter, merge and clean-up rebuild a destination with PrepareTrackToCompose,
 * AppendEvent and FinishTrackCompose.
 */
#include "song/tracks/track_store.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/globals_gen.h"
#include "song/pending_song_model.h"
#include "song/settings/song_settings.h"
#include "song/tracks/lyrics_store.h"

TTrack* Tr[kTrackCount] = {};
// Track receiving custom MIDI. Any value above 4, such as the start value 99, turns off the first
// rule of WritesAreIgnored.
uint8_t CustomMIDIWritingTrack = 99;
// Read by CopyTrack; CopyTrackSimple clears it for one copy and sets it back.
bool TrackCopyIncludeExtra = true;

namespace {

// nothrow: a failed page allocation yields nullptr, which the track turns into its full condition.
BigEvent* DefaultPageAllocator(size_t count) {
    return new (std::nothrow) BigEvent[count];
}

// Replaceable through SetTrackPageAllocator. Used for pages 1 and up and for MakeANewtrack's first
// page.
TrackPageAllocator gPageAllocator = DefaultPageAllocator;

// Marks an empty OffLoc entry. Positions are stored as int16_t, so -1 cannot be a real position.
constexpr int16_t kNoPending = -1;

// Adds a velocity boost. The sum saturates at 127: adding modulo 256 would
// turn a loud note nearly silent.
uint8_t BoostVelocity(uint8_t vel, uint8_t boost) {
    return static_cast<uint8_t>(std::min(127, int(vel) + int(boost)));
}

// Style option 32, with JVWI's field as fallback, or 0 when JVWI is null.
uint8_t ShotVelocityBoost() {
    return GetStyleByte(32, JVWI ? JVWI->BassGuitarStringsSHOTVelocityBoost : 0);
}

// Style option 33, with the same fallback rule as the SHOT boost.
uint8_t HoldVelocityBoost() {
    return GetStyleByte(33, JVWI ? JVWI->BassGuitarStringsHOLDVelocityBoost : 0);
}

bool ShotInForce() {
    return Shared && Shared->Shot;
}

BigEvent ZeroEvent() {
    BigEvent ev;
    std::memset(&ev, 0, sizeof ev);
    return ev;
}

}  // namespace

void SetTrackPageAllocator(TrackPageAllocator allocator) {
    // A null allocator restores the default.
    gPageAllocator = allocator ? allocator : DefaultPageAllocator;
}

// ---------------------------------------------------------------- events

bool IsLyric(const BigEvent& ev) {
    // Lyric events use status bytes 0x70..0x7F, below every MIDI status.
    return ev.Data[0] >= 0x70 && ev.Data[0] <= 0x7F;
}

// A playable note: note-on on any channel with note, velocity and duration all nonzero, so note
// number 0 never counts.
bool IsMIDINote(const BigEvent& ev) {
    return ev.Data[0] >= 0x90 && ev.Data[0] <= 0x9F && ev.Data[1] > 0 && ev.Data[2] > 0 &&
           ev.Dur > 0;
}

bool IsPatch(const BigEvent& ev) {
    return ev.Data[0] >= 0xC0 && ev.Data[0] <= 0xCF;
}

// Bit 0 of ScoreBits is the deleted mark, which the copy functions drop.
bool IsEvDeleted(const BigEvent& ev) {
    return (ev.ScoreBits & 1) != 0;
}

void MarkEventDeleted(BigEvent& ev) {
    ev.ScoreBits |= 1;
}

void MarkEventNotDeleted(BigEvent& ev) {
    ev.ScoreBits &= ~1;
}

// Sustain pedal (controller 64): 127 gives 1 (down), 0 gives -1 (up), any other value or event
// gives 0.
int32_t IsPedal(const BigEvent& ev) {
    if (ev.Data[0] < 0xB0 || ev.Data[0] > 0xBF || ev.Data[1] != 64) {
        return 0;
    }
    if (ev.Data[2] == 127) {
        return 1;
    }
    return ev.Data[2] == 0 ? -1 : 0;
}

bool TransposeEvent(BigEvent& ev, int32_t transpose) {
    // Only note-ons are moved, and never on the drum channel (low nibble 9).
    if (ev.Data[0] < 0x90 || ev.Data[0] > 0x9F || (ev.Data[0] & 0x0F) == 9) {
        return false;
    }
    const int note = ev.Data[1];
    int n = note + transpose;
    // Out-of-range results keep the pitch class. Note 5 down 12 gives -7, so 5 % 12 = 5. Note 120
    // up 12 gives 132, so 120 % 12 + 116 = 116. Results above the range always fall in 116..127.
    if (n < 0) {
        n = note % 12;
    } else if (n > 127) {
        n = note % 12 + 116;
    }
    ev.Data[1] = static_cast<uint8_t>(n);
    return true;
}

void MakeEv(BigEvent& ev, int32_t stamp, uint8_t status, uint8_t note, uint8_t vel, uint8_t track,
            uint16_t dur, uint16_t scoreBits) {
    ev.Stamp = stamp;
    ev.Data[0] = status;
    ev.Data[1] = note;
    ev.Data[2] = vel;
    ev.Data[3] = track;
    ev.Dur = dur;
    ev.ScoreBits = scoreBits;
}

uint8_t GetStyleByte(int32_t index, uint8_t fallback) {
    constexpr int kOptionBytes = 12118;  // offset of FillerTo4K in the style record
    constexpr int kOptionCount = 382;
    if (!SV || index < 0 || index >= kOptionCount) {
        return fallback;
    }
    // Stored bytes are one above the value, so 0 means unset: stored 1 reads as 0, stored 0
    // returns the fallback.
    const uint8_t stored = reinterpret_cast<const uint8_t*>(SV)[kOptionBytes + index];
    return stored > 0 ? stored - 1 : fallback;
}

// ---------------------------------------------------------------- track

TTrack::TTrack(uint16_t chunkSize) {
    // Every field starts at zero, pointers included. Callers attach Evt and OffLoc afterwards.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    TrChunkSize = chunkSize;
}

// Frees pages 1..kLastPage, page 0 and OffLoc.
TTrack::~TTrack() {
    FreePages();
    delete[] Evt;
    delete OffLoc;
}

void TTrack::FreePages() {
    for (int page = 1; page <= kLastPage; ++page) {
        delete[] EvtChunk[page];
        EvtChunk[page] = nullptr;
    }
}

bool TTrack::InitANewChunkIfRequired(uint8_t page) {
    // Page 0 is never allocated here, only checked. Other pages are allocated and zeroed on first
    // need, and a failure marks the track full.
    if (page == 0) {
        return Evt != nullptr;
    }
    if (page > kLastPage) {
        return false;
    }
    if (!EvtChunk[page]) {
        EvtChunk[page] = gPageAllocator(TrChunkSize);
        if (!EvtChunk[page]) {
            SetTrackFullCondition();
            return false;
        }
        std::memset(static_cast<void*>(EvtChunk[page]), 0, sizeof(BigEvent) * TrChunkSize);
    }
    return true;
}

// Position to page and index: with TrChunkSize 2500, position 6000 is page 2, index 1000. A
// position past the last page marks the track full. A read through Slot can allocate a page.
BigEvent* TTrack::Slot(uint16_t pos) {
    if (TrChunkSize == 0) {
        return nullptr;
    }
    const int page = pos / TrChunkSize;
    if (page > kLastPage) {
        SetTrackFullCondition();
        return nullptr;
    }
    if (!InitANewChunkIfRequired(static_cast<uint8_t>(page))) {
        return nullptr;
    }
    BigEvent* base = page == 0 ? Evt : EvtChunk[page];
    return base + pos % TrChunkSize;
}

// A slot whose page cannot be had reads as a zero event. A position past the last page leaves ev
// unchanged.
void TTrack::ReadEvt(BigEvent& ev, uint16_t pos) {
    if (TrChunkSize == 0) {
        return;
    }
    if (pos / TrChunkSize > kLastPage) {
        SetTrackFullCondition();  // the caller's event stays as it was
        return;
    }
    const BigEvent* slot = Slot(pos);
    ev = slot ? *slot : ZeroEvent();
}

bool TTrack::WritesAreIgnored() const {
    // While custom MIDI is written to one of tracks 0..4, the other locked tracks among 0..4
    // refuse writes. TempLockTrack refuses writes for any track below 32.
    if (CustomMIDIWritingTrack <= 4 && TrackNum <= 4 && TrackNum != CustomMIDIWritingTrack &&
        TrackLocked(TrackNum)) {
        return true;
    }
    return TrackNum < 32 && TempLockTrack[TrackNum];
}

bool TTrack::LockedAgainstGeneration() const {
    // A locked track also refuses generation unless it is the track receiving custom MIDI.
    return WritesAreIgnored() || (TrackLocked(TrackNum) && CustomMIDIWritingTrack != TrackNum);
}

// Ignored means refused by a lock. Dropped means no slot could be had, for example when the track
// is full.
WriteResult TTrack::WriteEvt(const BigEvent& ev, uint16_t pos) {
    if (WritesAreIgnored()) {
        return WriteResult::Ignored;
    }
    BigEvent* slot = Slot(pos);
    if (!slot) {
        return WriteResult::Dropped;
    }
    *slot = ev;
    return WriteResult::Written;
}

// A full track keeps its compose position: appends after it are dropped, so
// the events already stored survive instead of being overwritten from the
// start of the track.
void TTrack::SetTrackFullCondition() {
    TrkFull = true;
    LiveHd = 0;
}

// Allocates OffLoc when absent. Then both pending entries of all 128 notes become empty.
void TTrack::BlankOffLoc() {
    if (!OffLoc) {
        OffLoc = new (std::nothrow) PArray<PArray<int16_t, 0, 1>, 0, 127>;
        if (!OffLoc) {
            return;
        }
    }
    for (auto& entry : *OffLoc) {
        entry.fill(kNoPending);
    }
}

// Pages 1 and up are freed, page 0 is kept, and the generation extras are reset.
void TTrack::PrepareTrackToCompose() {
    ResetComposeState(*this);
    FreePages();
    trLiveChart = false;
    trLLNumUsedToGenerateThisTrack = 0;
    trTrackWasGeneratedByTheSoloist = false;
}

void TTrack::FinishTrackCompose() {
    EndComposeState(*this);
}

void TTrack::AppendEvent(const BigEvent& ev) {
    // Only a dropped write leaves the head in place. An ignored write still advances it.
    if (WriteEvt(ev, xPlayHd) != WriteResult::Dropped) {
        ++xPlayHd;
    }
}

void TTrack::AppendThisEv(int32_t stamp, uint8_t d0, uint8_t d1, uint8_t d2, int32_t dur) {
    AppendThisEvComplete(stamp, d0, d1, d2, dur, 0);
}

void TTrack::AppendThisEvComplete(int32_t stamp, uint8_t d0, uint8_t d1, uint8_t d2, int32_t dur,
                                  uint16_t scoreBits) {
    BigEvent ev;
    // dur is cut to 16 bits, and the track byte is 0.
    MakeEv(ev, stamp, d0, d1, d2, 0, static_cast<uint16_t>(dur), scoreBits);
    AppendEvent(ev);
}

void TTrack::AddByteToTrack() {
    // Byte-stream parser. Mode 0 adds a delta-time byte. Mode 1 reads a marker, a status or a
    // note; a note byte without a new status reuses CurStatus. Mode 2 reads the velocity and
    // writes the event.
    switch (CurMode) {
        case 0:
            CurTime += CurByte;
            CurMode = 1;
            break;
        case 1:
            if (CurByte >= 0xF0) {
                CurMode = 0;  // a marker byte ends the item
            } else if (CurByte >= 0x80) {
                CurStatus = CurByte;
                // 0xC0..0xDF carry one data byte, so the event is written as soon as its note byte
                // arrives.
                CurEvSize = (CurByte >= 0xC0 && CurByte <= 0xDF) ? 2 : 3;
            } else {
                CurNote = CurByte;
                if (CurEvSize == 2) {
                    WriteCurEvent();
                    CurMode = 0;
                } else {
                    CurMode = 2;
                }
            }
            break;
        default:
            CurVel = CurByte;
            // Any status below 0xA0 with velocity 0 ends a pending note instead of writing an
            // event. DelayingTrack suppresses all other writes.
            if (CurStatus < 0xA0 && CurVel == 0) {
                WriteCurEventNoteOff();
            } else if (!DelayingTrack) {
                WriteCurEvent();
            }
            CurMode = 0;
            break;
    }
}

void TTrack::BackupCurrentTrackOneByte() {
    // Takes back the last byte. In mode 1 it was a delta, so it is subtracted. In mode 2 it was a
    // note byte. In mode 0 the head steps back over the last written event.
    switch (CurMode) {
        case 1:
            CurTime -= CurByte;
            CurMode = 0;
            break;
        case 2:
            CurMode = 1;
            break;
        default:
            if (xPlayHd > 0) {
                --xPlayHd;
            }
            break;
    }
}

void TTrack::WriteCurEvent() {
    // Under SHOT, every track except 2 gets the SHOT velocity boost, capped at 127.
    if (ShotInForce() && TrackNum != 2) {
        CurVel = BoostVelocity(CurVel, ShotVelocityBoost());
    }
    BigEvent ev;
    MakeEv(ev, CurTime, CurStatus, CurNote, CurVel, 0, 0, 0);
    const uint16_t pos = xPlayHd;
    const WriteResult result = WriteEvt(ev, pos);
    if (result == WriteResult::Dropped) {
        return;
    }
    // Records the new note's position for its note-off: the first entry if empty, else the second.
    // A third overlapping note of the same pitch overwrites the second entry.
    if (CurStatus < 0xA0 && OffLoc) {
        auto& pending = (*OffLoc)[CurNote & 0x7F];
        (pending[0] == kNoPending ? pending[0] : pending[1]) = static_cast<int16_t>(pos);
    }
    ++xPlayHd;
}

// Sets the duration of the oldest pending note of this pitch. On at 480 and off at 600 gives 120,
// capped at 35 under SHOT. The second entry then moves up.
void TTrack::WriteCurEventNoteOff() {
    if (CurNote == 0 || !OffLoc) {
        return;
    }
    auto& pending = (*OffLoc)[CurNote & 0x7F];
    if (pending[0] != kNoPending) {
        const uint16_t pos = static_cast<uint16_t>(pending[0]);
        BigEvent ev;
        ReadEvt(ev, pos);
        int32_t dur = std::max(0, CurTime - ev.Stamp) & 0xFFFF;
        if (ShotInForce()) {
            dur = std::min(dur, 35);
        }
        ev.Dur = static_cast<uint16_t>(dur);
        WriteEvt(ev, pos);
    }
    pending[0] = pending[1];
    pending[1] = kNoPending;
}

// Unlike WriteCurEvent, the duration is known, so nothing is recorded in OffLoc.
void TTrack::WriteCurEventComplete(uint16_t duration) {
    BigEvent ev;
    MakeEv(ev, CurTime, CurStatus, CurNote, CurVel, 0, duration, 0);
    AppendEvent(ev);
}

void TTrack::StartHolds(int32_t chord) {
    // Marks the head and time where a held chord begins. EndHolds lengthens what was written from
    // here on.
    HoldIndex = xPlayHd;
    HoldStartTime = CurTime;
    HoldPendingChord = chord;
}

void TTrack::EndHolds() {
    // Lengthens the notes written since StartHolds to the hold's length less 20 ticks, for holds
    // longer than 20. Example: a hold from 100 to 400 gives notes 280 long. Only notes starting
    // within 20 ticks of the hold start are written back, with their velocity boosted.
    if (HoldPendingChord == 0) {
        return;
    }
    HoldPendingChord = 0;
    if (CurTime - HoldStartTime <= 20 || HoldIndex >= xPlayHd || HoldIndex < 0) {
        return;
    }
    const uint8_t boost = HoldVelocityBoost();
    for (int32_t pos = HoldIndex; pos < xPlayHd; ++pos) {
        BigEvent ev;
        ReadEvt(ev, static_cast<uint16_t>(pos));
        if (ev.Data[0] >= 0xA0) {
            continue;
        }
        ev.Dur = static_cast<uint16_t>(CurTime - HoldStartTime);
        if (ev.Data[2] > 0) {
            ev.Data[2] = BoostVelocity(ev.Data[2], boost);
        }
        if (ev.Stamp <= HoldStartTime + 20 && ev.Dur > 20) {
            ev.Dur -= 20;
            WriteEvt(ev, static_cast<uint16_t>(pos));
        }
    }
}

// ---------------------------------------------------------------- editing

bool TTrack::InsertEvent(const BigEvent& ev, int32_t pos) {
    // Position -1 means the start. PlayEvCount is not changed here.
    if (pos == -1) {
        pos = 0;
    }
    if (pos < 0 || pos > PlayEvCount || WritesAreIgnored()) {
        return false;
    }
    // Moving the last event up would push it past the last page: refuse
    // rather than lose it.
    if (uint32_t(PlayEvCount) + 1 > Capacity()) {
        SetTrackFullCondition();
        return false;
    }
    // Every page up to the new last slot must exist before anything moves, so a failed allocation
    // leaves the events untouched.
    if (!EnsurePages(uint32_t(pos), PlayEvCount)) {
        return false;  // a page cannot be had; the events stay where they were
    }
    ShiftUp(uint32_t(pos), PlayEvCount);
    *Slot(static_cast<uint16_t>(pos)) = ev;
    return true;
}

BigEvent* TTrack::PageBase(uint32_t page) const {
    return page == 0 ? Evt : EvtChunk[int(page)];
}

bool TTrack::EnsurePages(uint32_t first, uint32_t last) {
    if (TrChunkSize == 0) {
        return false;
    }
    for (uint32_t page = first / TrChunkSize; page <= last / TrChunkSize; ++page) {
        if (page > kLastPage || !InitANewChunkIfRequired(static_cast<uint8_t>(page))) {
            return false;
        }
    }
    return true;
}

// Moves the events of [first, last) one place up, page by page; the event in
// a page's last slot crosses to the first slot of the next page.
void TTrack::ShiftUp(uint32_t first, uint32_t last) {
    // Works from the top page down. Example, size 4, moving [2, 6): page 1 moves 4,5 to 5,6; then
    // slot 3 crosses to 4 and 2 moves to 3.
    const uint32_t size = TrChunkSize;
    for (uint32_t hi = last; hi > first;) {
        const uint32_t page = (hi - 1) / size;
        const uint32_t lo = std::max(first, page * size);
        BigEvent* base = PageBase(page);
        uint32_t moving = hi - lo;
        if ((hi - 1) % size == size - 1) {
            *PageBase(page + 1) = base[size - 1];
            --moving;
        }
        std::memmove(static_cast<void*>(base + (lo - page * size) + 1), base + (lo - page * size),
                     moving * sizeof(BigEvent));
        hi = lo;
    }
}

// Moves the events of (first, last) one place down over the event at first.
void TTrack::ShiftDown(uint32_t first, uint32_t last) {
    // Works from the bottom page up. Example, size 4, over [2, 6): 3 moves to 2, then 4 crosses
    // back into slot 3, then 5 moves to 4.
    const uint32_t size = TrChunkSize;
    for (uint32_t lo = first; lo + 1 < last;) {
        const uint32_t page = lo / size;
        const uint32_t pageEnd = (page + 1) * size;
        BigEvent* base = PageBase(page);
        const uint32_t end = std::min(last - 1, pageEnd);
        std::memmove(static_cast<void*>(base + lo % size), base + lo % size + 1,
                     (end - lo - (end == pageEnd ? 1 : 0)) * sizeof(BigEvent));
        if (end == pageEnd) {
            base[size - 1] = *PageBase(page + 1);
        }
        lo = end;
    }
}

// A lyric on the lyric track also frees its text, whose id is the event's Dur. PlayEvCount is left
// to the caller.
void TTrack::DeleteEvent(uint16_t pos) {
    if (pos >= PlayEvCount || WritesAreIgnored()) {
        return;
    }
    if (TrackNum == kLyricTrack) {
        const BigEvent* gone = Slot(pos);
        if (gone && IsLyric(*gone)) {
            DeleteLyric(gone->Dur);
        }
    }
    RemoveEvent(pos);
}

// Shifts the later events down and zeroes the old last slot. The count is not changed.
void TTrack::RemoveEvent(uint16_t pos) {
    if (pos >= PlayEvCount || WritesAreIgnored()) {
        return;
    }
    if (!EnsurePages(pos, PlayEvCount - 1u)) {
        return;
    }
    ShiftDown(pos, PlayEvCount);
    *Slot(static_cast<uint16_t>(PlayEvCount - 1)) = ZeroEvent();
}

// Removes the events from the first stamp at or after startTick up to the first at or after
// endTick. Each removal lowers PlayEvCount here, since DeleteEvent does not.
void TTrack::DeleteEventsInRange(int32_t startTick, int32_t endTick) {
    if (PlayEvCount == 0) {
        return;
    }
    startTick = std::max(startTick, 0);
    endTick = std::max(endTick, 0);
    const uint16_t first = FirstPosAfterTick(*this, startTick);
    int32_t last = FirstPosAfterTick(*this, endTick);
    if (first >= PlayEvCount) {
        return;
    }
    last = std::min<int32_t>(last, PlayEvCount);
    for (int32_t n = last - first; n > 0 && PlayEvCount > 0; --n) {
        DeleteEvent(first);
        --PlayEvCount;
    }
}

void TTrack::BlankTrack() {
    if (TrackNum == kLyricTrack) {
        // Every lyric event's text goes, the first one included. The raw
        // status is tested: with the track's channel applied a lyric status
        // would never read 0x7F and every text would be kept for ever.
        for (uint16_t pos = 0; pos < PlayEvCount; ++pos) {
            const BigEvent* ev = Slot(pos);
            if (ev && IsLyric(*ev)) {
                DeleteLyric(ev->Dur);
            }
        }
    }
    // The count is cleared first, then the compose reset frees pages 1 and up.
    PlayEvCount = 0;
    // Empties this track itself, whatever track number it carries (undo
    // copies carry the melody's number).
    PrepareTrackToCompose();
    FinishTrackCompose();
}

// Transposes positions [tail, head), capped at 0xFFFF. Every event is written back, but
// TransposeEvent changes only note-ons off the drum channel.
bool TTrack::TransposeRange(int32_t tail, int32_t head, int32_t transpose) {
    if (tail >= head) {
        return false;
    }
    for (int32_t pos = std::max(tail, 0); pos < head && pos <= 0xFFFF; ++pos) {
        BigEvent ev;
        ReadEvt(ev, static_cast<uint16_t>(pos));
        TransposeEvent(ev, transpose);
        WriteEvt(ev, static_cast<uint16_t>(pos));
    }
    return true;
}

// Searches from the position after index. When no note is found it returns -1 with ev zeroed.
int32_t TTrack::ReadNextNoteEv(BigEvent& ev, uint16_t index) {
    ev = ZeroEvent();
    for (uint32_t pos = uint32_t(index) + 1; pos < PlayEvCount; ++pos) {
        const BigEvent* slot = Slot(static_cast<uint16_t>(pos));
        if (slot && IsMIDINote(*slot)) {
            ev = *slot;
            return static_cast<int32_t>(pos);
        }
    }
    return -1;
}

// ---------------------------------------------------------------- queries

uint16_t FirstPosAfterTick(const TTrack& track, int32_t tick) {
    // Returns the first position whose stamp is at or after tick, or the count when none is. Pages
    // are read directly, without copying events.
    const uint32_t count = track.PlayEvCount;
    const uint32_t size = track.TrChunkSize;
    if (size == 0) {
        return 0;
    }
    // Scans page by page without copying events.
    for (uint32_t pos = 0; pos < count;) {
        const uint32_t page = pos / size;
        const BigEvent* base = page == 0 ? track.Evt : track.EvtChunk[int(page)];
        const uint32_t end = std::min(count, (page + 1) * size);
        if (!base) {
            return static_cast<uint16_t>(pos);  // a page never written holds nothing
        }
        for (; pos < end; ++pos) {
            if (base[pos % size].Stamp >= tick) {
                return static_cast<uint16_t>(pos);
            }
        }
    }
    return static_cast<uint16_t>(count);
}

uint16_t FirstPosAfterTick(uint8_t track, int32_t tick) {
    return track < kTrackCount && Tr[track] ? FirstPosAfterTick(*Tr[track], tick) : 0;
}

// A position past the last page reads as the zero event, so its stamp is 0.
int32_t EvStamp(uint8_t track, uint16_t index) {
    BigEvent ev = ZeroEvent();
    Tr[track]->ReadEvt(ev, index);
    return ev.Stamp;
}

// Tracks 0..4 only.
bool AnyTracksAreFull() {
    for (int t = 0; t <= 4; ++t) {
        if (Tr[t] && Tr[t]->TrkFull) {
            return true;
        }
    }
    return false;
}

void PrepareAllTracksToCompose() {
    for (int t = 0; t <= 4; ++t) {
        Tr[t]->PrepareTrackToCompose();
    }
}

// Marks events with stamps in [timeStart, timeEnd) as deleted. The scan stops at the first stamp
// at or past timeEnd, so it relies on time order.
void MarkDeletedTrackTimes(uint8_t track, int32_t timeStart, int32_t timeEnd) {
    TTrack& tr = *Tr[track];
    for (uint16_t pos = 0; pos < tr.PlayEvCount; ++pos) {
        BigEvent ev;
        tr.ReadEvt(ev, pos);
        if (ev.Stamp >= timeEnd) {
            break;
        }
        if (ev.Stamp >= timeStart) {
            MarkEventDeleted(ev);
            tr.WriteEvt(ev, pos);
        }
    }
}

// Frees pages 1 and up and runs the compose reset and end.
void FreeMemoryOFTrack(uint8_t track) {
    Tr[track]->PrepareTrackToCompose();
    Tr[track]->FinishTrackCompose();
}

void KillTrack(uint8_t track) {
    FreeMemoryOFTrack(track);
}

// Marks note-ons with zero duration, a note below 5 or zero velocity as deleted. The round trip
// through scratch track 14 drops them, because copies skip deleted events. Track 14 is excluded
// because it is the scratch.
void CleanUpTrack(uint8_t track) {
    constexpr uint8_t kScratch = 14;
    TTrack& tr = *Tr[track];
    if (tr.PlayEvCount == 0 || track == kScratch) {
        return;
    }
    for (uint16_t pos = 0; pos < tr.PlayEvCount; ++pos) {
        BigEvent ev;
        tr.ReadEvt(ev, pos);
        if (ev.Data[0] >= 0x90 && ev.Data[0] <= 0x9F &&
            (ev.Dur == 0 || ev.Data[1] < 5 || ev.Data[2] == 0)) {
            MarkEventDeleted(ev);
            tr.WriteEvt(ev, pos);
        }
    }
    CopyTrack(track, kScratch);
    CopyTrack(kScratch, track);
    KillTrack(kScratch);
}

namespace {

void CopyExtras(const TTrack& src, TTrack& dest) {
    dest.trLiveChart = src.trLiveChart;
    dest.trLLNumUsedToGenerateThisTrack = src.trLLNumUsedToGenerateThisTrack;
    dest.trTrackWasGeneratedByTheSoloist = src.trTrackWasGeneratedByTheSoloist;
}

// Rebuilds dest from the events of src that `take` accepts, each passed
// through `adjust`.
template <typename Take, typename Adjust>
void ComposeFrom(TTrack& src, TTrack& dest, Take take, Adjust adjust) {
    dest.PrepareTrackToCompose();
    for (uint16_t pos = 0; pos < src.PlayEvCount; ++pos) {
        BigEvent ev;
        src.ReadEvt(ev, pos);
        if (take(ev)) {
            adjust(ev);
            dest.AppendEvent(ev);
        }
    }
    dest.FinishTrackCompose();
}

void CopyNonDeleted(TTrack& src, TTrack& dest, bool extras) {
    ComposeFrom(
        src, dest, [](const BigEvent& ev) { return !IsEvDeleted(ev); }, [](BigEvent&) {});
    if (extras) {
        CopyExtras(src, dest);
    }
}

}  // namespace

void CopyTrack(uint8_t src, uint8_t dest) {
    if (src == dest || src >= kTrackCount || dest >= kTrackCount) {
        return;
    }
    CopyNonDeleted(*Tr[src], *Tr[dest], TrackCopyIncludeExtra);
}

void CopyTrackSimple(uint8_t src, uint8_t dest) {
    TrackCopyIncludeExtra = false;
    CopyTrack(src, dest);
    TrackCopyIncludeExtra = true;
}

void CopyTrackTR(TTrack& src, TTrack& dest) {
    if (&src == &dest) {
        return;
    }
    CopyNonDeleted(src, dest, true);
}

// Keeps events on allowed channels; patches and controllers (0xA0..0xBF, 0xD0..0xEF) only when
// asked. Events before offset pass only as early controllers or patches. Each stamp then shifts by
// offsetTrackTimes - offset, clamped at 0: with offset 480 and no track offset, 960 becomes 480
// and an early controller at 100 becomes 0.
void CopyTrackWithFilter(uint8_t src, uint8_t dest, const bool chanOK[16], bool patches,
                         bool controllers, int32_t offset, bool includeEarlyControllersAndPatches,
                         int32_t offsetTrackTimes) {
    if (src == dest) {
        return;
    }
    auto take = [&](const BigEvent& ev) {
        const uint8_t status = ev.Data[0];
        if (!chanOK[status & 0x0F]) {
            return false;
        }
        if (status >= 0xC0 && status <= 0xCF && !patches) {
            return false;
        }
        if (((status >= 0xA0 && status <= 0xBF) || (status >= 0xD0 && status <= 0xEF)) &&
            !controllers) {
            return false;
        }
        if (ev.Stamp >= offset) {
            return true;
        }
        return includeEarlyControllersAndPatches && status >= 0xB0 && status <= 0xCF;
    };
    auto adjust = [&](BigEvent& ev) {
        ev.Stamp = std::max(0, ev.Stamp - offset + offsetTrackTimes);
    };
    ComposeFrom(*Tr[src], *Tr[dest], take, adjust);
}

// Stamps pushed below 0 are clamped to 0.
void OffsetTrackTimes(uint8_t track, int32_t offset) {
    TTrack& tr = *Tr[track];
    if (tr.PlayEvCount == 0 || offset == 0) {
        return;
    }
    for (uint16_t pos = 0; pos < tr.PlayEvCount; ++pos) {
        BigEvent ev;
        tr.ReadEvt(ev, pos);
        ev.Stamp = std::max(0, ev.Stamp + offset);
        tr.WriteEvt(ev, pos);
    }
}

// Clears the channel nibble of every channel message (0x80..0xEF), which puts it on MIDI channel
// 1.
void ReChannelTrack(uint8_t track, int32_t channel) {
    (void)channel;  // every caller asks for channel 1
    TTrack& tr = *Tr[track];
    for (uint16_t pos = 0; pos < tr.PlayEvCount; ++pos) {
        BigEvent ev;
        tr.ReadEvt(ev, pos);
        if (ev.Data[0] >= 0x80 && ev.Data[0] <= 0xEF) {
            ev.Data[0] &= 0xF0;
            tr.WriteEvt(ev, pos);
        }
    }
}

void MergeTracks(uint8_t src1, uint8_t src2, uint8_t dest, bool useIsEvDeletedRoutine) {
    if (dest == src1 || dest == src2) {
        return;  // the sources would be overwritten while read
    }
    TTrack& a = *Tr[src1];
    TTrack& b = *Tr[src2];
    TTrack& d = *Tr[dest];
    d.PrepareTrackToCompose();
    a.xPlayHd = 0;
    b.xPlayHd = 0;
    // Two-way merge by stamp. At equal stamps a's event comes first. Both sources' xPlayHd are
    // used as read cursors and end at their counts.
    while (a.xPlayHd < a.PlayEvCount || b.xPlayHd < b.PlayEvCount) {
        BigEvent ea, eb;
        const bool aLeft = a.xPlayHd < a.PlayEvCount;
        const bool bLeft = b.xPlayHd < b.PlayEvCount;
        if (aLeft) {
            a.ReadEvt(ea, a.xPlayHd);
        }
        if (bLeft) {
            b.ReadEvt(eb, b.xPlayHd);
        }
        const bool takeA = aLeft && (!bLeft || ea.Stamp <= eb.Stamp);
        const BigEvent& ev = takeA ? ea : eb;
        ++(takeA ? a.xPlayHd : b.xPlayHd);
        if (!(useIsEvDeletedRoutine && IsEvDeleted(ev))) {
            d.AppendEvent(ev);
        }
    }
    // If both sources have a live-layers number, a's wins because it is applied last.
    d.trLiveChart = a.trLiveChart || b.trLiveChart;
    if (b.trLLNumUsedToGenerateThisTrack > 0) {
        d.trLLNumUsedToGenerateThisTrack = b.trLLNumUsedToGenerateThisTrack;
    }
    if (a.trLLNumUsedToGenerateThisTrack > 0) {
        d.trLLNumUsedToGenerateThisTrack = a.trLLNumUsedToGenerateThisTrack;
    }
    d.trTrackWasGeneratedByTheSoloist =
        a.trTrackWasGeneratedByTheSoloist || b.trTrackWasGeneratedByTheSoloist;
    d.FinishTrackCompose();
}

void EraseMelody(uint8_t track, int32_t startTick, int32_t endTick) {
    Tr[track]->DeleteEventsInRange(startTick, endTick);
}

// Copies the events stamped in [startTick, endTick) into scratch 8, shifted by toTick - startTick.
// Copying 960..1920 to 3840 shifts by 2880 and, with replaceOK, first erases 3840..4800. The merge
// into 9 is then copied back over the track.
void CopyMelodyToMelTrack(uint8_t track, int32_t startTick, int32_t endTick, int32_t toTick,
                          bool replaceOK) {
    constexpr uint8_t kScratch = 8;
    constexpr uint8_t kMerged = 9;
    if (track == kScratch || track == kMerged) {
        return;  // the scratch tracks would overwrite the source
    }
    TTrack& tr = *Tr[track];
    TTrack& scratch = *Tr[kScratch];
    scratch.PrepareTrackToCompose();
    const uint16_t first = FirstPosAfterTick(tr, startTick);
    int32_t last = std::min<int32_t>(FirstPosAfterTick(tr, endTick), tr.PlayEvCount);
    if (first >= tr.PlayEvCount || first >= last) {
        scratch.FinishTrackCompose();
        return;
    }
    for (int32_t pos = first; pos < last; ++pos) {
        BigEvent ev;
        tr.ReadEvt(ev, static_cast<uint16_t>(pos));
        ev.Stamp = std::max(0, ev.Stamp + toTick - startTick);
        if (track == kLyricTrack) {
            // The copy gets a lyric of its own, so that deleting either one
            // leaves the other its text.
            ev.Dur = CreateLyric(GetLyric(ev.Dur));
        }
        scratch.AppendEvent(ev);
    }
    scratch.FinishTrackCompose();
    if (replaceOK) {
        EraseMelody(track, toTick, std::max(toTick, endTick + toTick - startTick));
    }
    MergeTracks(track, kScratch, kMerged, false);
    CopyTrack(kMerged, track);
}

// The latest patch at or before tick, returned as program + 1 so that 0 means none. channel 0
// matches any channel; otherwise it is 1-based.
int32_t ChasePatch(uint8_t track, int32_t tick, int32_t channel) {
    TTrack& tr = *Tr[track];
    int32_t result = 0;
    for (uint16_t pos = 0; pos < tr.PlayEvCount; ++pos) {
        BigEvent ev;
        tr.ReadEvt(ev, pos);
        if (ev.Stamp > tick) {
            break;
        }
        if (IsPatch(ev) && (channel == 0 || (ev.Data[0] & 0x0F) == channel - 1)) {
            result = ev.Data[1] + 1;
        }
    }
    return result;
}

// The latest value of the controller at or before tick, or -1 when none, with the same channel
// rule as ChasePatch.
int32_t ChaseController(uint8_t track, uint8_t controller, int32_t tick, int32_t channel) {
    TTrack& tr = *Tr[track];
    int32_t result = -1;
    for (uint16_t pos = 0; pos < tr.PlayEvCount; ++pos) {
        BigEvent ev;
        tr.ReadEvt(ev, pos);
        if (ev.Stamp > tick) {
            break;
        }
        if (ev.Data[0] >= 0xB0 && ev.Data[0] <= 0xBF && ev.Data[1] == controller &&
            (channel == 0 || (ev.Data[0] & 0x0F) == channel - 1)) {
            result = ev.Data[2];
        }
    }
    return result;
}

// A standalone track, not stored in Tr, with a fixed 5000-event page. If OffLoc cannot be had,
// returning nullptr destroys the track and ~TTrack frees Evt.
std::unique_ptr<TTrack> MakeANewtrack() {
    auto track = std::make_unique<TTrack>(5000);
    track->Evt = gPageAllocator(track->TrChunkSize);
    if (!track->Evt) {
        return nullptr;
    }
    std::memset(static_cast<void*>(track->Evt), 0, sizeof(BigEvent) * track->TrChunkSize);
    track->OffLoc = new (std::nothrow) PArray<PArray<int16_t, 0, 1>, 0, 127>;
    if (!track->OffLoc) {
        return nullptr;
    }
    std::memset(track->OffLoc, 0, sizeof *track->OffLoc);
    track->TrackNum = 5;
    track->xEnabled = true;
    track->Chan = 5;
    track->Patc = 1;
    track->Reve = 40;
    track->Volu = 127;
    track->PrepareTrackToCompose();
    return track;
}
