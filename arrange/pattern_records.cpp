/*
 * Loads one bass, comping or drum pattern at a time into NV3's records, either by expanding the
 * compressed style in memory or by reading the flat style file. After each read the identifier is
 * checked, and a record of the wrong kind falls back once to the panic location. A drum location
 * may hold a comping-format record; it is then loaded into SC, and LDNOW keeps its location. The
 * rest converts pattern events: MPEvent lists are encoded to and decoded from MP bytes, and MPtoTS
 * fills the TS table from MPData. PrepareTheTSTrack then closes the table at a time with
 * note-offs, a bar line and an end byte.
 */
#include "arrange/pattern_records.h"

#include <algorithm>
#include <cstring>

#include "arrange/pattern_choice.h"
#include "arrange/style_file/style_file.h"
#include "arrange/style_file/style_format.h"
#include "arrange/style_file/style_storage.h"
#include "arrange/style_texts.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "core/string_lookup.h"
#include "platform/user_notices.h"

int32_t LDNOW = 0;
int16_t SDNext = 0;
// 72 is the starting bound that MPtoTS lowers to the lowest matching chord tone above note 48.
uint8_t SCActualLowestNote = 72;
bool SCSeventhIsPresent = false;

namespace {

constexpr int kRows = 40;
constexpr int kCols = 30;

void DeveloperMessage(const std::string& text) {
    // Messages appear only when ZQ is set; otherwise every report in this file is silent.
    if (ZQ)
        Notices().showMessage(text, "");
}

void WrongPattern(int32_t location, uint16_t expected, uint16_t found) {
    if (!ZQ)
        return;
    int32_t row = 0;
    int32_t col = 0;
    bool onGrid = false;
    // The first cell holding this location is reported, with its row counted within its part; both
    // row and column are shown 1-based.
    for (int32_t r = 0; r < kRows && !onGrid; ++r) {
        for (int32_t c = 0; c < kCols && !onGrid; ++c) {
            if (SV->Location[r][c] == location) {
                row = r;
                col = c;
                onGrid = true;
            }
        }
    }
    std::string text = onGrid ? StylePartName(PartOfRow(row)) + " pattern error at Row=" +
                                    std::to_string(row - FirstRowOfPart(PartOfRow(row)) + 1) +
                                    ", Col=" + std::to_string(col + 1) +
                                    ",Pattern#=" + std::to_string(location) +
                                    "  .ID= " + PatName(found) + "   ."
                              : "Pattern#=" + std::to_string(location) + " is not found on any row";
    DeveloperMessage(text + PatName(expected) + " pattern loaded has pattern set as a " +
                     PatName(found) +
                     " pattern. Will use the generic one in column 1, row 1 . For more info, "
                     "open StyleMaker and press SAVE");
}

void CheckSelfLocation(int32_t location, int16_t stored, const char* tag) {
    // Only when the style's xIBMonlyDummyFill1 is nonzero is a record reported whose xValid
    // differs from the location it was read from.
    if (SV->xIBMonlyDummyFill1 != 0 && stored != location)
        DeveloperMessage(SR80(7335) + " " + tag);
}

// Expands a location's slot into `record` (1,024 bytes); false when the
// style has no such slot.
bool ExpandSlot(int32_t location, void* record, bool quitEarly) {
    const int32_t offset = LocationOffset(location);
    if (offset < 0)
        return false;
    // GetPatternFromMemSS writes through the global OneK. OneK is pointed at the caller's record
    // for the call and then set back, so other users of OneK keep their own buffer.
    uint8_t* saved = OneK;
    OneK = static_cast<uint8_t*>(record);
    GetPatternFromMemSS(offset, quitEarly);
    OneK = saved;
    return true;
}

// Reads a bass or comping pattern: memory or flat image, then one retry at
// the panic location when the record is of another kind. The panic location
// is a pattern choice of its own, so it is asked for only when needed.
template <typename Record, typename Panic, typename ReadMemory>
void ReadPattern(int32_t location, Record& record, uint16_t expected, Panic panic,
                 ReadMemory readMemory, const char* tag) {
    // Location 0 means no pattern was chosen. The panic location is then used from the start, and
    // no second fallback is tried.
    bool atPanic = location == 0;
    if (atPanic)
        location = panic();
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Clearing the identifier first keeps a failed read from passing with the previous
        // pattern's identifier.
        record.Marker = 0;
        record.Identifier = 0;
        if (UserStyleInMemory) {
            readMemory(location);
        } else {
            SFRead(SSFilePos(location), &record, kPatternSlotSize);
        }
        if (record.Identifier == expected)
            break;
        WrongPattern(location, expected, record.Identifier);
        if (atPanic)
            break;
        // There is at most one retry. A failure at the panic location, or a panic location equal
        // to the failing one, ends the loop with whatever was read.
        const int32_t fallback = panic();
        if (fallback == location)
            break;
        location = fallback;
        atPanic = true;
    }
    CheckSelfLocation(location, record.xValid, tag);
}

