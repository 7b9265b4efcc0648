/*
 * Allocates the chord-sheet, scrap, played-timeline and table blocks with `calloc`, each only
 * while its pointer is still null. Every block is zero-filled on each call, so a second call
 * clears the contents without moving any address. Globals declared as bare pointers are allocated
 * through their real type and read back through typed views that only cast the pointer. The key
 * spelling table is filled last, after `NoteNumOf` exists.
 */
#include "core/chord/chord_arrays.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>

#include "core/globals_gen.h"

namespace {

template <typename T>
void AllocateZeroed(T*& pointer) {
    if (!pointer) {
        pointer = static_cast<T*>(std::calloc(1, sizeof(T)));
        if (!pointer)
            throw std::bad_alloc();  // nothing can run without these blocks
    }
    // This runs for blocks that already existed too, which is what resets them on a repeated call.
    std::memset(static_cast<void*>(pointer), 0, sizeof(T));
}

// For the globals declared as bare pointers: allocate with the block's real type.
template <typename T>
void AllocateZeroedAs(void*& pointer) {
    // The cast to the real type makes `sizeof(T)` the block's true size; the result is written
    // back to the untyped global.
    T* typed = static_cast<T*>(pointer);
    AllocateZeroed(typed);
    pointer = typed;
}

template <typename T>
T& View(void* pointer) {
    // The pointer must already come from `AllocateChordArrays`; a null pointer here is undefined
    // behaviour.
    return *static_cast<T*>(pointer);
}

// The chord scrap that Edit-Copy fills and Edit-Paste reads.
void AllocateScrapArrays() {
    AllocateZeroed(ScrapBarChordNum);
    AllocateZeroed(ScrapBarRootNum);
    AllocateZeroed(ScrapBarSlashNum);
    AllocateZeroed(ScrapSongPushes);
    AllocateZeroed(ScrapRestNumber);
    AllocateZeroed(ScrapBarNewPart);
    AllocateZeroed(ScrapBarStyleNum);
    AllocateZeroed(ScrapBarTimeSig);
    AllocateZeroed(ScrapBarTempoNum);
}

}  // namespace

void AllocateChordArrays() {
    AllocateZeroed(BarChordNum);
    AllocateZeroed(BarRootNum);
    AllocateZeroed(BarSlashNum);
    AllocateZeroed(SongPushes);
    AllocateZeroed(RestNumber);
    AllocateScrapArrays();
    AllocateZeroed(RCRoot);
    AllocateZeroed(RCChord);
    AllocateZeroed(RCActualChord);
    AllocateZeroed(RCSlash);
    AllocateZeroed(ChordArray);
    AllocateZeroedAs<PlayedBarBytes>(TrackBarSequenceNumber);
    AllocateZeroedAs<PlayedBarBytes>(RCmode);
    AllocateZeroedAs<PlayedBarBytes>(RCStyleNum);
    AllocateZeroedAs<PlayedBarBytes>(RCNth);
    AllocateZeroedAs<ChordClassTable>(RCType);
    AllocateZeroedAs<KeySpellingTable>(NoteNumOf);
    AllocateZeroedAs<PlayedBeatBytes>(TempBarRootNum);
    AllocateZeroedAs<PlayedBeatBytes>(TempBarChordNum);
    AllocateZeroedAs<ShortcutTable>(SynonymsNew);
    AllocateZeroedAs<ShortcutTable>(SynonymsOld);
    AllocateZeroedAs<ScaleChordTable>(ScaleChordData);
    // This must follow the allocation of `NoteNumOf`, which it writes through `NoteNumOfTable`.
    InitNoteNumOf();
}

void InitNoteNumOf() {
    // Which black keys a key writes with a sharp (C#, D#, F#, G#, A#); the
    // other black keys take the flat names.
    struct Row {
        std::initializer_list<int> keys;
        bool sharp[5];
    };
    // Each key first gets pitch class pc mapped to pc+1 (1..12). Then each black key flagged in
    // its row gets 13 + its index in `blackKeys`. For key 8, pc 1 becomes 13 and pc 6 becomes 15,
    // while pc 3 keeps 4.
    const Row rows[] = {
        {{2, 4, 7, 9, 11, 18, 19, 21, 23, 24, 25, 26, 28}, {false, false, false, false, false}},
        {{0, 1, 6}, {false, false, true, false, false}},
        {{8, 20}, {true, false, true, false, false}},
        {{3, 27}, {true, false, true, true, false}},
        {{29}, {true, false, true, true, true}},
        {{5, 10, 22}, {true, true, true, true, false}},
        {{12, 13, 14, 15, 16, 17, 30, 31, 32, 33, 34}, {true, true, true, true, true}},
    };
    // Index b here pairs with `sharp[b]` and with the code 13+b.
    const int blackKeys[5] = {1, 3, 6, 8, 10};
    KeySpellingTable& table = NoteNumOfTable();
    for (const Row& row : rows) {
        for (int key : row.keys) {
            for (int pc = 0; pc < 12; ++pc)
                table[key][pc] = static_cast<uint8_t>(pc + 1);
            for (int b = 0; b < 5; ++b) {
                if (row.sharp[b])
                    table[key][blackKeys[b]] = static_cast<uint8_t>(13 + b);
            }
        }
    }
}

KeySpellingTable& NoteNumOfTable() {
    return View<KeySpellingTable>(NoteNumOf);
}
PlayedBarBytes& BarSequence() {
    return View<PlayedBarBytes>(TrackBarSequenceNumber);
}
PlayedBarBytes& RCModeArray() {
    return View<PlayedBarBytes>(RCmode);
}
PlayedBarBytes& RCStyleArray() {
    return View<PlayedBarBytes>(RCStyleNum);
}
ChordClassTable& RCTypeTable() {
    return View<ChordClassTable>(RCType);
}
PlayedBeatBytes& TempBarRoots() {
    return View<PlayedBeatBytes>(TempBarRootNum);
}
PlayedBeatBytes& TempBarChords() {
    return View<PlayedBeatBytes>(TempBarChordNum);
}
ShortcutTable& SynonymsNewTable() {
    return View<ShortcutTable>(SynonymsNew);
}
ShortcutTable& SynonymsOldTable() {
    return View<ShortcutTable>(SynonymsOld);
}
ScaleChordTable& ScaleChordDataTable() {
    return View<ScaleChordTable>(ScaleChordData);
}
