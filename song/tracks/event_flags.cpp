/*
 * Sets and reads single bits of 8-, 16- and 32-bit flag words, and builds the event and riff flags
 * on top of them. Event flags live in the 16-bit BigEvent.ScoreBits and all pass through
 * SetScoreBit, so the word setter's range check covers them. The Index forms read the event from
 * Tr, change it and write it back, and do nothing when the track slot or event is absent.
 */
#include "song/tracks/event_flags.h"

#include <string>

#include "core/questions.h"
#include "core/string_lookup.h"
#include "song/pending_application_core.h"
#include "song/tracks/track_store.h"

namespace {

// The mask is built in T, and its complement is cast back to T, so the result keeps T's width;
// e.g. T = uint8_t, bit 3, on false: mask 0x08, value & 0xF7.
template <typename T>
void SetBitIn(T& value, uint8_t bit, bool on) {
    const T mask = static_cast<T>(T(1) << bit);
    value = static_cast<T>(on ? value | mask : value & static_cast<T>(~mask));
}

// Fails with ev untouched for a track number at or past kTrackCount, an empty Tr slot, or an index
// at or beyond PlayEvCount.
bool WithEvent(uint8_t track, uint16_t index, BigEvent& ev) {
    if (track >= kTrackCount || !Tr[track] || index >= Tr[track]->PlayEvCount) {
        return false;
    }
    Tr[track]->ReadEvt(ev, index);
    return true;
}

// Read, change, write back; when the event is absent nothing is written.
void SetBitOfIndex(uint8_t track, uint16_t index, uint8_t bit, bool on) {
    BigEvent ev;
    if (WithEvent(track, index, ev)) {
        SetScoreBit(ev, bit, on);
        Tr[track]->WriteEvt(ev, index);
    }
}

bool GetBitOfIndex(uint8_t track, uint16_t index, uint8_t bit) {
    BigEvent ev;
    return WithEvent(track, index, ev) && GetScoreBit(ev, bit);
}

}  // namespace

void SetBitinLong(int32_t& TheNum, uint8_t BitNum, bool TheSet) {
    if (BitNum > 31) {
        PM(SR80(2832));
        return;
    }
    // Works through uint32_t so bit 31 can be set without a signed shift; e.g. bit 31 on 0 stores
    // the pattern 0x80000000.
    auto bits = static_cast<uint32_t>(TheNum);
    SetBitIn(bits, BitNum, TheSet);
    TheNum = static_cast<int32_t>(bits);
}

void SetBitinByte(uint8_t& TheNum, uint8_t BitNum, bool TheSet) {
    if (BitNum > 7) {
        PM(SR80(3585));
        return;
    }
    SetBitIn(TheNum, BitNum, TheSet);
}

void SetBitinWord(uint16_t& TheNum, uint8_t BitNum, bool TheSet) {
    if (BitNum > 15) {
        PM("SetBitinWord: BitNum higher than 15");
        return;
    }
    SetBitIn(TheNum, BitNum, TheSet);
}

bool GetBit(int32_t TheNum, uint8_t BitNum) {
    // The range test comes first, so a shift of 32 or more is never done; the unsigned shift lets
    // bit 31 of a negative value read true.
    return BitNum <= 31 && ((static_cast<uint32_t>(TheNum) >> BitNum) & 1u) != 0;
}

void SetScoreBit(BigEvent& TheEv, uint8_t TheScoreBit, bool TheSet) {
    // ScoreBits is a 16-bit word, so a score bit above 15 is reported and not written.
    SetBitinWord(TheEv.ScoreBits, TheScoreBit, TheSet);
}

bool GetScoreBit(const BigEvent& TheEv, uint8_t TheScoreBit) {
    // Read through the 32-bit GetBit, so bits 16 to 31 of the 16-bit word read false.
    return GetBit(TheEv.ScoreBits, TheScoreBit);
}

void SetPhraseBegin(BigEvent& TheEv, bool TheSet) {
    SetScoreBit(TheEv, kPhraseBeginBit, TheSet);
}
bool GetPhraseBegin(const BigEvent& TheEv) {
    return GetScoreBit(TheEv, kPhraseBeginBit);
}
void SetPartialPhraseBegin(BigEvent& TheEv, bool TheSet) {
    SetScoreBit(TheEv, kPartialPhraseBeginBit, TheSet);
}
bool GetPartialPhraseBegin(const BigEvent& TheEv) {
    return GetScoreBit(TheEv, kPartialPhraseBeginBit);
}
void SetQuoteBegin(BigEvent& TheEv, bool TheSet) {
    SetScoreBit(TheEv, kQuoteBeginBit, TheSet);
}
bool GetQuoteBegin(const BigEvent& TheEv) {
    return GetScoreBit(TheEv, kQuoteBeginBit);
}

void SetPhraseBeginIndex(uint8_t tracknum, uint16_t Index, bool TheSet) {
    SetBitOfIndex(tracknum, Index, kPhraseBeginBit, TheSet);
}
bool GetPhraseBeginIndex(uint8_t tracknum, uint16_t Index) {
    return GetBitOfIndex(tracknum, Index, kPhraseBeginBit);
}
void SetPartialPhraseBeginIndex(uint8_t tracknum, uint16_t Index, bool TheSet) {
    SetBitOfIndex(tracknum, Index, kPartialPhraseBeginBit, TheSet);
}
bool GetPartialPhraseBeginIndex(uint8_t tracknum, uint16_t Index) {
    return GetBitOfIndex(tracknum, Index, kPartialPhraseBeginBit);
}
void SetQuoteBeginIndex(uint8_t tracknum, uint16_t Index, bool TheSet) {
    SetBitOfIndex(tracknum, Index, kQuoteBeginBit, TheSet);
}
bool GetQuoteBeginIndex(uint8_t tracknum, uint16_t Index) {
    return GetBitOfIndex(tracknum, Index, kQuoteBeginBit);
}

void SetRiffBoolean(TRiff& jriff, uint8_t TheBit, bool TheSet) {
    SetBitinLong(jriff.RiffBooleans, TheBit, TheSet);
}

bool GetRiffBoolean(const TRiff& jriff, uint8_t TheBit) {
    return GetBit(jriff.RiffBooleans, TheBit);
}
