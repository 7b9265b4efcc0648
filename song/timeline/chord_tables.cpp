/*
 * Builds two tables in NewVar at start-up. The interpolated-note table is filled from two text
 * grids, kRising as direction 1 and kFalling as direction 0. Each grid token either spreads one of
 * the per-class rows over all 14 classes of a note pair, or writes a single value to every class.
 * A self-check then counts cells that are still unassigned, negative, or equal to either end note.
 * Separately, each chord type's TensionMap slots become a 12-bit pitch-class set, stored with the
 * length of the type's extension text for types 1..255.
 */
#include "song/timeline/chord_tables.h"

#include <cstring>
#include <string>
#include <string_view>

#include "core/chord/chord_extensions.h"
#include "core/globals_gen.h"
#include "core/questions.h"
#include "song/pending_application_core.h"

namespace {

constexpr int kClasses = 14;
using ClassRow = int8_t[kClasses];

// Rows of values per class, by row kind.
constexpr ClassRow kKind2 = {2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 1, 2};
constexpr ClassRow kKind3 = {4, 4, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 3, 3};
constexpr ClassRow kKind4 = {5, 6, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
constexpr ClassRow kKind5 = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 6, 6};
constexpr ClassRow kKind6 = {9, 9, 9, 8, 8, 9, 9, 9, 9, 9, 9, 9, 8, 9};
constexpr ClassRow kKind7 = {11, 11, 10, 10, 10, 11, 10, 10, 10, 10, 10, 10, 10, 10};
// kKindStar is returned for any token whose first character is not a digit 2..7, which in the
// grids is "*"; tokens starting with "=" never reach RowOfKind.
constexpr ClassRow kKindStar = {2, 2, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 3, 3};

// The two grids (rows: starting note, columns: target note). A digit 2..7 is
// that row kind, "=v" the value v for every class, "*" the row of its own.
constexpr std::string_view kRising[12] = {
    "5 7 =1 2 2 * 3 3 3 3 5 5",         "5 =8 7 =2 =3 2 3 3 3 3 5 5",
    "5 =0 5 =0 =3 3 3 3 5 5 5 5",       "5 5 5 5 =0 =4 =5 4 5 5 5 5",
    "5 5 5 5 5 =0 =5 4 5 5 5 5",        "5 6 6 =0 =0 =0 3 =6 5 5 5 5",
    "5 =0 =0 =0 =0 =0 =0 3 =7 =8 =9 6", "6 7 7 =0 =0 2 =0 =0 3 =8 6 6",
    "7 =0 7 =0 =0 2 3 3 3 5 =9 =10",    "7 =0 =0 =0 =0 =0 =0 =0 =0 3 5 =10",
    "=11 =0 =0 =0 =0 2 2 2 3 3 3 5",    "5 =0 =0 =0 =0 2 =5 2 =7 3 3 3",
};

// Each grid row holds twelve space-separated tokens, read left to right as target notes 0..11.
constexpr std::string_view kFalling[12] = {
    "5 5 5 5 5 5 =7 6 7 7 =11 3",       "5 5 3 =8 5 5 =7 7 7 7 =0 =0",
    "=1 5 5 5 6 6 =7 6 7 7 =0 =0",      "2 =2 5 5 5 =10 7 7 =0 =0 =0 =0",
    "2 =2 =3 5 5 =0 =7 =0 =0 =0 =0 =0", "3 3 3 =4 =0 =0 =0 =0 =0 =0 2 =0",
    "3 3 3 =5 =5 =0 =0 =0 =1 =0 3 3",   "3 3 3 4 4 =6 =0 =0 =0 =2 2 2",
    "3 3 3 =0 =0 5 =7 3 3 3 3 3",       "3 3 3 =0 5 5 3 =8 3 3 3 3",
    "5 5 5 5 5 5 3 6 =9 5 3 3",         "5 5 5 5 5 5 =7 6 5 =10 5 5",
};

// Semitones above the root of the 3rd, 5th, 7th, 9th, 11th and 13th.
constexpr int kRootOffset[7] = {0, 4, 7, 11, 2, 5, 9};

// Indexes the table by class, direction, starting note and target note, and returns a writable
// reference. NewVar must already exist.
int8_t& Cell(int cls, int direction, int from, int to) {
    return NewVar->InterpolatedNote[cls][direction][from][to];
}

// AI: one value per class.
void AI(int direction, int from, int to, const ClassRow& values) {
    // Gives each class its own value from values, so one note pair can differ from class to class.
    for (int cls = 0; cls < kClasses; ++cls) {
        Cell(cls, direction, from, to) = values[cls];
    }
}

// AIALL: the same value for every class.
void AIALL(int direction, int from, int to, int8_t value) {
    for (int cls = 0; cls < kClasses; ++cls) {
        Cell(cls, direction, from, to) = value;
    }
}

const ClassRow& RowOfKind(char kind) {
    switch (kind) {
        case '2':
            return kKind2;
        case '3':
            return kKind3;
        case '4':
            return kKind4;
        case '5':
            return kKind5;
        case '6':
            return kKind6;
        case '7':
            return kKind7;
        default:
            return kKindStar;
    }
}

// Traced on kRising row 0, "5 7 =1 ...": target 0 takes kKind5, one value per class; target 1
// takes kKind7; target 2 writes 1 to all 14 classes.
void AssignGrid(int direction, const std::string_view (&grid)[12]) {
    for (int from = 0; from < 12; ++from) {
        std::string_view row = grid[from];
        for (int to = 0; to < 12; ++to) {
            const size_t end = row.find(' ');
            const std::string_view token = row.substr(0, end);
            // After the last token, find returns npos, substr takes the rest of the row, and the
            // row becomes empty.
            row = end == std::string_view::npos ? std::string_view() : row.substr(end + 1);
            // The digits after "=" are parsed with std::stoi, so "=10" writes 10.
            if (token[0] == '=') {
                AIALL(direction, from, to,
                      static_cast<int8_t>(std::stoi(std::string(token.substr(1)))));
            } else {
                AI(direction, from, to, RowOfKind(token[0]));
            }
        }
    }
}

}  // namespace

