/*
 * Keeps the style image open on one std::fstream and moves its header (SV) at offset 0 and
 * fixed-size pattern slots at SSFilePos(location) in and out of memory. A 40-row by 30-column grid
 * in the header maps each cell to a location number: rows 0–3 are drums, 4–12 bass, and nine-row
 * blocks after that are piano, guitar and strings. New locations reuse slots marked in Deleted
 * before NextAvailLocation grows. Before a save, the verify pass clears duplicate, out-of-range
 * and wrong-type cells, then the rewrite pass stamps every slot with its marker, identifier and
 * location. After a load, AssignPanicLocations picks fallback locations and sets the part and
 * track flags; gLastIOFailed carries the result of the last read or write to xIOResultProblem.
 */
#include "arrange/style_file/style_storage.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "arrange/pattern_choice.h"
#include "arrange/pattern_records.h"
#include "arrange/style_file/style_file.h"
#include "arrange/style_texts.h"
#include "core/files/folder_locations.h"
#include "core/files/native_path.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "core/string_lookup.h"
#include "platform/user_notices.h"
#include "song/pending_application_core.h"
#include "song/settings/song_settings.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"

// Fallback locations for the comping parts, set by AssignPanicLocations. A is the first filled
// location in the part's nine rows; B is the first in rows 4–7 of the part, or A when those rows
// are empty.
int16_t PanicPianoLocationASub = 0;
int16_t PanicPianoLocationBSub = 0;
int16_t PanicGuitLocationASub = 0;
int16_t PanicGuitLocationBSub = 0;
int16_t PanicPadLocationASub = 0;
int16_t PanicPadLocationBSub = 0;
bool BassOn = false;
// Indexed 0 piano, 1 guitar, 2 strings. AssignPanicLocations sets all three to true, then
// NotifyOfPanic narrows each one.
bool KompOn[3] = {true, true, true};
// Written as a side effect by SSPatternAvailable, and overwritten by DrumPatternAvailable with the
// column it picks.
uint8_t theFirstNonZeroCol = 0;
// The location WriteSB last wrote the bass record to.
int16_t SBLocation = 0;

