/*
 * Reads and writes track events by position in Tr[]. Each one-field write reads the whole event,
 * changes that field, writes it back and marks the track dirty. Events are kept ordered by Stamp,
 * and FirstPosAfterTick picks insertion points. PlayEvCount is adjusted by hand around raw inserts
 * and deletes. The file also packs the forced-accidental bits in ScoreBits and converts between
 * ticks and milliseconds at the song tempo.
 */
#include "song/tracks/event_editing.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/globals_gen.h"
#include "core/song_state_flags.h"
#include "song/pending_application_core.h"
#include "song/round_half_even.h"
#include "song/tracks/track_store.h"

namespace {

BigEvent Read(uint8_t track, uint16_t pos) {
    BigEvent ev;
    std::memset(&ev, 0, sizeof ev);
    Tr[track]->ReadEvt(ev, pos);
    return ev;
}

template <typename Change>
void WriteField(uint8_t track, uint16_t pos, Change change) {
    BigEvent ev = Read(track, pos);
    change(ev);
    Tr[track]->WriteEvt(ev, pos);
    SetFileIsDirtyToTrue(track);
}

bool IsNoteOn(const BigEvent& ev) {
    return ev.Data[0] >= 0x90 && ev.Data[0] <= 0x9F;
}

}  // namespace

int32_t ReadEvTime(uint8_t track, int32_t pos) {
    // Negative positions read as time 0.
    return pos < 0 ? 0 : Read(track, static_cast<uint16_t>(pos)).Stamp;
}

uint16_t ReadEvDur(uint8_t track, uint16_t pos) {
    return Read(track, pos).Dur;
}
uint8_t ReadEvByte0(uint8_t track, uint16_t pos) {
    return Read(track, pos).Data[0];
}

uint8_t ReadEvByte0Status(uint8_t track, uint16_t pos) {
    const uint8_t status = ReadEvByte0(track, pos);
    const uint8_t chan = Tr[track]->Chan;
    // A non-zero track channel replaces the status's low nibble. Example: status 0x93 with channel
    // 5 gives 0x94.
    return chan != 0 ? static_cast<uint8_t>((status & 0xF0) + chan - 1) : status;
}

uint8_t ReadEvByte1(uint8_t track, uint16_t pos) {
    return Read(track, pos).Data[1];
}
uint8_t ReadEvByte2(uint8_t track, uint16_t pos) {
    return Read(track, pos).Data[2];
}

void WriteEvDur(uint8_t track, uint16_t pos, uint16_t dur) {
    WriteField(track, pos, [dur](BigEvent& ev) { ev.Dur = dur; });
}

void WriteEvByte0(uint8_t track, uint16_t pos, uint8_t value) {
    WriteField(track, pos, [value](BigEvent& ev) { ev.Data[0] = value; });
}

void WriteEvByte1(uint8_t track, uint16_t pos, uint8_t value) {
    WriteField(track, pos, [value](BigEvent& ev) { ev.Data[1] = value; });
}

void WriteEvByte2(uint8_t track, uint16_t pos, uint8_t value) {
    WriteField(track, pos, [value](BigEvent& ev) { ev.Data[2] = value; });
}

bool RawVTInsertEvent(uint8_t track, const BigEvent& ev, int32_t pos) {
    if (!Tr[track]->InsertEvent(ev, pos)) {
        return false;
    }
    SetFileIsDirtyToTrue(track);
    return true;
}

bool VTInsertEvent(uint8_t track, const BigEvent& ev, int32_t pos, int32_t& newPos) {
    newPos = -1;
    if (!RawVTInsertEvent(track, ev, pos)) {
        return false;
    }
    TTrack& tr = *Tr[track];
    // PlayEvCount is raised so MoveEventInTime accepts pos, then lowered again, so this call
    // leaves the count as it was; the event ends at newPos.
    ++tr.PlayEvCount;
    MoveEventInTime(track, static_cast<uint16_t>(std::max(pos, 0)), ev, newPos);
    --tr.PlayEvCount;
    return true;
}

