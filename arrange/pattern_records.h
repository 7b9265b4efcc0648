// The three pattern records (bass, comping, drums) and how one pattern at a
// time is read into its buffer, from the compressed style in memory or from
// the style maker's flat image; the MP event bytes that bass and comping
// patterns carry; and the time-stamped event table (TS) through which
// recorded and edited pattern events pass.
#pragma once

#include <cstdint>
#include <vector>

// Nonzero when the last drum read found a comping-format (recorded) drum
// pattern: its location.
extern int32_t LDNOW;
// The location that continues the last drum pattern read.
extern int16_t SDNext;
extern uint8_t SCActualLowestNote;
extern bool SCSeventhIsPresent;

void ReadSB(int32_t theLocation);
void ReadSC(int32_t theLocation);
void xReadSD(int32_t theLocation);
// The in-memory branch: expand a location's slot into a record; false when
// the style has no such slot.
bool ReadSBFromMemory(int32_t theLocation);
bool ReadSCFromMemory(int32_t theLocation);
bool ReadSDFromMemory(int32_t theLocation);
bool xNewReadJunkSDFromMemory(int32_t theLocation, uint8_t* record1040);
// 2 comping, 1 bass, 0 drums, unreadable or location 0.
int32_t LocationType(int32_t theLocation);

bool ValidVelocityPlusAltNote(int32_t column, int32_t instrument);
uint8_t GetSDAltNoteNum(int32_t column, int32_t instrument);
uint8_t GetSDAltVelocity(int32_t column, int32_t instrument);
bool SCIsTwoBar();
void SetSCIsTwoBar(bool twoBars);
bool GetRowSynthetic(int32_t row);
void SetRowSynthetic(int32_t row, bool synthetic);

// One event of MP data: a tick from the pattern's start, status and data
// bytes (a note-off is a note-on with velocity 0).
struct MPEvent {
    int32_t tick = 0;
    uint8_t status = 0x90;
    uint8_t data1 = 0;
    uint8_t data2 = 0;
};
constexpr uint8_t kMPWait240 = 0xF8;
constexpr uint8_t kMPBarLine = 0xF9;
constexpr uint8_t kMPEnd = 0xFC;
constexpr int32_t kMPDataSize = 900;
// 2 for statuses 0xC0..0xDF, 3 for the others (status included).
int32_t LengthOfStatus(uint8_t status);
// The MP bytes of events sorted by tick, with a bar line at every multiple
// of barTicks up to totalTicks and an end byte; empty when they exceed the
// 900 bytes of a pattern.
std::vector<uint8_t> EncodeMPData(std::vector<MPEvent> events, int32_t barTicks,
                                  int32_t totalTicks);
// The events of MP bytes, up to the end byte; bar lines are left out.
std::vector<MPEvent> DecodeMPData(const uint8_t* bytes, int32_t size);

uint8_t GetMPByte();
void AssignTheEvent();
void BlankTheTS();
void AdjustStampCount();
void SafeIncStampCount();
int32_t QuantizedStamp(int32_t theStamp, int32_t theQuant, int32_t theLate);
void OldFindStampCountOfTS();
void PrepareTheTSTrack(int32_t minimumTick, int32_t numTicks);
// Converts MPData to the TS table; for a comping record also finds the
// lowest chord tone of the pattern into SC.
void MPtoTS(int32_t numTicks, bool compRecord);
uint8_t FindLowestNote();
void BlankTheSCNotesOn();