namespace {

// Grid size for the header's Location, Weight and mask arrays, which are indexed [row][col].
constexpr int kRows = 40;
constexpr int kCols = 30;

std::fstream gSF;
// Every SFRead and SFWrite sets this to true first, so a call that returns early (file closed,
// negative offset) also counts as a failure.
bool gLastIOFailed = false;

// Shown only while ZQ is set. The text tells the user which file to erase to stop these messages.
void DeveloperMessage(const std::string& text) {
    if (ZQ) {
        Notices().showMessage(
            text + " (Erase " + JVWBootPathSlash() + "Debug.txt to prevent these messages", "");
    }
}

// Row and column count from 1 within the part. For example, row 15, col 2 is in part 2 (first row
// 13), so the text is "Piano Row=3, Col=3".
std::string CellText(int32_t row, int32_t col) {
    return StylePartName(PartOfRow(row)) +
           " Row=" + std::to_string(row - FirstRowOfPart(PartOfRow(row)) + 1) +
           ", Col=" + std::to_string(col + 1);
}

bool IsPatternId(uint16_t id) {
    return id == kBassPatternId || id == kCompPatternId || id == kDrumPatternId;
}

// A comping-format record in a drum row is a recorded drum pattern.
bool IdentifierFits(uint16_t found, uint16_t expected) {
    return found == expected || (expected == kDrumPatternId && found == kCompPatternId);
}

// Little-endian: the bytes 0x34, 0x12 read as 0x1234.
uint16_t SlotWord(const uint8_t* slot, int offset) {
    return static_cast<uint16_t>(slot[offset] | (slot[offset + 1] << 8));
}

void SetSlotWord(uint8_t* slot, int offset, uint16_t value) {
    slot[offset] = static_cast<uint8_t>(value & 0xFF);
    slot[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void ClearCell(int32_t row, int32_t col) {
    SV->Location[row][col] = 0;
    SV->Weight[row][col] = 0;
}

}  // namespace

// Rows 13 and up fall into nine-row blocks. Row 22 gives 2 + 9/9 = 3, and row 39 gives 2 + 26/9 =
// 4.
int32_t PartOfRow(int32_t row) {
    if (row < 4)
        return 0;
    if (row < 13)
        return 1;
    return 2 + (row - 13) / 9;
}

int32_t FirstRowOfPart(int32_t part) {
    // A part outside 0–4 gives row 0.
    static constexpr int32_t kFirst[] = {0, 4, 13, 22, 31};
    return part >= 0 && part < 5 ? kFirst[part] : 0;
}

// Every row from 13 upward (piano, guitar, strings) shares the comping identifier.
uint16_t IdentifierOfRow(int32_t row) {
    if (row < 4)
        return kDrumPatternId;
    return row < 13 ? kBassPatternId : kCompPatternId;
}

std::string PatName(uint16_t identifier) {
    switch (identifier) {
        case kDrumPatternId:
            return "Drum";
        case kBassPatternId:
            return "Bass";
        case kCompPatternId:
            return "Piano/Guitar/Strings";
        default:
            return "PatType " + std::to_string(identifier);
    }
}

// Both the flag and the stream must agree, so code that clears SSFileIsOpen elsewhere makes the
// file read as closed.
bool SFIsOpen() {
    return SSFileIsOpen && gSF.is_open();
}

// Any open file is closed first. With create, trunc discards existing content. Without it, in|out
// opens only an existing file.
bool OpenSF(const std::string& path, bool create) {
    CloseSF();
    const auto mode = std::ios::in | std::ios::out | std::ios::binary |
                      (create ? std::ios::trunc : std::ios::openmode{});
    gSF.open(NativePath(path), mode);
    SSFileIsOpen = gSF.is_open();
    return SSFileIsOpen;
}

void CloseSF() {
    if (gSF.is_open())
        gSF.close();
    SSFileIsOpen = false;
}

// Succeeds only when the full size is read, so a short read at end of file counts as a failure.
// The stream is cleared before the seek to drop eof from an earlier read, and again afterwards so
// the next call starts clean.
bool SFRead(int32_t offset, void* buffer, int32_t size) {
    gLastIOFailed = true;
    if (!SFIsOpen() || offset < 0)
        return false;
    gSF.clear();
    gSF.seekg(offset);
    gSF.read(static_cast<char*>(buffer), size);
    gLastIOFailed = gSF.gcount() != size;
    gSF.clear();
    return !gLastIOFailed;
}

// Each write is flushed at once, and the stream state after the flush decides the result.
bool SFWrite(int32_t offset, const void* buffer, int32_t size) {
    gLastIOFailed = true;
    if (!SFIsOpen() || offset < 0)
        return false;
    gSF.clear();
    gSF.seekp(offset);
    gSF.write(static_cast<const char*>(buffer), size);
    gSF.flush();
    gLastIOFailed = !gSF;
    gSF.clear();
    return !gLastIOFailed;
}

// The read result is not checked here; callers see a failure through gLastIOFailed and
// xIOResultProblem.
void ReadSSFromFile() {
    SFRead(0, SV, kStyleRecSize);
    UserStyleInMemory = false;
}

bool WriteSSToTheFile() {
    return SFWrite(0, SV, kStyleRecSize);
}

// A negative location returns false without calling SFWrite, so gLastIOFailed keeps its previous
// value.
bool WritePatternSlot(int32_t theLocation, const void* record) {
    return theLocation >= 0 && SFWrite(SSFilePos(theLocation), record, kPatternSlotSize);
}

// The record's xValid is stamped with its own location before the write. The grid cell under the
// cursor takes the location only when SSRow and SSCol are inside the grid.
void WriteSB(int32_t theLocation) {
    NV3->SB.xValid = static_cast<int16_t>(theLocation);
    WritePatternSlot(theLocation, &NV3->SB);
    if (SSRow >= 0 && SSRow < kRows && SSCol >= 0 && SSCol < kCols)
        SV->Location[SSRow][SSCol] = static_cast<int16_t>(theLocation);
    SBLocation = static_cast<int16_t>(theLocation);
}

void WriteSBToTheFile() {
    WriteSB(NextAvailableLocation());
}

int32_t NextConsecutiveLocation() {
    // Post-increment: hands out the current value and moves the counter past it.
    return SV->NextAvailLocation++;
}

int32_t NextAvailableLocation() {
    return AbleToUseDeleted() ? FirstAvailableDeleteLocation : NextConsecutiveLocation();
}

// Location 0 is never reused. Deleted flags at or past NextAvailLocation are cleared as the scan
// reaches them. The first flagged location below it is cleared, stored in
// FirstAvailableDeleteLocation and reported. The scan stops there, so later flags stay for later
// calls. SomethingToDelete is left as it is.
bool AbleToUseDeleted() {
    if (SV->SomethingToDelete == 0 || SV->NextAvailLocation <= 1)
        return false;
    for (int32_t loc = 1; loc < kMaxStyleLocations; ++loc) {
        if (loc >= SV->NextAvailLocation) {
            SV->Deleted[loc] = 0;
            continue;
        }
        if (SV->Deleted[loc] == 1) {
            SV->Deleted[loc] = 0;
            FirstAvailableDeleteLocation = static_cast<int16_t>(loc);
            return true;
        }
    }
    return false;
}

// Searches row by row and takes the first match, so loc 0 matches the first empty cell. With no
// match, the outputs are row 0, col 0, not found, and the comping identifier.
uint16_t IdentifierForThisLocation(int32_t loc, int32_t& theRow, int32_t& theCol,
                                   bool& locationFound) {
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t col = 0; col < kCols; ++col) {
            if (SV->Location[row][col] == loc) {
                theRow = row;
                theCol = col;
                locationFound = true;
                return IdentifierOfRow(row);
            }
        }
    }
    theRow = 0;
    theCol = 0;
    locationFound = false;
    return kCompPatternId;
}