void CopyAlternatesForStyleMaker() {
    if (!StyleMakerIsOpen())
        return;
    // While the style maker is open, it gets the decoded alternate notes and velocities of 16
    // columns by 18 instruments.
    for (int32_t col = 0; col < 16; ++col) {
        for (int32_t inst = 0; inst < 18; ++inst) {
            NV->SDAltNoteNum[col][inst] = GetSDAltNoteNum(col, inst);
            NV->SDAltVelocity[col][inst] = GetSDAltVelocity(col, inst);
        }
    }
}

TimeStampedEvents& TSEntry(int32_t index) {
    // Indices are clamped to 0..200, so an out-of-range stamp count reuses the end entries instead
    // of leaving the table.
    return (*TS)[std::clamp(index, 0, 200)];
}

}  // namespace

bool ReadSBFromMemory(int32_t theLocation) {
    return ExpandSlot(theLocation, &NV3->SB, true);
}

bool ReadSCFromMemory(int32_t theLocation) {
    if (!ExpandSlot(theLocation, &NV3->SC, true))
        return false;
    // A quick expand runs first; when its xMacrosOK is above 1, the slot is expanded again with
    // quitEarly false.
    if (NV3->SC.xMacrosOK > 1)
        ExpandSlot(theLocation, &NV3->SC, false);
    return true;
}

bool xNewReadJunkSDFromMemory(int32_t theLocation, uint8_t* record1040) {
    return ExpandSlot(theLocation, record1040, false);
}

bool ReadSDFromMemory(int32_t theLocation) {
    DrumPatRec junk{};
    if (!xNewReadJunkSDFromMemory(theLocation, reinterpret_cast<uint8_t*>(&junk)))
        return false;
    // A drum location holding a comping identifier is loaded into SC with xMacrosOK set to 0.
    // LDNOW records the location, so callers know SDr was not refreshed.
    if (junk.xIdentifier == kCompPatternId) {
        LDNOW = theLocation;
        std::memcpy(&NV3->SC, &junk, kPatternSlotSize);
        NV3->SC.xMacrosOK = 0;
    } else {
        LDNOW = 0;
        std::memcpy(&NV3->SDr, &junk, kPatternSlotSize);
    }
    return true;
}

void ReadSB(int32_t theLocation) {
    ReadPattern(
        theLocation, NV3->SB, kBassPatternId, [] { return PanicSBLocationFunc(); },
        ReadSBFromMemory, "ReadSB");
}

void ReadSC(int32_t theLocation) {
    ReadPattern(
        theLocation, NV3->SC, kCompPatternId, [] { return PanicKompLocationFunc(KompNumber); },
        ReadSCFromMemory, "ReadSC");
}

