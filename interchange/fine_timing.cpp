/*
 * Converts event times between song ticks and 1,920ths of a quarter note. It splits each fine
 * value into the nearest song tick, kept in Stamp or Dur, and a signed remainder nibble in
 * ScoreBits, and joins the two back. Change1920TrackTo120 applies the split to every event of a
 * track and checks that each one reads back.
 */
#include "interchange/fine_timing.h"

#include <algorithm>
#include <string>

#include "core/questions.h"
#include "song/pending_application_core.h"
#include "song/tracks/track_store.h"

namespace {

constexpr int kStartShift = 8;
constexpr int kLengthShift = 12;

// Sign-extends the four bits: 0..7 stay as they are and 8..15 become -8..-1, so 0xD reads as -3.
int32_t Nibble(uint16_t bits, int shift) {
    const int32_t n = (bits >> shift) & 0xF;
    return n >= 8 ? n - 16 : n;
}

// Adding 16 before masking stores a negative remainder as its four-bit two's complement, so -3
// becomes 13 (0xD); the other bits of ScoreBits are kept.
void SetNibble(uint16_t& bits, int shift, int32_t remainder) {
    const uint16_t n = static_cast<uint16_t>((remainder + 16) & 0xF);
    bits = static_cast<uint16_t>((bits & ~(0xF << shift)) | (n << shift));
}

}  // namespace

int32_t Get1920StampFrom120Event(const BigEvent& ev) {
    return ev.Stamp * kFineTicksPerSongTick + Nibble(ev.ScoreBits, kStartShift);
}

int32_t Get1920DurationFrom120Event(const BigEvent& ev) {
    return int32_t(ev.Dur) * kFineTicksPerSongTick + Nibble(ev.ScoreBits, kLengthShift);
}

void GetNewStampFrom1920Stamp(int32_t fine, int32_t& songTicks, int32_t& remainder) {
    // Floor division: the same as truncation for song times, and a negative
    // value still reads back.
    songTicks = fine / kFineTicksPerSongTick;
    remainder = fine % kFineTicksPerSongTick;
    if (remainder < 0) {
        remainder += kFineTicksPerSongTick;
        --songTicks;
    }
    // Moves the remainder into -8..7 by rounding to the nearest tick. Fine 27 gives 1 and 11, then
    // 2 and -5, and 2 x 16 - 5 = 27. Fine 24 gives 2 and -8.
    if (remainder > 7) {
        remainder -= 16;
        ++songTicks;
    }
}

void Set1920StampIn120Event(int32_t fineStart, BigEvent& ev) {
    int32_t ticks = 0;
    int32_t remainder = 0;
    GetNewStampFrom1920Stamp(fineStart, ticks, remainder);
    ev.Stamp = ticks;
    SetNibble(ev.ScoreBits, kStartShift, remainder);
}

void Set1920DurIn120Event(int32_t fineLength, BigEvent& ev) {
    int32_t ticks = 0;
    int32_t remainder = 0;
    GetNewStampFrom1920Stamp(std::max(fineLength, 0), ticks, remainder);
    if (ticks > 0xFFFF) {  // the longest length Dur can hold
        ticks = 0xFFFF;
        remainder = 0;
    }
    ev.Dur = static_cast<uint16_t>(ticks);
    SetNibble(ev.ScoreBits, kLengthShift, remainder);
}

void Change1920TrackTo120(uint8_t track) {
    if (track >= kTrackCount || !Tr[track]) {
        return;
    }
    TTrack& tr = *Tr[track];
    for (uint16_t pos = 0; pos < tr.PlayEvCount; ++pos) {
        BigEvent ev;
        tr.ReadEvt(ev, pos);
        const int32_t fineStart = ev.Stamp;
        const int32_t fineLength = ev.Dur;
        Set1920StampIn120Event(fineStart, ev);
        Set1920DurIn120Event(fineLength, ev);
        tr.WriteEvt(ev, pos);
        if (Get1920StampFrom120Event(ev) != fineStart ||
            Get1920DurationFrom120Event(ev) != fineLength) {
            PM("1920 conversion does not read back at event " + std::to_string(pos));
        }
    }
}