int32_t theSSLocation() {
    return SV->Location[SSRow][SSCol];
}

// On a hit, also records the column in theFirstNonZeroCol.
bool SSPatternAvailable(int32_t row) {
    for (int32_t col = 0; col < kCols; ++col) {
        if (SV->Location[row][col] > 0) {
            theFirstNonZeroCol = static_cast<uint8_t>(col);
            return true;
        }
    }
    return false;
}

// The row range is inclusive and clamped to 0–39. For example, (4, 12) counts the filled bass
// cells.
int32_t PatternCount(int32_t startRow, int32_t endRow) {
    int32_t count = 0;
    for (int32_t row = std::max(startRow, 0); row <= std::min(endRow, kRows - 1); ++row) {
        for (int32_t col = 0; col < kCols; ++col)
            count += SV->Location[row][col] > 0 ? 1 : 0;
    }
    return count;
}

bool AnythingInTheseRows(int32_t startRow, int32_t endRow) {
    return AnyLocations(startRow, endRow) > 0;
}

// Returns the first positive location in row-major order, or 0 when every cell in the range is
// empty.
int32_t AnyLocations(int32_t startRow, int32_t endRow) {
    for (int32_t row = std::max(startRow, 0); row <= std::min(endRow, kRows - 1); ++row) {
        for (int32_t col = 0; col < kCols; ++col) {
            if (SV->Location[row][col] > 0)
                return SV->Location[row][col];
        }
    }
    return 0;
}

// Stored as uint8_t, which holds every grid index.
void SaveSSRowCol() {
    SavedSSRow = static_cast<uint8_t>(SSRow);
    SavedSSCol = static_cast<uint8_t>(SSCol);
}

void RestoreSSRowCol() {
    SSRow = SavedSSRow;
    SSCol = SavedSSCol;
}

void MakeABlankSB() {
    std::memset(&NV3->SB, 0, sizeof NV3->SB);
    NV3->SB.Marker = kSlotMarker;
    NV3->SB.Identifier = kBassPatternId;
}

void MakeABlankSC() {
    std::memset(&NV3->SC, 0, sizeof NV3->SC);
    NV3->SC.Marker = kSlotMarker;
    NV3->SC.Identifier = kCompPatternId;
    NV3->SC.DownTransposeLimit = 6;
}