void VTDeleteEvent(uint8_t track, uint16_t pos) {
    Tr[track]->DeleteEvent(pos);
    SetFileIsDirtyToTrue(track);
}

bool MoveEventInTime(uint8_t track, uint16_t pos, const BigEvent& ev, int32_t& newPos) {
    TTrack& tr = *Tr[track];
    newPos = -1;
    if (pos >= tr.PlayEvCount) {
        return false;
    }
    // The event is taken out without freeing its lyric: a lyric moves with
    // its event.
    tr.RemoveEvent(pos);
    SetFileIsDirtyToTrue(track);
    // The count is lowered during the search so it skips the removed slot, then restored whether
    // or not the insert succeeded.
    --tr.PlayEvCount;
    newPos = FirstPosAfterTick(tr, ev.Stamp);
    const bool inserted = RawVTInsertEvent(track, ev, newPos);
    ++tr.PlayEvCount;
    return inserted;
}

bool PutMelodyInCorrectSequence(uint8_t track) {
    TTrack& tr = *Tr[track];
    bool inOrder = true;
    int32_t previous = 0;
    for (uint16_t pos = 0; pos < tr.PlayEvCount; ++pos) {
        BigEvent ev = Read(track, pos);
        // An out-of-order event is moved to its sorted place. The event now at pos is re-read, and
        // the result is false if any event moved.
        if (ev.Stamp < previous) {
            int32_t newPos = 0;
            MoveEventInTime(track, pos, ev, newPos);
            ev = Read(track, pos);
            inOrder = false;
        }
        previous = ev.Stamp;
    }
    return inOrder;
}

void VTPutARestAt(int32_t tick) {
    const uint8_t track = GetNWTrk();
    TTrack& tr = *Tr[track];
    if (tr.PlayEvCount == 0) {
        return;
    }
    SetFileIsDirtyToTrue(track);
    for (uint16_t pos = 0; pos < tr.PlayEvCount;) {
        BigEvent ev = Read(track, pos);
        // Note-ons within 15 ticks of the rest are deleted, and pos stays put because the next
        // event shifts into it.
        if (std::abs(ev.Stamp - tick) < 15 && IsNoteOn(ev)) {
            VTDeleteEvent(track, pos);
            --tr.PlayEvCount;
            continue;
        }
        if (ev.Stamp > tick) {
            break;
        }
        // Earlier events sounding into the rest end 5 ticks before it. Example: stamp 400,
        // duration 200, rest at 480 gives duration 75.
        if (ev.Stamp + ev.Dur + 5 > tick) {
            ev.Dur = static_cast<uint16_t>(std::max(0, tick - ev.Stamp - 5));
            tr.WriteEvt(ev, pos);
        }
        ++pos;
    }
}

void VTDeleteEventsInRange(uint8_t track, int32_t startTick, int32_t endTick, int32_t lowNote,
                           int32_t highNote, int32_t channel) {
    TTrack& tr = *Tr[track];
    if (tr.PlayEvCount == 0) {
        return;
    }
    startTick = std::max(startTick, 0);
    endTick = std::max(endTick, 0);
    int32_t start = FirstPosAfterTick(tr, startTick);
    int32_t end = FirstPosAfterTick(tr, endTick);
    if (start >= tr.PlayEvCount) {
        return;
    }
    // A patch event at either edge of the range is kept.
    if (IsPatch(Read(track, static_cast<uint16_t>(start)))) {
        ++start;
    }
    if (end > 0 && IsPatch(Read(track, static_cast<uint16_t>(end - 1)))) {
        --end;
    }
    if (start >= end) {
        return;
    }
    int32_t pos = start;
    // n counts the events in range; kept events advance pos, while a deletion shifts the next
    // event into pos.
    for (int32_t n = end - start; n > 0; --n) {
        const BigEvent ev = Read(track, static_cast<uint16_t>(pos));
        bool keep = false;
        // A value of -1 disables a filter. The note filter applies only to note-ons, and the
        // channel filter can still keep any event.
        if (lowNote != -1 && highNote != -1 && IsNoteOn(ev)) {
            keep = ev.Data[1] < lowNote || ev.Data[1] > highNote;
        }
        if (channel != -1 && (ev.Data[0] & 0x0F) != channel) {
            keep = true;
        }
        if (keep) {
            ++pos;
            continue;
        }
        VTDeleteEvent(track, static_cast<uint16_t>(pos));
        if (tr.PlayEvCount > 0) {
            --tr.PlayEvCount;
        }
    }
}

