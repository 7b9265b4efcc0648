// Flag bits shared program-wide: the notation flags of a track event that
// mark phrase, partial-phrase and quote beginnings, the flags word of a
// riff, and the bit setters and getter of 8, 16 and 32-bit flag words.
#pragma once

#include <cstdint>

#include "core/records_gen.h"

// Bits of BigEvent.ScoreBits defined here (bit 0, deleted, is the track
// store's).
inline constexpr uint8_t kPhraseBeginBit = 1;
inline constexpr uint8_t kQuoteBeginBit = 2;
inline constexpr uint8_t kPartialPhraseBeginBit = 6;

// A bit number outside the word is the caller's error: it is reported as a
// developer message and the value stays as it was.
void SetBitinLong(int32_t& TheNum, uint8_t BitNum, bool TheSet);
void SetBitinByte(uint8_t& TheNum, uint8_t BitNum, bool TheSet);
void SetBitinWord(uint16_t& TheNum, uint8_t BitNum, bool TheSet);
bool GetBit(int32_t TheNum, uint8_t BitNum);  // false beyond bit 31

void SetScoreBit(BigEvent& TheEv, uint8_t TheScoreBit, bool TheSet);
bool GetScoreBit(const BigEvent& TheEv, uint8_t TheScoreBit);
void SetPhraseBegin(BigEvent& TheEv, bool TheSet);
bool GetPhraseBegin(const BigEvent& TheEv);
void SetPartialPhraseBegin(BigEvent& TheEv, bool TheSet);
bool GetPartialPhraseBegin(const BigEvent& TheEv);
void SetQuoteBegin(BigEvent& TheEv, bool TheSet);
bool GetQuoteBegin(const BigEvent& TheEv);

// The same on event Index of a track (read, changed, written back); an
// index past the track's events does nothing and reads false.
void SetPhraseBeginIndex(uint8_t tracknum, uint16_t Index, bool TheSet);
bool GetPhraseBeginIndex(uint8_t tracknum, uint16_t Index);
void SetPartialPhraseBeginIndex(uint8_t tracknum, uint16_t Index, bool TheSet);
bool GetPartialPhraseBeginIndex(uint8_t tracknum, uint16_t Index);
void SetQuoteBeginIndex(uint8_t tracknum, uint16_t Index, bool TheSet);
bool GetQuoteBeginIndex(uint8_t tracknum, uint16_t Index);

// Bit TheBit (0..31) of the riff's RiffBooleans.
void SetRiffBoolean(TRiff& jriff, uint8_t TheBit, bool TheSet);
bool GetRiffBoolean(const TRiff& jriff, uint8_t TheBit);