// TimeBase survives the wipe: 12 stays 12, and any other value becomes 16. LDNOW and the alternate
// drum note and velocity tables are reset too.
void MakeABlankSD() {
    LDNOW = 0;
    const int16_t timeBase = NV3->SDr.TimeBase == 12 ? 12 : 16;
    std::memset(&NV3->SDr, 0, sizeof NV3->SDr);
    NV3->SDr.xMarker = kSlotMarker;
    NV3->SDr.xIdentifier = kDrumPatternId;
    NV3->SDr.Length = 1;
    NV3->SDr.TimeBase = timeBase;
    std::memset(&NV->SDAltNoteNum, 0, sizeof NV->SDAltNoteNum);
    std::memset(&NV->SDAltVelocity, 0, sizeof NV->SDAltVelocity);
}

void BlankSSMaskData(int32_t row, int32_t col) {
    SV->Mask[row][col] = 0;
    SV->ChordMask[row][col] = 0;
    SV->NewMask1[row][col] = 0;
    SV->NewMask2[row][col] = 0;
    SV->NewMask3[row][col] = 0;
    SV->NewMask4[row][col] = 0;
}

// Panning settings are copied out before the wipe and put back after it. Everything else starts at
// zero apart from the fields set below, and location numbering restarts at 1.
void MakeABlankSS() {
    const uint8_t panningActive = SV->StylePanningActive;
    const auto panning = SV->StylePanning;
    std::memset(static_cast<void*>(SV), 0, sizeof(StyleRec));
    SV->StylePanningActive = panningActive;
    SV->StylePanning = panning;
    SV->NextAvailLocation = 1;
    SV->StyleVersionNum = static_cast<int16_t>(kStyleRecSize);
    SV->Filler2ID231 = 231;
    SV->Jazz = true;
    SV->ClosestJVStyle = 1;
    SV->Tempo = 140;
}

void KillOldStyleMemo() {
    // A value of 231 marks a header that has already been converted, so the clearing runs at most
    // once per header.
    if (SV->Filler2ID231 == 231)
        return;
    // Clears 70 bytes starting at byte 9 of the header.
    std::memset(reinterpret_cast<uint8_t*>(SV) + 9, 0, 70);
    SV->Filler2ID231 = 231;
}

void VerifyThatLocationNumbersAreNotTooHighAndAreNotCorrupt() {
    // Both passes run the same checks. The second pass adds a prefix to its messages, so anything
    // it still finds is reported separately.
    for (int pass = 0; pass < 2; ++pass) {
        const std::string prefix = pass == 1 ? "SHOULD NEVER HAPPEN, THIS IS 2nd TRY" : "";
        for (int32_t row = 0; row < kRows; ++row) {
            for (int32_t col = 0; col < kCols; ++col) {
                const int32_t loc = SV->Location[row][col];
                // A weight with no location is zeroed.
                if (SV->Weight[row][col] != 0 && loc == 0) {
                    DeveloperMessage(prefix +
                                     "Weight is not zero, but no pattern found. will need to "
                                     "delete pattern at" +
                                     CellText(row, col) + ",Pattern#=0");
                    SV->Weight[row][col] = 0;
                }
                if (loc == 0)
                    continue;
                // Cells after this one that share its location lose it.
                for (int32_t i = row * kCols + col + 1; i < kRows * kCols; ++i) {
                    // i is a row-major flat index, so only cells after the kept one are compared.
                    const int32_t r = i / kCols;
                    const int32_t c = i % kCols;
                    if (SV->Location[r][c] != loc)
                        continue;
                    DeveloperMessage(prefix +
                                     "At least two areas point to the same pattern, will need "
                                     "to delete pattern at " +
                                     CellText(r, c) + ",  preserving pattern " +
                                     CellText(row, col));
                    ClearCell(r, c);
                }
            }
        }
    }
    // Slot check: each cell's location must be below NextAvailLocation, and its slot's identifier
    // must fit the row.
    std::vector<uint8_t> slot(kPatternSlotSize);
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t col = 0; col < kCols; ++col) {
            const int32_t loc = SV->Location[row][col];
            if (loc == 0)
                continue;
            // Out-of-range cells are cleared without marking their location in Deleted.
            if (loc < 0 || loc >= SV->NextAvailLocation) {
                DeveloperMessage(CellText(row, col) + ",Pattern#=" + std::to_string(loc) +
                                 ".   PATTERN # IS HIGHER THAN TOTAL PATnS IN STYLE. Will delete "
                                 "pattern.");
                ClearCell(row, col);
                continue;
            }
            // A failed read ends the whole check.
            if (!SFRead(SSFilePos(loc), slot.data(), kPatternSlotSize))
                return;
            // The word at offset 2 of a slot is its identifier.
            if (!IdentifierFits(SlotWord(slot.data(), 2), IdentifierOfRow(row))) {
                DeveloperMessage(CellText(row, col) + ",Pattern#=" + std::to_string(loc) +
                                 ".   PATTERN IS WRONG TYPE. Will Delete pattern.");
                ClearCell(row, col);
                // A wrong-type slot is marked reusable, so AbleToUseDeleted can hand it out again.
                SV->Deleted[loc] = 1;
                SV->SomethingToDelete = 1;
            }
        }
    }
}