void xReadSD(int32_t theLocation) {
    LDNOW = 0;
    bool atPanic = theLocation == 0;
    if (atPanic)
        theLocation = PanicSDLocationFunc();
    for (int attempt = 0; attempt < 2; ++attempt) {
        NV3->SDr.xMarker = 0;
        NV3->SDr.xIdentifier = 0;
        if (UserStyleInMemory) {
            ReadSDFromMemory(theLocation);
        } else {
            uint8_t slot[kPatternSlotSize] = {};
            // The identifier sits little-endian in bytes 2-3 of the raw slot. A comping identifier
            // sends the read through ReadSC, which has its own fallback.
            if (SFRead(SSFilePos(theLocation), slot, kPatternSlotSize) &&
                (slot[2] | slot[3] << 8) == kCompPatternId) {
                LDNOW = theLocation;
                ReadSC(theLocation);
                NV3->SC.xMacrosOK = 0;
            } else {
                std::memcpy(&NV3->SDr, slot, kPatternSlotSize);
            }
        }
        // A comping record found at a drum location counts as a successful read.
        if (LDNOW != 0 || NV3->SDr.xIdentifier == kDrumPatternId)
            break;
        WrongPattern(theLocation, kDrumPatternId, NV3->SDr.xIdentifier);
        if (atPanic)
            break;
        const int32_t fallback = PanicSDLocationFunc();
        if (fallback == theLocation)
            break;
        theLocation = fallback;
        atPanic = true;
    }
    CopyAlternatesForStyleMaker();
    SDNext = NV3->SDr.NextLocation;
    CheckSelfLocation(theLocation, LDNOW != 0 ? NV3->SC.xValid : NV3->SDr.xValid, "xReadSD");
}

int32_t LocationType(int32_t theLocation) {
    if (theLocation == 0)
        return 0;
    uint8_t slot[kPatternSlotSize] = {};
    // With the style file open, the raw slot is read; otherwise it is expanded from memory. Any
    // read failure returns 0, the same value as drums.
    if (SFIsOpen()) {
        if (!SFRead(SSFilePos(theLocation), slot, kPatternSlotSize))
            return 0;
    } else if (!ExpandSlot(theLocation, slot, true)) {
        return 0;
    }
    const uint16_t id = static_cast<uint16_t>(slot[2] | slot[3] << 8);
    return id == kCompPatternId ? 2 : (id == kBassPatternId ? 1 : 0);
}

bool ValidVelocityPlusAltNote(int32_t column, int32_t instrument) {
    return (NV3->SDr.VelocityPlusAltNote[column][instrument] & 0x1F) < 18;
}

uint8_t GetSDAltNoteNum(int32_t column, int32_t instrument) {
    if (!ValidVelocityPlusAltNote(column, instrument))
        return 0;
    return NV3->SDr.VelocityPlusAltNote[column][instrument] & 0x1F;
}

uint8_t GetSDAltVelocity(int32_t column, int32_t instrument) {
    if (!ValidVelocityPlusAltNote(column, instrument))
        return 0;
    // The low five bits are the alternate note (valid under 18) and the top three bits the
    // velocity in steps of 18. For example, byte 101 gives note 5 and velocity 3 * 18 = 54.
    return static_cast<uint8_t>((NV3->SDr.VelocityPlusAltNote[column][instrument] >> 5) * 18);
}

bool SCIsTwoBar() {
    return (NV3->SC.DrumByte & 2) != 0;
}

void SetSCIsTwoBar(bool twoBars) {
    NV3->SC.DrumByte = static_cast<uint8_t>(twoBars ? NV3->SC.DrumByte | 2 : NV3->SC.DrumByte & ~2);
}

bool GetRowSynthetic(int32_t row) {
    if (row < 0 || row >= kRows)
        return false;
    // Each of the 40 rows has one bit in bytes 146..150 of FillerTo4K, with row / 8 choosing the
    // byte. The byte stores bits + 1, so 0 reads as no rows set. Example: rows 8 and 10 set give
    // bits 5, stored as 6 in byte 147.
    const uint8_t stored = SV->FillerTo4K[146 + row / 8];
    const uint8_t bits = stored == 0 ? 0 : static_cast<uint8_t>(stored - 1);
    return (bits >> (row % 8)) & 1;
}

void SetRowSynthetic(int32_t row, bool synthetic) {
    if (row < 0 || row >= kRows)
        return;
    uint8_t& stored = SV->FillerTo4K[146 + row / 8];
    uint8_t bits = stored == 0 ? 0 : static_cast<uint8_t>(stored - 1);
    bits = static_cast<uint8_t>(synthetic ? bits | (1 << (row % 8)) : bits & ~(1 << (row % 8)));
    stored = bits == 255 ? 0 : static_cast<uint8_t>(bits + 1);
}