// Writes every one of the 12×12 cells in both directions for all classes. Any cell still holding
// kUnassignedNote afterwards points to a grid problem.
void AssignInterpolatedNotes() {
    AssignGrid(1, kRising);
    AssignGrid(0, kFalling);
}

// The tests run in order, so 127 reports code 4 before the negative test can apply. A cell equal
// to the target note reports 2 before the starting-note test, which reports 1. Each bad cell sends
// one message and adds one to the count.
int TestTheInterpolatedNotes() {
    int reported = 0;
    for (int cls = 0; cls < kClasses; ++cls) {
        for (int direction = 0; direction <= 1; ++direction) {
            for (int from = 0; from < 12; ++from) {
                for (int to = 0; to < 12; ++to) {
                    const int8_t v = Cell(cls, direction, from, to);
                    int code = 0;
                    if (v == kUnassignedNote) {
                        code = 4;
                    } else if (v < 0) {
                        code = 3;
                    } else if (v == to) {
                        code = 2;
                    } else if (v == from) {
                        code = 1;
                    }
                    if (code != 0) {
                        PM("Error assigning Interpolating notes, code " + std::to_string(code));
                        ++reported;
                    }
                }
            }
        }
    }
    return reported;
}

void InitInterpolatedNotes() {
    // memset writes 127 into every byte; it fits int8_t, so unwritten cells compare equal to
    // kUnassignedNote in the check.
    std::memset(&NewVar->InterpolatedNote, kUnassignedNote, sizeof NewVar->InterpolatedNote);
    AssignInterpolatedNotes();
    // The count of reported cells is dropped here; only the messages remain.
    TestTheInterpolatedNotes();
}

// Bit 0, the root, is always set, and a null TensionMap leaves only that bit. Slots 1..6 with a
// tension value of 1..4 add the bit for the slot's interval plus TensionOffset of that value. An
// offset of −1 on slot 1 gives (4 − 1 + 12) % 12 = 3. Adding 12 keeps the sum non-negative for
// offsets down to −14, since every slot interval is at least 2.
int32_t ChordToLChord(uint8_t chordType) {
    int32_t set = 1;
    if (!TensionMap) {
        return set;
    }
    for (int slot = 1; slot <= 6; ++slot) {
        const uint8_t v = (*TensionMap)[chordType][slot];
        if (v != 0 && v <= 4) {
            set |= 1 << ((kRootOffset[slot] + TensionOffset[v] + 12) % 12);
        }
    }
    return set;
}

// Slot 4 of types 6 and 128 is zeroed only while the sets are built, and the saved values go back
// afterwards.
void xInitMIDIChords() {
    // The 9ths of types 6 and 128 are left out of their pitch-class sets.
    const uint8_t ninth6 = TensionMap ? (*TensionMap)[6][4] : 0;
    const uint8_t ninth128 = TensionMap ? (*TensionMap)[128][4] : 0;
    if (TensionMap) {
        (*TensionMap)[6][4] = 0;
        (*TensionMap)[128][4] = 0;
    }
    // Type 0 is never written, so its entries keep whatever they held before.
    for (int type = 1; type <= 255; ++type) {
        NewVar->StoredLChord[type] = ChordToLChord(static_cast<uint8_t>(type));
        NewVar->ExtLength[type] =
            static_cast<uint8_t>(GetChordExtension(static_cast<uint8_t>(type)).size());
    }
    // Restores the two slots so later readers of TensionMap see the original 9ths.
    if (TensionMap) {
        (*TensionMap)[6][4] = ninth6;
        (*TensionMap)[128][4] = ninth128;
    }
}