// Runs the verify pass first, then rewrites every slot from 0 to NextAvailLocation − 1. It reads
// the slot, puts the location in the word at offset 4, warns about a valid identifier of the wrong
// kind (left as it is), repairs a bad marker or identifier, and writes the slot back. The first
// failed read or write stops the loop.
void WriteAllTheLocationsToTheStyleAndConfirmIdenitifiers() {
    VerifyThatLocationNumbersAreNotTooHighAndAreNotCorrupt();
    std::vector<uint8_t> slot(kPatternSlotSize);
    for (int32_t loc = 0; loc < SV->NextAvailLocation; ++loc) {
        if (!SFRead(SSFilePos(loc), slot.data(), kPatternSlotSize))
            return;
        int32_t row = 0;
        int32_t col = 0;
        bool found = false;
        const uint16_t expected = IdentifierForThisLocation(loc, row, col, found);
        SetSlotWord(slot.data(), 4, static_cast<uint16_t>(loc));
        const uint16_t id = SlotWord(slot.data(), 2);
        // Location 0 and locations with no grid cell are not checked for kind.
        if (found && loc != 0 && IsPatternId(id) && !IdentifierFits(id, expected)) {
            Notices().showMessage(CellText(row, col) + ",Pattern#=" + std::to_string(loc) +
                                      ". Pattern should be a " + StylePartName(PartOfRow(row)) +
                                      " pattern, but it is a " + PatName(id) +
                                      " pattern. You need to delete this pattern manually, then "
                                      "re-save the style.",
                                  "");
        }
        // The repair uses the row's expected identifier. For a location with no cell, that is the
        // comping identifier.
        if (SlotWord(slot.data(), 0) != kSlotMarker || !IsPatternId(id)) {
            SetSlotWord(slot.data(), 0, kSlotMarker);
            SetSlotWord(slot.data(), 2, expected);
            Notices().showMessage("Identifier not found. Fixing. Row=" +
                                      std::to_string(row - FirstRowOfPart(PartOfRow(row)) + 1) +
                                      ", Col=" + std::to_string(col + 1) +
                                      ",Location=" + std::to_string(loc),
                                  "");
        }
        if (!SFWrite(SSFilePos(loc), slot.data(), kPatternSlotSize))
            return;
    }
}