int32_t LengthOfStatus(uint8_t status) {
    // Program change and channel pressure carry one data byte; every other status is counted with
    // two.
    return status >= 0xC0 && status <= 0xDF ? 2 : 3;
}

std::vector<uint8_t> EncodeMPData(std::vector<MPEvent> events, int32_t barTicks,
                                  int32_t totalTicks) {
    // Note-offs before note-ons of the same tick.
    std::stable_sort(events.begin(), events.end(), [](const MPEvent& a, const MPEvent& b) {
        // The sort is stable, so equal events keep their input order. Only velocity-0 note-ons
        // count as note-offs here, so 0x8n statuses sort with the rest.
        if (a.tick != b.tick)
            return a.tick < b.tick;
        const bool aOff = (a.status & 0xF0) == 0x90 && a.data2 == 0;
        const bool bOff = (b.status & 0xF0) == 0x90 && b.data2 == 0;
        return aOff && !bOff;
    });
    std::vector<uint8_t> out;
    int32_t now = 0;
    uint8_t running = 0x90;
    auto delta = [&](int32_t tick) {
        int32_t d = std::max(0, tick - now);
        now = std::max(now, tick);
        // Gaps of 240 or more become wait bytes, so a remainder byte stays below 240 and can never
        // be read as a wait byte. A gap of 500 writes 0xF8, 0xF8, 20.
        while (d >= 240) {
            out.push_back(kMPWait240);
            d -= 240;
        }
        out.push_back(static_cast<uint8_t>(d));
    };
    auto event = [&](const MPEvent& e) {
        delta(e.tick);
        const bool note = e.status < 0xA0;
        // Running status: a note status equal to the last one written is omitted. Other statuses
        // are always written, and they still reset the running value.
        if (!note || e.status != running)
            out.push_back(e.status);
        running = e.status;
        out.push_back(e.data1);
        if (LengthOfStatus(e.status) == 3)
            out.push_back(e.data2);
    };
    // At a bar line's tick the note endings come before it, the rest after.
    int32_t bar = barTicks > 0 ? barTicks : totalTicks + 1;
    for (const MPEvent& e : events) {
        // An event beyond totalTicks makes the whole encoding empty.
        if (e.tick > totalTicks)
            return {};
        const bool ending = (e.status & 0xF0) == 0x90 && e.data2 == 0;
        // Each bar line gets its own delta followed by 0xF9; at a bar's tick, only note endings
        // are written before it.
        for (; (bar < e.tick || (bar == e.tick && !ending)) && bar <= totalTicks; bar += barTicks) {
            delta(bar);
            out.push_back(kMPBarLine);
        }
        event(e);
    }
    // Bar lines still due after the last event run up to totalTicks; then a zero delta and the end
    // byte close the data.
    for (; bar <= totalTicks; bar += barTicks) {
        delta(bar);
        out.push_back(kMPBarLine);
    }
    out.push_back(0);
    out.push_back(kMPEnd);
    if (out.size() > static_cast<size_t>(kMPDataSize))
        return {};
    return out;
}

std::vector<MPEvent> DecodeMPData(const uint8_t* bytes, int32_t size) {
    std::vector<MPEvent> events;
    int32_t pos = 0;
    int32_t now = 0;
    uint8_t running = 0x90;
    while (pos < size) {
        const uint8_t d = bytes[pos++];
        // Wait bytes add 240 ticks and carry no event. Every other delta is followed by an event,
        // a bar line or the end byte.
        if (d == kMPWait240) {
            now += 240;
            continue;
        }
        now += d;
        if (pos >= size)
            break;
        const uint8_t b = bytes[pos];
        if (b == kMPEnd)
            break;
        // Bar lines and other bytes of 0xF0 and up are skipped after their delta, so the time they
        // carry still counts.
        if (b >= 0xF0) {
            ++pos;
            continue;
        }
        MPEvent e;
        e.tick = now;
        // A status byte updates the running status; a data byte here reuses it, matching how
        // EncodeMPData drops repeated note statuses.
        if (b >= 0x80) {
            running = b;
            ++pos;
        }
        e.status = running;
        // An event cut short by the end of the bytes is dropped.
        if (pos >= size)
            break;
        e.data1 = bytes[pos++];
        if (LengthOfStatus(running) == 3) {
            if (pos >= size)
                break;
            e.data2 = bytes[pos++];
        }
        events.push_back(e);
    }
    return events;
}