void VTQuietNOTEEventsInRange(uint8_t track, int32_t startTick, int32_t endTick, uint8_t lowNote,
                              uint8_t highNotePlus) {
    TTrack& tr = *Tr[track];
    if (tr.PlayEvCount == 0) {
        return;
    }
    const uint16_t first = FirstPosAfterTick(tr, std::max(startTick, 0));
    const uint16_t last = FirstPosAfterTick(tr, std::max(endTick, 0));
    // Matching events stay in place with Data[1] set to 0; the bounds are lowNote inclusive and
    // highNotePlus exclusive.
    for (uint32_t pos = first; pos < last && pos < tr.PlayEvCount; ++pos) {
        BigEvent ev = Read(track, static_cast<uint16_t>(pos));
        if (IsMIDINote(ev) && ev.Data[1] >= lowNote && ev.Data[1] < highNotePlus) {
            ev.Data[1] = 0;
            tr.WriteEvt(ev, static_cast<uint16_t>(pos));
        }
    }
}

void InsertHardRest(int32_t tick, bool isTrebleClef) {
    const uint8_t track = GetNWTrk();
    BigEvent rest;
    MakeEv(rest, tick, 176, isTrebleClef ? 86 : 85, 37, 0, 0, 0);
    // PlayEvCount is raised only when the insert succeeds.
    if (RawVTInsertEvent(track, rest, FirstPosAfterTick(track, tick))) {
        ++Tr[track]->PlayEvCount;
    }
}

uint8_t GetForcedAccidental(uint16_t pos) {
    const uint8_t track = GetNWTrk();
    if (pos >= Tr[track]->PlayEvCount) {
        return 0;
    }
    const uint16_t bits = Read(track, pos).ScoreBits;
    // Bit 3 counts 2 and bit 4 counts 1, giving 0..3. Example: bits 0x18 give 3.
    return static_cast<uint8_t>(2 * ((bits >> 3) & 1) + ((bits >> 4) & 1));
}

void SetForcedAccidentalEv(BigEvent& ev, uint8_t value) {
    // Only the low two bits of value are kept. Example: value 2 sets bit 3 and clears bit 4.
    ev.ScoreBits = static_cast<uint16_t>((ev.ScoreBits & ~(3 << 3)) | (((value / 2) & 1) << 3) |
                                         ((value % 2) << 4));
}

void SetForcedAccidental(uint16_t pos, uint8_t value) {
    const uint8_t track = GetNWTrk();
    if (pos >= Tr[track]->PlayEvCount) {
        return;
    }
    BigEvent ev = Read(track, pos);
    SetForcedAccidentalEv(ev, value);
    Tr[track]->WriteEvt(ev, pos);
}

int32_t TickstoMS(int32_t stamp) {
    return TickstoMSTempo(stamp, SongNewTempo);
}

int32_t TickstoMSTempo(int32_t stamp, double tempo) {
    if (tempo == 0) {
        return 0;
    }
    // Example: tempo 120 turns 60 ticks into 60 / 120 × 500 = 250 ms, rounded half to even.
    return static_cast<int32_t>(RoundHalfEven(stamp / tempo * 500));
}

int32_t AdjustedTick(int32_t tick) {
    // Rescales a tick to tempo 120, and leaves it unchanged at tempo 0. Example: tempo 60 turns
    // 240 into 480.
    return SongNewTempo == 0 ? tick
                             : static_cast<int32_t>(RoundHalfEven(tick * 120.0 / SongNewTempo));
}