void AssignPanicLocations() {
    // Track 0 is the bass track, matching NotifyOfPanic's mapping for instrument 1.
    BassOn = AnythingInTheseRows(4, 12) && !TrackLocked(0);
    KompOn[0] = KompOn[1] = KompOn[2] = true;
    for (int32_t row = 0; row < kRows; ++row) {
        uint8_t nines = 0;
        uint8_t highest = 0;
        for (int32_t col = 0; col < kCols; ++col) {
            // AnyNines[row] becomes 1 when any weight in the row is 9. Max29[row] is the last
            // column with a nonzero weight (0 when there is none).
            if (SV->Weight[row][col] == 9)
                nines = 1;
            if (SV->Weight[row][col] != 0)
                highest = static_cast<uint8_t>(col);
        }
        NV2->AnyNines[row] = nines;
        NV2->Max29[row] = highest;
    }
    // For example, bass: a is the first location in rows 4–12, and b the first in rows 8–11; when
    // rows 8–11 are empty, b is a.
    auto pick = [](int16_t& a, int16_t& b, int32_t first, int32_t firstB, int32_t last) {
        a = static_cast<int16_t>(AnyLocations(first, last));
        b = static_cast<int16_t>(AnyLocations(firstB, firstB + 3));
        if (b == 0)
            b = a;
    };
    PanicSDLocation = static_cast<int16_t>(AnyLocations(0, 3));
    pick(PanicSBLocationASub, PanicSBLocationBSub, 4, 8, 12);
    pick(PanicPianoLocationASub, PanicPianoLocationBSub, 13, 17, 21);
    pick(PanicGuitLocationASub, PanicGuitLocationBSub, 22, 26, 30);
    pick(PanicPadLocationASub, PanicPadLocationBSub, 31, 35, 39);
    AnyBBassPatternsAvailable = AnythingInTheseRows(8, 11);

    // The cursor is saved before the ending pick and notifications and restored after them, so
    // SSRow and SSCol come back unchanged.
    SaveSSRowCol();
    if (UserStylePlayback && GenerateSongEndings())
        PickTheEndings();
    NotifyOfPanic(2, "Drums", PanicSDLocation);
    NotifyOfPanic(1, "Bass", PanicSBLocationFunc());
    NotifyOfPanic(3, "Piano", PanicKompLocationFunc(0));
    NotifyOfPanic(4, "Guitar", PanicKompLocationFunc(1));
    NotifyOfPanic(5, "Strings", PanicKompLocationFunc(2));
    RestoreSSRowCol();
    // A temporary style keeps the current StyleBeats; otherwise it is read from the header.
    StyleBeats = NewVar->StyleIsTemporary ? StyleBeats : GetStyleByte(34, 4);
    // Only when CustomMIDIWritingTrack is 99 are tracks 0–4 that exist moved to the tick of
    // ThisBarNum.
    if (CustomMIDIWritingTrack == 99) {
        for (uint8_t tk = 0; tk <= 4; ++tk) {
            if (Tr[tk])
                Tr[tk]->CurTime = TickOfAnyBar(ThisBarNum);
        }
    }
}

void NotifyOfPanic(int32_t instNumber, const std::string&, int32_t location) {
    // Instrument 1 (bass) maps to track 0, 2 (drums) to track 1, and 3–5 (comping) to tracks 2–4.
    // Index 0 is a placeholder.
    static constexpr uint8_t kTrackOfPart[] = {0, 0, 1, 2, 3, 4};
    if (instNumber < 1 || instNumber > 5)
        return;
    const uint8_t tk = kTrackOfPart[instNumber];
    if (Tr[tk]) {
        // InstUsedSometime only ever turns on, while InstUsedInThisStyle follows this style's
        // location.
        if (location > 0)
            Tr[tk]->InstUsedSometime = true;
        Tr[tk]->InstUsedInThisStyle = location > 0;
    }
    if (instNumber >= 3)
        KompOn[instNumber - 3] = location > 0 && !TrackLocked(tk);
}

bool DrumPatternAvailable() {
    // The cursor row is clamped before the RowOf lookup. Kinds 12 and 21 use drum row 3, kinds
    // 8–11 and 17–20 use row 1, and all others use row 0.
    const int32_t kind = RowOf[std::clamp<int32_t>(SSRow, 0, kRows - 1)];
    int32_t row = 0;
    if (kind == 12 || kind == 21) {
        row = 3;
    } else if ((kind >= 8 && kind <= 11) || (kind >= 17 && kind <= 20)) {
        row = 1;
    }
    // An empty row falls back to row 0 when it has a pattern, otherwise to row 1. When that row is
    // empty too, there is no drum pattern.
    if (!SSPatternAvailable(row))
        row = SSPatternAvailable(0) ? 0 : 1;
    if (!SSPatternAvailable(row))
        return false;
    // SimplePick30 picks the column; a negative result means no pick. The chosen location is then
    // loaded into the drum record.
    const int32_t col = SimplePick30(static_cast<uint8_t>(row));
    if (col < 0)
        return false;
    theFirstNonZeroCol = static_cast<uint8_t>(col);
    xReadSD(SV->Location[row][col]);
    return true;
}

// The window argument is not used. The result depends only on the last SFRead or SFWrite.
bool xIOResultProblem(HWND, const std::string& name) {
    if (!gLastIOFailed)
        return false;
    Beep();
    Notices().showMessage(SR80(418) + name, "");
    return true;
}