uint8_t GetMPByte() {
    // The read cursor is clamped to 0..900 and stops advancing at 900, so further reads repeat the
    // byte at 900.
    const int32_t at = std::clamp<int32_t>(MPDataLoc, 0, 900);
    MPDataLoc = static_cast<int16_t>(std::min(at + 1, 900));
    return NV->MPData[at];
}

void AssignTheEvent() {
    // Copies the shared theTS into the next slot. Once the count reaches its cap of 197, later
    // events keep overwriting slot 197.
    TSEntry(StampCount) = theTS;
    SafeIncStampCount();
}

void BlankTheTS() {
    std::memset(TS, 0, sizeof *TS);
}

void AdjustStampCount() {
    StampCount = std::clamp<int32_t>(StampCount, 0, 197);
}

void SafeIncStampCount() {
    StampCount = std::min<int32_t>(StampCount + 1, 197);
}

int32_t QuantizedStamp(int32_t theStamp, int32_t theQuant, int32_t theLate) {
    if (theQuant <= 0)
        return theStamp;
    // The grid is 480 / theQuant ticks (at least 1), and a stamp rounds up only when its remainder
    // is above half a step. Example, quant 4: the grid is 120, and stamp 185 rounds to 240.
    const int32_t g = std::max(1, 480 / theQuant);
    int32_t q = g * (theStamp / g);
    if (theStamp % g > g / 2)
        q += g;
    // For quant 12 or 24, a grid point lying 80 ticks into a 120-tick span is moved by theLate.
    if ((theQuant == 12 || theQuant == 24) && theLate != 0 && q % 120 == 80)
        q += theLate;
    const int32_t strength = StyleMakerPatternMelodyQuantizeStrength;
    // The strength percentage moves the stamp only part of the way: at 50, stamp 185 goes to 185 +
    // 55 * 50 / 100 = 212.
    return theStamp + (q - theStamp) * strength / 100;
}

void OldFindStampCountOfTS() {
    StampCount = -1;
    bool sawNonZero = false;
    // Stops at the first entry past the style length, at the end byte, or at a zero stamp after a
    // nonzero one. StampCount is left at that entry's index, at most 197.
    while (StampCount < 197) {
        ++StampCount;
        const TimeStampedEvents& e = TSEntry(StampCount);
        if (e.Stamp > StyleBeats * 480 || e.Data[0] == kMPEnd)
            break;
        if (e.Stamp == 0 && sawNonZero)
            break;
        sawNonZero = sawNonZero || e.Stamp != 0;
    }
}

void PrepareTheTSTrack(int32_t minimumTick, int32_t numTicks) {
    if (StampCount == 0)
        return;
    const int32_t end = minimumTick + numTicks;
    int32_t last = std::min<int32_t>(StampCount - 1, 200);
    // last is the final entry before the end time; entries at or after the end time are left out
    // of the note count.
    while (last > 0 && TSEntry(last).Stamp >= end)
        --last;
    std::memset(&NV->gSBNoteOn, 0, sizeof NV->gSBNoteOn);
    for (int32_t i = 0; i <= last; ++i) {
        TimeStampedEvents& e = TSEntry(i);
        if (e.Data[0] == kMPEnd)
            break;
        // Events up to 100 ticks before minimumTick are pulled forward onto it.
        if (e.Stamp < minimumTick && e.Stamp >= minimumTick - 100)
            e.Stamp = minimumTick;
        // Statuses up to 0x8F become velocity-0 note-ons on 0x90, and other note-on channels
        // become 0x90, so the count below sees a single status.
        if (e.Data[0] <= 0x8F) {
            e.Data[0] = 0x90;
            e.Data[2] = 0;
        } else if (e.Data[0] < 0xA0) {
            e.Data[0] = 0x90;
        }
        if (e.Data[0] != 0x90)
            continue;
        const uint8_t note = e.Data[1] & 0x7F;
        // gSBNoteOn nets note-ons against note-offs per note; NoteOnCount counts only note-ons.
        if (e.Data[2] > 0) {
            ++NV->gSBNoteOn[note];
            ++NV->NoteOnCount[note];
        } else {
            --NV->gSBNoteOn[note];
        }
    }
    auto add = [&](uint8_t status, uint8_t d1, uint8_t d2) {
        if (StampCount > 200)
            return;
        TimeStampedEvents& e = TSEntry(StampCount);
        e.Stamp = end;
        e.Data[0] = status;
        e.Data[1] = d1;
        e.Data[2] = d2;
        e.Data[3] = 0;
        ++StampCount;
    };
    // Each note still open at the end time gets a velocity-0 note-on there, once per unmatched
    // note-on; a net of zero or less adds nothing. The bar line and end byte follow at the same
    // stamp, and adding stops once StampCount passes 200.
    for (int note = 0; note < 128; ++note) {
        for (int n = 0; n < NV->gSBNoteOn[note]; ++n)
            add(0x90, static_cast<uint8_t>(note), 0);
    }
    std::memset(&NV->gSBNoteOn, 0, sizeof NV->gSBNoteOn);
    add(kMPBarLine, 0, 0);
    add(kMPEnd, 0, 0);
}

void MPtoTS(int32_t numTicks, bool compRecord) {
    if (compRecord) {
        NV3->SC.LowestNoteByte = 0;
        SCActualLowestNote = 72;
        SCSeventhIsPresent = false;
    }
    BlankTheSCNotesOn();
    StampCount = 0;
    // Only the first 896 bytes of MPData are decoded; events past numTicks, or beyond 197 entries,
    // are dropped.
    const std::vector<MPEvent> events = DecodeMPData(&NV->MPData[0], 896);
    for (const MPEvent& e : events) {
        if (e.tick > numTicks || StampCount >= 197)
            break;
        theTS.Stamp = e.tick;
        theTS.Data[0] = e.status;
        theTS.Data[1] = e.data1;
        theTS.Data[2] = e.data2;
        theTS.Data[3] = 0;
        const bool noteOn = (e.status & 0xF0) == 0x90 && e.data2 > 0;
        // Comping note-ons above 48 are counted for FindLowestNote. 0x491 has bits 0, 4, 7 and 10
        // set, the same pitch classes FindLowestNote maps, and only pitch class 10 sets
        // SCSeventhIsPresent.
        if (compRecord && noteOn && e.data1 > 48) {
            const int pc = e.data1 % 12;
            if ((0x491 >> pc) & 1 && e.data1 < SCActualLowestNote)
                SCActualLowestNote = e.data1;
            if (pc == 10)
                SCSeventhIsPresent = true;
            ++NV->NoteOnCount[e.data1];
        }
        AssignTheEvent();
    }
    if (compRecord)
        NV3->SC.LowestNoteByte = FindLowestNote();
}

uint8_t FindLowestNote() {
    // The first counted note from 49 upward whose pitch class is 0, 4, 7 or 10 gives 0, 1, 2 or 3.
    // Other pitch classes are passed over, and no match returns 0, the same result as pitch class
    // 0.
    for (int note = 49; note <= 83; ++note) {
        if (NV->NoteOnCount[note] <= 0)
            continue;
        switch (note % 12) {
            case 0:
                return 0;
            case 4:
                return 1;
            case 7:
                return 2;
            case 10:
                return 3;
            default:
                break;
        }
    }
    return 0;
}

void BlankTheSCNotesOn() {
    // Clears all three per-note counters that MPtoTS and PrepareTheTSTrack fill.
    std::memset(&NV->gSBNoteOn, 0, sizeof NV->gSBNoteOn);
    std::memset(&NV->SCNoteOff, 0, sizeof NV->SCNoteOff);
    std::memset(&NV->NoteOnCount, 0, sizeof NV->NoteOnCount);
}
